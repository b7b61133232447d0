#include "budget/plans/dokumenty.h"

#include "budget/plans/usun.h"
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

QStringList envDirs(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The desktop's association files and application folders, most important first.
QStringList applicationDirs()
{
    QStringList dirs;
    QStringList data = envDirs("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    data += envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& dir : data)
        dirs << dir + QStringLiteral("/applications");
    return dirs;
}

QStringList associationFiles(const QStringList& apps)
{
    QStringList files;
    QStringList config = envDirs("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    config += envDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& dir : config)
        files << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : apps)
        files << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/defaults.list");
    return files;
}

// Whether a line "key=value" of the file, in one of the groups, names one of the types.
bool fileNames(const QString& path, const QSet<QString>& types, bool desktopEntry)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inGroup = desktopEntry;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!desktopEntry && line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Default Applications]") ||
                      line == QLatin1String("[Added Associations]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (desktopEntry) {
            if (key == QLatin1String("MimeType"))
                for (const QString& t : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    if (types.contains(t.trimmed()))
                        return true;
        } else if (types.contains(key) && !value.isEmpty()) {
            return true;
        }
    }
    return false;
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
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QSet<QString> types{type.name()};
    for (const QString& alias : type.aliases())
        types.insert(alias);
    // Every type descends from the byte stream; a program for that is no program for the type.
    for (const QString& parent : type.allAncestors())
        if (parent != QLatin1String("application/octet-stream"))
            types.insert(parent);
    const QStringList apps = applicationDirs();
    for (const QString& file : associationFiles(apps))
        if (fileNames(file, types, false))
            return true;
    for (const QString& dir : apps)
        for (const QString& name : QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files))
            if (fileNames(dir + QLatin1Char('/') + name, types, true))
                return true;
    return false;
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
