/*
 * Supplies the data side of a picker that offers members or equipment for another list: columns,
 * SQL, rows, and the cells handed back to the caller's list. The caller's flaga picks the mode,
 * listedIds collects what the list already holds, and readPickerRows leaves those ids out of the
 * query. Nothing is kept between calls. Cell order ties the functions together: value i of a
 * picker row belongs in tree column i + 1.
 */
#include "main/records/akcje_rozne.h"

#include "platform/sql/query.h"

#include <QSet>
#include <QTreeWidget>

namespace vorn::records {

PickerMode pickerModeOf(const QString& flaga)
{
    return flaga == QLatin1String("U") || flaga == QLatin1String("U2") ? PickerMode::Members : PickerMode::Equipment;
}

QList<PickerColumn> pickerColumns(PickerMode mode)
{
    if (mode == PickerMode::Members)
        return {{QString(), 20},
                {QStringLiteral("ID czł"), 1},
                {QStringLiteral("Nazwisko Imię"), 180},
                {QStringLiteral("Urodzony"), 100},
                {QStringLiteral("Funkcja"), 230},
                {QStringLiteral("Imię ojca"), 0}};
    return {{QString(), 20},
            {QString(), 1},
            {QStringLiteral("Nazwa"), 180},
            {QStringLiteral("Typ"), 120},
            {QStringLiteral("Model"), 100},
            {QStringLiteral("Nr rejestracyjny"), 100}};
}

QString equipmentTypeWord(int typ)
{
    switch (typ) {
    case 0:
        return QStringLiteral("Samochód");
    case 1:
        return QStringLiteral("Sprzęt motorowy");
    default:
        return QStringLiteral("Inny sprzęt");
    }
}

QList<int> listedIds(const QTreeWidget& target)
{
    // Order follows the first appearance of an id, so cells "7", "", "7", "3" give 7, 3. Dropping
    // repeats keeps the statement's placeholder list as short as possible.
    QList<int> ids;
    QSet<int> seen;
    for (int i = 0; i < target.topLevelItemCount(); ++i) {
        bool ok = false;
        const int id = target.topLevelItem(i)->text(1).trimmed().toInt(&ok);
        if (ok && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

QString pickerStatement(PickerMode mode, int excludedCount)
{
    // Only the placeholders are counted into the text; the ids themselves are bound.
    QString where = QStringLiteral(" WHERE NIP_ID = :nip");
    // With two ids this adds " AND id NOT IN (:x0,:x1)". With none the clause is left out, since
    // an empty list in brackets is not valid standard SQL.
    if (excludedCount > 0) {
        QStringList params;
        for (int i = 0; i < excludedCount; ++i)
            params << QStringLiteral(":x%1").arg(i);
        where += QStringLiteral(" AND id NOT IN (") + params.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (mode == PickerMode::Members)
        return QStringLiteral("SELECT id, Nazwisko, Imie, Data_urodzenia, Funkcja, Imie_ojca FROM Czlonkowie") +
               where + QStringLiteral(" ORDER BY Nazwisko, Imie, id");
    return QStringLiteral("SELECT id, Nazwa, Model, Typ, Nr_rejestracyjny FROM Sprzety") + where;
}

QList<QStringList> readPickerRows(QSqlDatabase db, const QString& nip, PickerMode mode, const QList<int>& excluded)
{
    // The count passed here must be that of the binding loop below, because :x0, :x1 and so on are
    // matched by number.
    sql::Query q(db, pickerStatement(mode, int(excluded.size())));
    q.bind(QStringLiteral(":nip"), nip);
    for (int i = 0; i < excluded.size(); ++i)
        q.bind(QStringLiteral(":x%1").arg(i), excluded[i]);
    q.exec();
    QList<QStringList> rows;
    while (q.next()) {
        // Surname and first name merge into one cell. Equipment is selected as Model, Typ but
        // shown as type, model, hence the changed order.
        if (mode == PickerMode::Members)
            rows.append({q.text(0), q.text(1) + QLatin1Char(' ') + q.text(2), q.text(3), q.text(4), q.text(5)});
        else
            rows.append({q.text(0), q.text(1), equipmentTypeWord(q.toInt(QStringLiteral("Typ"), 2)), q.text(2),
                         q.text(4)});
    }
    return rows;
}

QString pickerCountText(PickerMode mode, int count)
{
    return (mode == PickerMode::Members ? QStringLiteral("Członków: [") : QStringLiteral("Sprzętów: [")) +
           QString::number(count) + QLatin1Char(']');
}

bool Nie_MA(const QTreeWidget& target, const QString& name, const QString& second, const QString& flaga)
{
    // The second value's column in the caller's list.
    const int column = flaga == QLatin1String("U") ? 4 : flaga == QLatin1String("U2") ? 3 : 5;
    for (int i = 0; i < target.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = target.topLevelItem(i);
        if (item->text(2) == name && item->text(column) == second)
            return false;
    }
    return true;
}

QStringList insertedCells(const QString& flaga, const QStringList& row)
{
    if (flaga == QLatin1String("U") || flaga == QLatin1String("S"))
        return row;
    if (flaga == QLatin1String("U2"))
        return row.mid(0, 3);
    return {};
}

} // namespace vorn::records
