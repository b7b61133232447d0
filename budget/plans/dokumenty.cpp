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

#include <optional>

namespace vorn::budget {

namespace {

QString folderOf(const QString& sciezkaSkan, int rok, int grupa, int pgrupa)
{
    return sciezkaMagazynu(sciezkaSkan) + QLatin1Char('/') + QString::number(rok) + QLatin1Char('/') +
           QString::number(grupa) + QLatin1Char('_') + QString::number(pgrupa);
}

std::function<void(const QString&)>& beforeCopy()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

QString sciezkaMagazynu(const QString& sciezkaSkan)
{
    QString root = QDir::fromNativeSeparators(sciezkaSkan.trimmed());
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + QStringLiteral("/VORNB");
}

QString nazwaDokumentu(const QString& skan)
{
    return skan.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(skan)).fileName();
}

CeleDokumentu celeDokumentu(const QString& sciezkaSkan, int rok, int grupa, int pgrupa, const QString& plik,
                            int id)
{
    const QString name = QFileInfo(QDir::fromNativeSeparators(plik)).fileName();
    const QString folder = folderOf(sciezkaSkan, rok, grupa, pgrupa);
    return {folder + QLatin1Char('/') + name,
            folder + QLatin1Char('/') + QString::number(id) + QLatin1Char('_') + name};
}

void setBeforeDocumentCopy(std::function<void(const QString&)> hook)
{
    beforeCopy() = std::move(hook);
}

KopiaDokumentu skopiujDokument(const QString& sciezkaSkan, const QString& zrodlo, const QString& plik,
                               int rok, int grupa, int pgrupa, int id, int dlugosc)
{
    using Stan = KopiaDokumentu::Stan;
    const QString name = QFileInfo(QDir::fromNativeSeparators(plik)).fileName();
    if (sciezkaSkan.trimmed().isEmpty() || name.isEmpty() || name == QLatin1String("..") ||
        !QFileInfo(zrodlo).isFile())
        return {};
    const CeleDokumentu cele = celeDokumentu(sciezkaSkan, rok, grupa, pgrupa, name, id);
    // QFile::copy never replaces a file, and makes its copy under a temporary name first: a file of
    // the plain name that another workstation stores at any moment stays as it is.
    const auto copyTo = [&](const QString& cel, bool replace) -> std::optional<KopiaDokumentu> {
        if (cel.size() > dlugosc)
            return KopiaDokumentu{Stan::ZaDluga, cel};
        if (!QDir().mkpath(QFileInfo(cel).path()))
            return KopiaDokumentu{};
        if (beforeCopy())
            beforeCopy()(cel);
        if (replace && QFileInfo::exists(cel) && !QFile::remove(cel))
            return KopiaDokumentu{};
        if (QFile::copy(zrodlo, cel))
            return KopiaDokumentu{Stan::Skopiowano, cel};
        if (!replace && QFileInfo::exists(cel))
            return std::nullopt; // taken meanwhile
        return KopiaDokumentu{};
    };
    if (!QFileInfo::exists(cele.zwykly))
        if (const auto kopia = copyTo(cele.zwykly, false))
            return *kopia;
    return copyTo(cele.zajety, true).value_or(KopiaDokumentu{});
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
