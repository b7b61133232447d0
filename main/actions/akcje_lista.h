#pragma once
#include "main/actions/akcja.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vorn::actions {

// One statement of the actions page: fixed text with named parameters, and their values.
struct ActionQuery
{
    QString statement;
    QList<QPair<QString, QVariant>> values;
};

// The page's filters as its controls stand.
struct PageFilter
{
    bool period = false; // "W okresie od: ... do:"
    QDate from;
    QDate to;
    int kindIndex = 0; // of Lista_typy_akcji: 0 all kinds, -1 none selected
    QString kindText;  // the combo's text
    QString year;      // the working year
};
// The unit's actions by the page's filters, ordered by departure.
ActionQuery actionsByFilter(const QString& nip, const PageFilter& filter);
// The letter bar: the working year's actions, for a letter those whose kind begins with it.
ActionQuery actionsByLetter(const QString& nip, const QString& year, const QString& letter);

// The columns of Akcje the page reads.
struct ActionRow
{
    int id = 0;
    QString Rodzaj_akcji;
    QString Nr_ewidencyjny_akcji;
    QString Data_wyjazdu;
    QString Godz_wyjazdu;
    QString Data_przyjazdu;
    QString Godz_przyjazdu;
    int Suma_Godzin = 0;
    int Suma_Minut = 0;
    QString Lokalizacja;
    QString Miasto;
    QString Adres_zdarzenia;
    int Uczestnikow = 0;
    int Sprzetow = 0;
};
// Runs the query, handing each row on as it arrives, with the number of rows the query found; throws
// DbError (the rows before stay handed on).
void readActions(QSqlDatabase db, const ActionQuery& query, const std::function<void(const ActionRow&, int count)>& row);

// What the list shows of a stored row.
ActionListRow pageRow(const ActionRow& row);

// The footer's sums: every full 60 minutes carried into the hours.
struct TimeSum
{
    qint64 godz = 0;
    qint64 min = 0;
    void add(int hours, int minutes)
    {
        godz += hours;
        min += minutes;
    }
    TimeSum carried() const { return TimeSum{godz + min / 60, min % 60}; }
};
QString footerText(int rows, const TimeSum& sum);

// The towns known with the raw town added when not yet listed (compared without regard to case).
bool addTown(QStringList& towns, const QString& town);

// Deletes the unit's action: participants, then equipment, then the action, in one unit of work.
// Throws DbError, and then nothing is deleted.
void deleteAction(QSqlDatabase db, const QString& nip, int id);

} // namespace vorn::actions
