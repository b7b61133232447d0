/*
 * Decides from the desktop's own files whether some program takes a file's type, without starting
 * anything. The type is widened to a set of names, and that set is looked up first in the
 * association lists, then in the MimeType lines of the .desktop files; the first hit ends the
 * search. Both searches use the same list of application folders, built from the XDG variables at
 * each call.
 */
#include "platform/shell/associations.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QSet>

namespace vorn::shell {
namespace {

// An unset and an empty variable both take the fallback. Empty parts are dropped, so "/a::/b"
// gives "/a" and "/b", and no search starts at the root by accident.
QStringList envDirs(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Where the desktop keeps its associations and its applications, most important first.
QStringList associationFiles(const QStringList& applicationDirs)
{
    QStringList files;
    const QString home = QDir::homePath();
    QStringList configDirs = envDirs("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    configDirs += envDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& dir : configDirs)
        files << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : applicationDirs)
        files << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/defaults.list");
    return files;
}

QStringList applicationDirs()
{
    QStringList dirs;
    const QString home = QDir::homePath();
    QStringList dataDirs = envDirs("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    dataDirs += envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& dir : dataDirs)
        dirs << dir + QStringLiteral("/applications");
    return dirs;
}

// The type's entries in one associations file (its groups of defaults and of added associations).
bool listedIn(const QString& file, const QSet<QString>& types)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inGroup = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Every other header, [Removed Associations] included, switches the reading off until
            // the next one, so a type listed there does not count as handled.
            inGroup = line == QLatin1String("[Default Applications]") || line == QLatin1String("[Added Associations]");
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A position of -1 (no "=") or 0 (no key) is refused. "text/html=" with nothing after it
        // names no program and is passed over too.
        if (eq > 0 && types.contains(line.left(eq).trimmed()) && !line.mid(eq + 1).trimmed().isEmpty())
            return true;
    }
    return false;
}

bool handledByApplication(const QString& dir, const QSet<QString>& types)
{
    const QStringList desktops = QDir(dir).entryList({QStringLiteral("*.desktop")}, QDir::Files);
    for (const QString& name : desktops) {
        QFile f(dir + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (!line.startsWith(QLatin1String("MimeType=")))
                continue;
            // The 9 is the length of "MimeType=". Such lists often end in ";", and the empty part
            // after it is skipped: "text/html;text/plain;" gives two types.
            for (const QString& type : line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (types.contains(type.trimmed()))
                    return true;
        }
    }
    return false;
}

} // namespace

bool hasDefaultApplication(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // The type's own name goes in unfiltered, so a file known only as application/octet-stream can
    // still match a program that declares exactly that. Aliases are added because a desktop file
    // may use another name for the same type.
    QSet<QString> types{type.name()};
    for (const QString& alias : type.aliases())
        types.insert(alias);
    // Every type descends from the generic byte stream; a program for that is no program for the type.
    for (const QString& parent : type.allAncestors())
        if (parent != QLatin1String("application/octet-stream"))
            types.insert(parent);
    const QStringList apps = applicationDirs();
    for (const QString& file : associationFiles(apps))
        if (listedIn(file, types))
            return true;
    // Reached only when no association list names the type; it is the slower search, as it may
    // open every .desktop file.
    for (const QString& dir : apps)
        if (handledByApplication(dir, types))
            return true;
    return false;
}

} // namespace vorn::shell
