#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QTreeWidget;

namespace vorn::records {

// The picker's modes by the caller's flaga: "U" (action participants) and "U2" (competition
// participants) offer the unit's members; any other value its equipment ("S" from the action card).
enum class PickerMode { Members, Equipment };
PickerMode pickerModeOf(const QString& flaga);

struct PickerColumn
{
    QString caption;
    int width = 0;
};
// The picker's columns: the check box, the hidden id, then four of the row's values.
QList<PickerColumn> pickerColumns(PickerMode mode);
// "Samochód", "Sprzęt motorowy", "Inny sprzęt".
QString equipmentTypeWord(int typ);

// The ids a caller's list already holds: its column 1, in list order; a cell that is no whole number
// excludes nothing.
QList<int> listedIds(const QTreeWidget& target);

// The unit's rows, the listed ids left out: members by surname and first name (the same name in the
// order of the ids), equipment as stored.
// Each row holds the id and the values of columns 2 to 5. Every value is bound. Throws DbError.
QString pickerStatement(PickerMode mode, int excludedCount);
QList<QStringList> readPickerRows(QSqlDatabase db, const QString& nip, PickerMode mode, const QList<int>& excluded);

// "Członków: [n]" or "Sprzętów: [n]".
QString pickerCountText(PickerMode mode, int count);

// True when no row of the caller's list is the same person or device: the same name and the same
// function ("U"), birth date ("U2") or registration number (any other mode).
bool Nie_MA(const QTreeWidget& target, const QString& name, const QString& second, const QString& flaga);

// The cells after the empty caption of the row added to the caller's list, from a picker row (id and
// columns 2 to 5): "U" all five, "U2" id, name and birth date, "S" all five; nothing for other modes.
QStringList insertedCells(const QString& flaga, const QStringList& pickerRow);

} // namespace vorn::records
