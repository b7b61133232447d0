/*
 * Collects the columns an edit changed and writes them in one UPDATE. The calls to field and
 * alongside fill two lists, which update turns into SET parts and bound values. Only the first
 * list decides whether anything is sent, so the two may be filled in any order.
 */
#include "platform/sql/changes.h"

#include "platform/sql/error.h"
#include "platform/sql/ids.h"

namespace vorn::sql {

bool sameValue(const QVariant& a, const QVariant& b)
{
    const QVariant x = boundValue(a);
    const QVariant y = boundValue(b);
    // Without this test a null number and an empty string would pass as equal, since both turn
    // into "" in the text comparison below.
    if (x.isNull() != y.isNull())
        return false;
    if (x.typeId() == y.typeId())
        return x == y;
    // An int read as text and a number the window gives compare by their text.
    return x.toString() == y.toString();
}

// Call it once per column: a second differing value is appended, not replaced, while value answers
// the first.
Changes& Changes::field(const QString& column, const QVariant& shown, const QVariant& now)
{
    if (!sameValue(shown, now))
        fields_.append({checkedIdentifier(column), now});
    return *this;
}

Changes& Changes::alongside(const QString& column, const QVariant& value)
{
    alongside_.append({checkedIdentifier(column), value});
    return *this;
}

// Looks at the changed fields only; a column given to alongside answers false.
bool Changes::changed(const QString& column) const
{
    for (const Binding& f : fields_)
        if (f.first == column)
            return true;
    return false;
}

QStringList Changes::changedColumns() const
{
    QStringList out;
    for (const Binding& f : fields_)
        out << f.first;
    return out;
}

QVariant Changes::value(const QString& column, const QVariant& stored) const
{
    for (const Binding& f : fields_)
        if (f.first == column)
            return f.second;
    return stored;
}

int Changes::update(QSqlDatabase db, const QString& table, const QString& keyCondition,
                    const QList<Binding>& key) const
{
    if (!any())
        return 0;
    QStringList sets;
    QList<Binding> values;
    // The parameters carry a prefix of their own, so they never meet the key's names.
    for (const QList<Binding>* part : {&fields_, &alongside_})
        for (const Binding& c : *part) {
            // A column Nazwa gives "Nazwa = :set_Nazwa", so a key bound as ":Nazwa" keeps its own
            // value even when the same column is being changed.
            sets << c.first + QStringLiteral(" = :set_") + c.first;
            values.append({QStringLiteral(":set_") + c.first, c.second});
        }
    Query q(std::move(db), QStringLiteral("UPDATE ") + checkedIdentifier(table) + QStringLiteral(" SET ") +
                               sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + keyCondition);
    for (const Binding& b : values)
        q.bind(b.first, b.second);
    for (const Binding& b : key)
        q.bind(b.first, b.second);
    q.exec();
    return q.numRowsAffected();
}

void Changes::updateRow(QSqlDatabase db, const QString& table, const QString& keyCondition,
                        const QList<Binding>& key, const QString& gone) const
{
    // The inner update runs first, as its count is an argument. A count of 0 makes rowStands look
    // the row up, even when no field changed, so a deleted row stops an empty save too. The
    // connection is copied, not moved, because both calls use it.
    if (!rowStands(db, update(db, table, keyCondition, key), table, keyCondition, key))
        throw DbError(gone);
}

} // namespace vorn::sql
