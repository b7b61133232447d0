#pragma once
#include <QDate>
#include <QString>

class QWidget;

namespace vorn::sql {
class DbError;
}

namespace vorn::core {

class MainContext;

// Texts that another program wrote in ISO-8859-2 and that reached us decoded as Windows-1250:
// ± ¶ Ľ ˇ ¦ ¬ become ą ś ź Ą Ś Ź again. Text already right passes unchanged.
QString Popraw_polskie_znaki(const QString& text);

// The town of a postal code from the local table, or "" when the code is unknown.
QString Miasto_z_kodu(const MainContext& context, const QString& kod);

// Registers a year of the active unit in Archiwa. The caller looks the year up in Lista_lat first.
void Dodaj_rok_archiwum(const MainContext& context, const QString& rok);

// "Wiek: " + whole years since the date + " " + "rok", "lata" or "lat"; "" for no date.
// A date still ahead counts negative, with the word of its absolute value.
QString Wiek_slownie(const QString& prefix, const QDate& date);
// The same for a typed or stored date text, read through Normalizuj_date.
QString Wiek_slownie(const QString& prefix, const QString& dateText);
// The Polish word for a number of years.
QString latSlownie(int years);

// A date typed day first or year first, with "-" or "." between, in the program's layout
// (yyyy-mm-dd); "" when it matches no layout.
QString Normalizuj_date(const QString& text);

// The local file could not be written because its folder or file is not writable for this account.
bool jestBrakPrawZapisu(const sql::DbError& error);
// The message that the database cannot be written.
void Brak_praw_zapisu(QWidget* parent = nullptr);
// Shows Brak_praw_zapisu when the error is a refused write; true when it did.
bool zglosBrakPrawZapisu(const sql::DbError& error, QWidget* parent = nullptr);

} // namespace vorn::core
