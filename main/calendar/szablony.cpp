/*
 * Keeps each document template as a pair: a file in the templates folder and a row of the Szablony
 * table with its name and description. Adding copies the file before it inserts the row and
 * removes the copy if the insert fails; deleting takes the row first and the file after it. Stored
 * names go through templateFile before a file is listed or removed, so a name with a path in it
 * leads to no file.
 */
#include "main/calendar/szablony.h"

#include "platform/base/appdir.h"
#include "platform/shell/associations.h"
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
    // Folder and table are both asked because they can disagree: a file put there by hand has no
    // row, and a row may have lost its file.
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return true;
    return sql::scalar(local, QStringLiteral("SELECT COUNT(*) FROM Szablony WHERE Nazwa_pliku = :n"),
                       {{QStringLiteral(":n"), name}})
               .toInt() > 0;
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
        // A row without its file is left out of the list but stays in the table, so
        // freeTemplateName still treats its name as taken.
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
    // The complete suffix starts at the first dot: "list.tar.gz" has 11 characters and the suffix
    // "tar.gz" 6, so the base is the first 11 - 6 - 1 = 4, and the copy becomes "list (2).tar.gz".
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
    // A file already in the folder is a template's own file (or one put there by hand): copying it
    // beside itself would only make a second name for it.
    const QFileInfo source(sourcePath);
    // Canonical paths resolve links, so the folder is recognised by whatever route the source was
    // given. The folder must exist by now, as a missing one has an empty canonical path.
    if (source.canonicalPath() == QFileInfo(folder).canonicalFilePath())
        return std::nullopt;
    const QString name = freeTemplateName(local, source.fileName());
    const QString target = folder + QLatin1Char('/') + name;
    if (!source.isFile() || !QFile::copy(sourcePath, target))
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
    // The row goes first: if this throws, the file is untouched and the template is still
    // complete.
    sql::unitOfWork(local, [&] {
        sql::execute(local, QStringLiteral("DELETE FROM Szablony WHERE id = :id"), {{QStringLiteral(":id"), id}});
    });
    const QString file = templateFile(name);
    if (!file.isEmpty() && QFileInfo(file).isFile())
        QFile::remove(file);
}

bool hasDefaultApplication(const QString& path)
{
    return shell::hasDefaultApplication(path);
}

} // namespace vorn::calendar
