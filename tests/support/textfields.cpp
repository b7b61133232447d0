/*
 * Checks a text field against the database column behind it. The column's limit comes from
 * information_schema, the field is emptied, and one letter more than the limit is entered, partly
 * as key presses and partly in one piece. The number of letters the field keeps then shows whether
 * it lets too much through or stops short. textFieldProblems() joins the two halves,
 * columnLength() and typeInto().
 */
#include "tests/support/textfields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTextEdit>
#include <QtTest>

namespace vorn::test {
namespace {

// The query comes back executed but before its first row, so callers must call next(); a failed
// query and an unknown column both show as next() giving false. Value 0 is the length and value 1
// the type. DATABASE() keeps the search to the connection's current schema.
QSqlQuery columnInfo(QSqlDatabase db, const QString& table, const QString& column)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH, DATA_TYPE FROM information_schema.COLUMNS "
                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"));
    q.addBindValue(table);
    q.addBindValue(column);
    q.exec();
    return q;
}

// Keys for the first letters, so the key path is exercised; the rest arrives as a paste would.
constexpr int typedKeys = 8;

} // namespace

int columnLength(QSqlDatabase db, const QString& table, const QString& column)
{
    QSqlQuery q = columnInfo(db, table, column);
    if (!q.next())
        return -1;
    const QString type = q.value(1).toString().toLower();
    if (type == QLatin1String("text"))
        return 65535;
    // A column with no character length, such as a number, has NULL here and gives 0, not -1.
    return q.value(0).toInt();
}

bool columnCountsBytes(QSqlDatabase db, const QString& table, const QString& column)
{
    QSqlQuery q = columnInfo(db, table, column);
    // The suffix also matches TINYTEXT, MEDIUMTEXT and LONGTEXT; a column that is not found gives
    // false.
    return q.next() && q.value(1).toString().toLower().endsWith(QLatin1String("text"));
}

QString typeInto(QWidget* field, int count, QChar letter)
{
    QLineEdit* line = qobject_cast<QLineEdit*>(field);
    // A combo box that is not editable has no line edit, so it falls through to the end and gives
    // an empty string.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        line = combo->lineEdit();
    if (line) {
        line->setFocus();
        // Moves to the end without selecting, so the letters are added to the present text instead
        // of replacing it.
        line->end(false);
        for (int i = 0; i < qMin(count, typedKeys); ++i)
            QTest::keyClick(line, letter.toLatin1());
        // For a count of 31, 8 letters come as keys and 23 in this one insert(), which still
        // respects the field's maxLength.
        if (count > typedKeys)
            line->insert(QString(count - typedKeys, letter));
        return line->text();
    }
    // A generic lambda, since QPlainTextEdit and QTextEdit have these methods under the same names
    // but share no base class that declares them.
    auto type = [&](auto* editor) {
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        for (int i = 0; i < qMin(count, typedKeys); ++i)
            QTest::keyClick(editor, letter.toLatin1());
        if (count > typedKeys)
            editor->insertPlainText(QString(count - typedKeys, letter));
        return editor->toPlainText();
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return type(plain);
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return type(rich);
    return QString();
}

QStringList textFieldProblems(QWidget* field, QSqlDatabase db, const QString& table, const QString& column)
{
    QStringList problems;
    const QString name = field ? field->objectName() : QStringLiteral("(missing field)");
    const int length = columnLength(db, table, column);
    if (!field || length < 0)
        return {QStringLiteral("%1: no field or no column %2.%3").arg(name, table, column)};
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setEditText(QString());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        rich->clear();
    // A TEXT column counts bytes: a letter 'x' is one, so its field must stop at the column's bytes.
    const int kept = int(typeInto(field, length + 1).size());
    // For a column of 30 characters 31 letters are entered: a field that keeps 31 holds too much,
    // one that keeps 20 stops short, and exactly 30 gives no line. A widget of a type typeInto()
    // does not know keeps 0 and so counts as stopping short.
    if (kept > length)
        problems << QStringLiteral("%1: holds %2 characters, %3.%4 only %5").arg(name).arg(kept).arg(table, column).arg(length);
    else if (kept < length)
        problems << QStringLiteral("%1: stops at %2 characters, %3.%4 holds %5").arg(name).arg(kept).arg(table, column).arg(length);
    return problems;
}

} // namespace vorn::test
