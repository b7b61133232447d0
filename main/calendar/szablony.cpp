#include "main/calendar/szablony.h"

#include "platform/base/appdir.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

namespace vorn::calendar {
namespace {

bool nameTaken(QSqlDatabase local, const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return true;
    return sql::scalar(local, QStringLiteral("SELECT COUNT(*) FROM Szablony WHERE Nazwa_pliku = :n"),
                       {{QStringLiteral(":n"), name}})
               .toInt() > 0;
}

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
            inGroup = line == QLatin1String("[Default Applications]") || line == QLatin1String("[Added Associations]");
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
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
            for (const QString& type : line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (types.contains(type.trimmed()))
                    return true;
        }
    }
    return false;
}

} // namespace

QString templatesFolder()
{
    return programPath(QStringLiteral("Szablony"));
}

QString templateFile(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    return templatesFolder() + QLatin1Char('/') + name;
}

QList<Template> readTemplates(QSqlDatabase local)
{
    sql::Query q(local, QStringLiteral("SELECT id, Nazwa_pliku, Opis FROM Szablony ORDER BY Opis"));
    q.exec();
    QList<Template> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.text(1), q.text(2)});
    return out;
}

QList<Template> listedTemplates(QSqlDatabase local)
{
    QList<Template> out;
    for (const Template& t : readTemplates(local)) {
        const QString file = templateFile(t.Nazwa_pliku);
        if (!file.isEmpty() && QFileInfo(file).isFile())
            out.append(t);
    }
    return out;
}

QString freeTemplateName(QSqlDatabase local, const QString& wanted)
{
    const QString folder = templatesFolder();
    if (!nameTaken(local, folder, wanted))
        return wanted;
    const QFileInfo info(wanted);
    const QString suffix = info.completeSuffix();
    const QString base = suffix.isEmpty() ? wanted : wanted.left(wanted.size() - suffix.size() - 1);
    for (int n = 2;; ++n) {
        QString name = base + QStringLiteral(" (%1)").arg(n);
        if (!suffix.isEmpty())
            name += QLatin1Char('.') + suffix;
        if (!nameTaken(local, folder, name))
            return name;
    }
}

std::optional<Template> addTemplate(QSqlDatabase local, const QString& sourcePath, const QString& description)
{
    const QString folder = templatesFolder();
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const QString name = freeTemplateName(local, QFileInfo(sourcePath).fileName());
    const QString target = folder + QLatin1Char('/') + name;
    if (!QFileInfo(sourcePath).isFile() || !QFile::copy(sourcePath, target))
        return std::nullopt;
    try {
        return sql::unitOfWork(local, [&] {
            sql::Query q(local, QStringLiteral("INSERT INTO Szablony (Nazwa_pliku, Opis) VALUES (:n, :o)"));
            q.bind({{QStringLiteral(":n"), name}, {QStringLiteral(":o"), description}}).exec();
            return Template{q.lastInsertId().toInt(), name, description};
        });
    } catch (...) {
        // A row that was not written leaves no file behind it.
        QFile::remove(target);
        throw;
    }
}

void deleteTemplate(QSqlDatabase local, int id, const QString& name)
{
    sql::unitOfWork(local, [&] {
        sql::execute(local, QStringLiteral("DELETE FROM Szablony WHERE id = :id"), {{QStringLiteral(":id"), id}});
    });
    const QString file = templateFile(name);
    if (!file.isEmpty() && QFileInfo(file).isFile())
        QFile::remove(file);
}

bool hasDefaultApplication(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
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
    for (const QString& dir : apps)
        if (handledByApplication(dir, types))
            return true;
    return false;
}

} // namespace vorn::calendar
