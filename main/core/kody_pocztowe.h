#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vorn::core {

// One (code, town) pair of the local table Kody_pocztowe.
struct KodPocztowy
{
    QString Kod;
    QString Miasto;
};

enum class PoleKodu { Kod, Miasto };

// The distinct pairs whose code or town equals the phrase (exact) or begins with it, letters
// compared without regard to case, Polish ones included; a phrase blank after trimming lists all.
// The phrase counts as typed, blanks included. Ordered by code, then town.
QList<KodPocztowy> szukajKodow(QSqlDatabase db, PoleKodu pole, const QString& fraza, bool dokladnie);
// Whether the pair matches the search (the rule above, for one pair).
bool pasujeKod(const KodPocztowy& kod, PoleKodu pole, const QString& fraza, bool dokladnie);

// A code as stored: trimmed, and a code without a dash gets one after its second character
// ("12345" -> "12-345"), so both spellings are one code.
QString normalizujKod(const QString& kod);
// Whether any row holds this code.
bool kodIstnieje(QSqlDatabase db, const QString& kod);
void dodajKod(QSqlDatabase db, const QString& kod, const QString& miasto);

} // namespace vorn::core
