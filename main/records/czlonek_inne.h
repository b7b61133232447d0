#pragma once
#include <optional>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <Qt>

namespace vorn::records {

// The member's four sub-lists, by the card's typ_inne "0".."3".
enum class SubList { Wyposazenie = 0, Szkolenia = 1, Odznaczenia = 2, Skladki = 3 };
std::optional<SubList> subListOf(const QString& typ_inne);
QString tableOf(SubList which);

// One stored row of a sub-list, whatever its table: `nazwa` is the equipment's name, the training's
// or decoration's kind or the due's kind, `data` the list's date column.
struct SubRecord
{
    int id = 0;
    QString nazwa;
    int ilosc = 0;          // equipment
    QString wynik;          // trainings
    int id_typ_szkolenia = 0;
    QString data;
    qint64 kwota = 0;       // dues, in grosze
    QString uwagi;          // as stored, lines joined by CR LF
};

// The card's tab lists trainings in the order of their ids, the sheet by their date; the other three
// lists go by their date in both.
enum class SubListOrder { Tab, Sheet };

// The member's rows of one sub-list in the unit. Throws DbError.
QString subListStatement(SubList which, SubListOrder order);
QList<SubRecord> readSubList(QSqlDatabase db, const QString& nip, int memberId, SubList which,
                             SubListOrder order);
// One row of the unit by its id, nothing when it is gone. Throws DbError.
std::optional<SubRecord> readSubRow(QSqlDatabase db, const QString& nip, int rowId, SubList which);

// The tab's list: after the hidden id column, these columns.
struct SubListColumn
{
    QString caption;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};
QList<SubListColumn> subListColumns(SubList which);
// The row's cells in the columns' order, after the id.
QStringList subListCells(SubList which, const SubRecord& record);
// Which of those cells holds the row's date.
int subListDateColumn(SubList which);
// The tab's status line for the rows loaded; the sum counts only for dues.
QString subListStatus(SubList which, int count, qint64 sumCents);
qint64 sumOfDues(const QList<SubRecord>& records);

// Amounts as the tab and the sheet show them: a due "# ##0.00", their sum "# ### ##0.00".
QString amountText(qint64 cents);
QString sumText(qint64 cents);

// What the detail panel holds when its OK is pressed: the first input (Edit1, or the text of cmb1 or
// cmb_odznacz), the second (Edit2: quantity, result or amount), the date and the notes.
struct SubEntry
{
    QString first;
    int position = -1;  // trainings: the entry's position in cmb1
    QString second;
    QDate data;
    QString uwagi;      // as the memo gives it
};

// The panel's checks in their order: the first input required, the equipment's quantity a whole
// number, the due's amount a number; either of them one its column holds. For a stored row (`shown`,
// the panel as it was opened) only the inputs its user changed: the save writes no other.
enum class EntryProblem { None, EmptyFirst, NotWholeNumber, NotNumber, TooLarge };
EntryProblem checkSubEntry(SubList which, const SubEntry& entry, const SubEntry* shown = nullptr);
// What refuses a quantity or an amount too large for its column, the field named by its caption.
QString tooLargeEntryText(SubList which, const QString& field);

// A decoration already in the list: the text and the list's first cells compared upper-cased, as
// typed (a trailing blank makes another decoration).
bool Jest_Odznaczenie(const QStringList& firstCells, const QString& text);

// The stored forms: names trimmed, a decoration upper-cased and trimmed, the quantity and amount read.
SubRecord storedRecord(SubList which, const SubEntry& entry);

// Each write is one statement of its own, as the panel saves row by row. `rok` is the card's year.
// Throws DbError.
void insertSubRow(QSqlDatabase db, const QString& nip, int memberId, SubList which, const SubEntry& entry,
                  const QDate& today, const QString& rok);
// Writes only the columns whose stored form differs between what the panel showed when the row was
// opened (`shown`) and what it holds now; nothing changed writes nothing. Answers the row as it
// stands then, read in the same unit of work, with what another installation changed meanwhile. A row
// deleted meanwhile throws DbError all the same.
SubRecord updateSubRow(QSqlDatabase db, const QString& nip, int rowId, SubList which, const SubEntry& shown,
                       const SubEntry& entry);
void deleteSubRow(QSqlDatabase db, const QString& nip, int rowId, SubList which);

} // namespace vorn::records
