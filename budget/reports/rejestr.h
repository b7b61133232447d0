#pragma once
// The order register: the program folder's template filled through LibreOffice (python3-uno) into
// tmp_obj/Rejestr.xls, stored as Excel 97 and opened by the desktop.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace vorn::budget {

class BudgetContext;
struct RejestrZamowien;

// The template in the program folder and the working copy in tmp_obj.
inline const QString szablonRejestru = QStringLiteral("Rejestr_zamowien.xls");
inline const QString plikRejestru = QStringLiteral("tmp_obj/Rejestr.xls");
// The first sheet row of the register's rows.
inline constexpr int pierwszyWierszRejestru = 6;

// One cell of a sheet, 1-based; a string is written as text, a number as a number.
struct Komorka
{
    int wiersz = 0;
    int kolumna = 0;
    QVariant wartosc;
};

// The cells the register writes, row by row: the title and the two caption bars in column 1 of rows
// 1 to 3, then one row per entry from row 6 (columns 1 to 3 and 5 to 8; the ordinal as a number,
// the rest as texts). Rows 4 and 5 and column 4 are the template's.
QList<Komorka> komorkiRejestru(const RejestrZamowien& rejestr);

// How filling a workbook ended.
struct WynikArkusza
{
    enum class Stan { Zapisano, BrakPakietu, Blad };
    Stan stan = Stan::Blad;
    QString blad; // Polish text for Blad
};

// Fills the cells of the first sheet of the Excel 97 workbook at path through LibreOffice and stores
// it in place as Excel 97. The event loop keeps running meanwhile; progress(n) follows the n-th row
// from row 6. BrakPakietu: no soffice, no python3 or no python3-uno.
WynikArkusza wypelnijArkusz(const QString& path, const QList<Komorka>& cells,
                            const std::function<void(int)>& progress = {}, int timeLimitMs = 300000);

// The routine the entries window calls: fills and opens the register, showing its own messages.
// A progress bar named "Pasek2" among the owner's children follows the rows.
void Rejestr_zamowien(BudgetContext& context, QWidget* owner, const RejestrZamowien& rejestr);

} // namespace vorn::budget
