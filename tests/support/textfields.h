#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

namespace vorn::test {

// The length a text column of the scratch database holds, read from the server's own schema: its
// characters for CHAR and VARCHAR, its bytes for TEXT (65 535), -1 when the column is not found.
int columnLength(QSqlDatabase db, const QString& table, const QString& column);
// Whether the column counts bytes (TEXT) rather than characters.
bool columnCountsBytes(QSqlDatabase db, const QString& table, const QString& column);

// Types `count` copies of `letter` into a text field as a user would (a line edit, an editable
// combo box, a plain or rich text editor), one key at a time for short texts and the rest pasted,
// and answers what the field then holds.
QString typeInto(QWidget* field, int count, QChar letter = QLatin1Char('x'));

// What a user would find wrong with a text field against its column, one line each: emptied and
// typed into, the field lets more characters through than the column holds, or stops short of it.
// `field` is named in the lines by its objectName. It is left holding the column's length of 'x'.
QStringList textFieldProblems(QWidget* field, QSqlDatabase db, const QString& table, const QString& column);

} // namespace vorn::test
