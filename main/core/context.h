#pragma once
#include "main/core/listview.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::core {

// The banner while no unit is active; commands that need a unit compare with it.
inline const QString noUnitBanner = QStringLiteral("      Aktywna Jednostka OSP: BRAK");

// Name, address and contact of the account (at start) or of the active unit (once chosen).
struct UnitData
{
    QString nazwa;
    QString adres;
    QString miasto;
    QString kod;
    QString mail;
    QString NIP;
    QString Wojewodztwo;
};

// The main window's copies of the settings row. The defaults are the values for a missing row:
// colouring on (any non-zero) in RGB 240,240,240, reminders off, port 587, dictionaries loaded,
// the update check on.
struct Ustawienia
{
    bool Ust_jest_wiersz = false;
    int Ust_czy_kolorowac_liste = 0xF0F0F0;
    QColor Ust_kolor_listy = QColor(240, 240, 240);
    int Ust_Przypomnienia = 0; // -1 on, 0 off
    int Ust_Ile_dni = 0;
    int Ust_Port_SMTP = 587;
    QString Ust_e_mail;
    QString Ust_Host;
    QString Ust_Password_SMTP;
    QString Ust_User_Name;
    int Ust_Laduj_slowniki = 1;
    int Ust_sprawdzaj_aktualizacje = 1;
    int Ust_Wyswietlaj_reklamy = 0;
};

// The shared lists the windows fill their combos from.
enum class Lista {
    rodzaje_straz, // member kinds, no duplicates
    rodzaje_akcji, // action kinds
    odznaczenia,
    szkolenia,
    nazwisk, // "surname first-name" of the members now loaded
    miast,   // towns of members, actions and competitions
    lat,     // the active unit's years; sorted once the unit choice filled it
};

// What the main window publishes to every window of the program: the active unit, the working year,
// the settings, the shared lists, the list sort state and both connections. The fields that others
// follow change through setters that signal; the rest are plain members.
class MainContext : public QObject
{
    Q_OBJECT

public:
    explicit MainContext(QObject* parent = nullptr, const QString& localName = QStringLiteral("Polacz"),
                         const QString& sharedName = QStringLiteral("Polacz_mysql"));
    ~MainContext() override;

    // The active unit: ten digits, empty while none is active.
    const QString& NIP_ID() const { return NIP_ID_; }
    const UnitData& unit() const { return unit_; }
    bool hasActiveUnit() const { return !NIP_ID_.isEmpty(); }
    void setActiveUnit(const QString& nip, const UnitData& data);
    // The account's data at start, or the unit data window's save; the active unit stays.
    void setUnitData(const UnitData& data);
    void clearActiveUnit();

    const QString& rok_roboczy() const { return rok_roboczy_; }
    void setRok_roboczy(const QString& year);

    const Ustawienia& ust() const { return ust_; }
    void setUstawienia(const Ustawienia& settings);
    bool listColouringOn() const { return ust_.Ust_czy_kolorowac_liste != 0; }

    const QStringList& lista(Lista which) const;
    const QStringList& Lista_rodzaje_straz() const { return lista(Lista::rodzaje_straz); }
    const QStringList& Lista_rodzaje_akcji() const { return lista(Lista::rodzaje_akcji); }
    const QStringList& Lista_odznaczenia() const { return lista(Lista::odznaczenia); }
    const QStringList& Lista_szkolenia() const { return lista(Lista::szkolenia); }
    const QStringList& Lista_nazwisk() const { return lista(Lista::nazwisk); }
    const QStringList& Lista_miast() const { return lista(Lista::miast); }
    const QStringList& Lista_lat() const { return lista(Lista::lat); }
    void setLista(Lista which, const QStringList& values);
    // Sorted lists keep their order and take a value once; the others append.
    void addToLista(Lista which, const QString& value);
    void sortLista(Lista which);
    void clearLists();

    // Connections: the local file and the shared database. open* throw DbError. Polacz_mysql() hands
    // the connection on as it stands: one found closed is opened again by its next statement.
    QSqlDatabase Polacz() const;
    QSqlDatabase Polacz_mysql() const;
    void openLocal();  // VORN.db of the program folder
    void openShared(); // from the installation's settings
    void closeConnections();
    QString localConnectionName() const { return localName_; }
    QString sharedConnectionName() const { return sharedName_; }

    // Plain state.
    QString HEAD_ID;                  // the account's id as text; empty = not registered
    QString haslo;                    // the program password the login compares
    bool czy_polaczono = false;       // both databases open
    bool loginPassed = false;         // the account's password was accepted in this run (or none is set)
    bool start_przerwany = false;     // the start sequence ran (or the login was cancelled)
    int stan_startu = 0;              // 0 ready, 1 no account row, 2 local file failed, 3 shared failed
    bool czy_dane_jednostki = false;  // printout heads carry the unit's name and address
    QString Logo_data;                // the printouts' date line, with the start date
    int nr_kompilacji = 0;
    QString obecna_wersja;
    listview::SortState sort;         // sort_desc / index_column of the main window's lists

Q_SIGNALS:
    void activeUnitChanged();
    void workingYearChanged(const QString& year);
    void settingsChanged();
    void listChanged(vorn::core::Lista which);

private:
    QString NIP_ID_;
    UnitData unit_;
    QString rok_roboczy_;
    Ustawienia ust_;
    QHash<int, QStringList> lists_;
    QHash<int, bool> sorted_;
    QString localName_;
    QString sharedName_;
};

} // namespace vorn::core
