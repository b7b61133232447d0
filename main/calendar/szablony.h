#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::calendar {

// One row of the local table of templates.
struct Template
{
    int id = 0;
    QString Nazwa_pliku;
    QString Opis;
};

// The templates folder in the program folder, without a trailing separator.
QString templatesFolder();
// A row's file in that folder; empty for a name that is no plain file name ("../x", "a/b", "").
QString templateFile(const QString& name);

// All rows ordered by description, and those whose file lies in the folder.
QList<Template> readTemplates(QSqlDatabase local);
QList<Template> listedTemplates(QSqlDatabase local);

// The name a copy of `wanted` takes: itself, or " (2)", " (3)"... before the extension, so that it
// meets neither a file of the folder nor a row of the table.
QString freeTemplateName(QSqlDatabase local, const QString& wanted);

// Copies the file into the folder (made when missing) under a free name and adds its row; none when
// the copy failed or the file already lies in the folder, which adds nothing.
std::optional<Template> addTemplate(QSqlDatabase local, const QString& sourcePath, const QString& description);
// Deletes the row and its own file in the folder, nothing outside it.
void deleteTemplate(QSqlDatabase local, int id, const QString& name);

// Whether the desktop knows a program for the file's type (the freedesktop associations and the
// installed applications' types).
bool hasDefaultApplication(const QString& path);

} // namespace vorn::calendar
