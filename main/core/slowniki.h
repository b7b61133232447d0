#pragma once
#include "main/core/context.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::core {

// One of the four shared word lists that the registers choose kinds from. The tables have no
// NIP_ID: every unit and account sees the same entries.
struct Slownik
{
    const char* typ;           // "S", "A", "SZ", "O"
    const char* table;
    const char* column;
    const char* caption;       // the window's caption
    const char* columnCaption; // the caption of the name column
    bool editable;             // "S" and "A" only; the others are listed
};

// The dictionary of a kind code, or nullptr for a code that names none.
const Slownik* slownik(const QString& typ);

struct SlownikEntry
{
    int id = 0;
    QString stored; // as the table holds it
    QString shown;  // trimmed, the training names' letters repaired
};

// Every entry, in the table's order.
QList<SlownikEntry> loadEntries(QSqlDatabase db, const Slownik& s);
// Writes a new entry and gives its id.
int insertEntry(QSqlDatabase db, const Slownik& s, const QString& text);
// The entry takes the text when it differs from `shown`, what its edit showed; an unchanged text
// writes nothing, so another installation's rename of it stands. One unit of work. Throws DbError;
// also when the entry is gone.
void updateEntry(QSqlDatabase db, const Slownik& s, int id, const QString& shown, const QString& text);
void deleteEntry(QSqlDatabase db, const Slownik& s, int id);

// A new entry is refused when it equals a listed one with letter case ignored, Polish letters
// included; blanks around either text do not count.
bool isDuplicate(const QString& text, const QStringList& listed);

// The context's list a dictionary feeds: member kinds for "S", action kinds for "A".
std::optional<Lista> contextList(const Slownik& s);
// The texts that list holds for these entries: as stored, member kinds once each.
QStringList contextTexts(const Slownik& s, const QList<SlownikEntry>& entries);
// Rebuilds that list from the table and signals it, so every window offering the kinds follows.
void refreshContextList(MainContext& context, const Slownik& s);


} // namespace vorn::core
