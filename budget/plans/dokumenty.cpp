#include "budget/plans/dokumenty.h"

#include "budget/plans/usun.h"
#include "platform/shell/associations.h"
#include "platform/shell/shell.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>

namespace vorn::budget {

namespace {

QString folderOf(const QString& sciezkaSkan, int rok, int grupa, int pgrupa)
{
    return sciezkaMagazynu(sciezkaSkan) + QLatin1Char('/') + QString::number(rok) + QLatin1Char('/') +
           QString::number(grupa) + QLatin1Char('_') + QString::number(pgrupa);
}

} // namespace

QString sciezkaMagazynu(const QString& sciezkaSkan)
{
    QString root = QDir::fromNativeSeparators(sciezkaSkan.trimmed());
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + QStringLiteral("/VORNB");
}

QString celDokumentu(const QString& sciezkaSkan, int rok, int grupa, int pgrupa, const QString& plik, int id)
{
    const QString name = QFileInfo(QDir::fromNativeSeparators(plik)).fileName();
    const QString folder = folderOf(sciezkaSkan, rok, grupa, pgrupa);
    const QString plain = folder + QLatin1Char('/') + name;
    if (!QFileInfo::exists(plain))
        return plain;
    return folder + QLatin1Char('/') + QString::number(id) + QLatin1Char('_') + name;
}

QString skopiujDokument(const QString& sciezkaSkan, const QString& zrodlo, const QString& plik, int rok,
                        int grupa, int pgrupa, int id)
{
    const QString name = QFileInfo(QDir::fromNativeSeparators(plik)).fileName();
    if (sciezkaSkan.trimmed().isEmpty() || name.isEmpty() || name == QLatin1String("..") ||
        !QFileInfo(zrodlo).isFile())
        return {};
    const QString target = celDokumentu(sciezkaSkan, rok, grupa, pgrupa, name, id);
    if (!QDir().mkpath(QFileInfo(target).path()))
        return {};
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return {};
    if (!QFile::copy(zrodlo, target)) {
        QFile::remove(target);
        return {};
    }
    return target;
}

bool usunDokument(const QString& sciezkaSkan, const QString& path)
{
    return usunDokumentZMagazynu(path, magazynDokumentow(sciezkaSkan));
}

bool maProgramDla(const QString& path)
{
    return shell::hasDefaultApplication(path);
}

void otworzDokument(QWidget* parent, const QString& path)
{
    if (!QFileInfo(QDir::fromNativeSeparators(path)).isFile()) {
        ui::messageBox(parent, QStringLiteral("Brak dokumentu..."),
                       QStringLiteral("Na dysku sieciowym nie znaleziono przypisanego dokumentu"),
                       QMessageBox::Warning);
        return;
    }
    if (!maProgramDla(path)) {
        ui::messageBox(
            parent, QStringLiteral("Brak programu..."),
            QStringLiteral("Nie ma żadnego zainstalowanego programu skojarzonego z takim typem pliku!"),
            QMessageBox::Warning);
        return;
    }
    if (!shell::open(QDir::fromNativeSeparators(path)))
        ui::messageBox(parent, QStringLiteral("Błąd otwierania..."),
                       QStringLiteral("Próba otwarcia pliku zakończyła się niepowodzeniem!"),
                       QMessageBox::Critical);
}

} // namespace vorn::budget
