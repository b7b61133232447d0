#pragma once
#include "budget/core/ustawienia.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::budget {

// The module's lists, by what they hold.
enum class Lista {
    Grupy,         // "Kod - Opis" per budget group, in code order
    jednostki,     // "NIP_ID*Nazwa" per unit of the account
    przeznaczenie, // past purposes of the account's entries (suggestions)
    sprzedawcy,    // past vendors
};

// What the budget module's main window shares with every window of the module: the account, the
// active year, the settings, the lists, the figures of the last plan line computed, the entry form's
// placement and the connection. Fields others follow change through setters that signal.
class BudgetContext : public QObject
{
    Q_OBJECT

public:
    explicit BudgetContext(QObject* parent = nullptr,
                           const QString& connectionName = QStringLiteral("Polacz"));
    ~BudgetContext() override;

    // The account id of the command line, as text; statements bind headId().
    QString Head_ID;
    int headId() const { return Head_ID.trimmed().toInt(); }

    // The active budget year ("" while the account has none).
    const QString& rok() const { return rok_; }
    void setRok(const QString& year);

    // The account's name, as the side panel shows it; printouts use it.
    const QString& nazwa() const { return nazwa_; }
    void setNazwa(const QString& name);

    const QStringList& lista(Lista which) const;
    const QStringList& Lista_Grupy() const { return lista(Lista::Grupy); }
    const QStringList& Lista_jednostki() const { return lista(Lista::jednostki); }
    const QStringList& Lista_przeznaczenie() const { return lista(Lista::przeznaczenie); }
    const QStringList& Lista_sprzedawcy() const { return lista(Lista::sprzedawcy); }
    void setLista(Lista which, const QStringList& values);

    // Ust and sciezka_skan in force: what the user chose, with what was changed for this run only.
    const UstawieniaBudzetu& ust() const { return ust_; }
    int Ust(int index) const { return ust_.Ust.at(index); }
    const QString& sciezka_skan() const { return ust_.sciezka_skan; }
    // What the user chose, as read from the file or last saved from the settings dialog (even when
    // the write failed); the dialog shows it and Zapisz_Ustawienia writes it.
    const UstawieniaBudzetu& wybrane() const { return wybrane_; }
    // A choice: in force and chosen.
    void setUstawienia(const UstawieniaBudzetu& values);
    // In force until the next choice, never shown as chosen nor stored (the list's grouping
    // switch, the update check turned off).
    void setUstawieniaNaTenBieg(const UstawieniaBudzetu& values);
    // The document folder, chosen at once ("" with byte 0 cleared: none); the other flags stay.
    void setSciezkaSkan(const QString& folder);

    // The shared database, opened on first use from the installation's settings (throws DbError);
    // later, a closed one is opened again by its next statement.
    QSqlDatabase Polacz();
    bool isConnected() const;
    void closeConnection();
    QString connectionName() const { return connectionName_; }

    // Plain state.
    QString obecna_wersja;       // the running build, as the about box states it
    QString Logo_data;           // the printouts' date line
    QString Format_Daty;         // the date normaliser's last layout code
    bool Stop_ladowanie = false; // stop request of the budget list's load
    bool sort_desc = false;      // the budget list's sort
    int index_column = 0;
    int global_pozycji = 0;                           // the last plan line computed: its entries,
    qint64 global_wykonano = 0;                       // executed gross sum (grosze),
    double global_procent = 0;                        // executed percent
    qint64 global_saldo = 0;                          // and what is left (grosze)
    int poz_x = 0, poz_y = 0, poz_xx = 0, poz_yy = 0; // the entry form's last placement; 0: not shown yet

Q_SIGNALS:
    void yearChanged(const QString& year);
    void nameChanged(const QString& name);
    void listChanged(vorn::budget::Lista which);
    void settingsChanged();

private:
    QString rok_;
    QString nazwa_;
    QStringList lists_[4];
    UstawieniaBudzetu ust_;
    UstawieniaBudzetu wybrane_;
    QString connectionName_;
};

} // namespace vorn::budget
