#pragma once
#include "budget/plans/wpis.h"
#include "ui_Frm_Nowy_Podbudzet.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class QTreeWidget;

namespace vorn::budget {

class BudgetContext;

// The entry window: a new budget entry or the edit of a stored one, booked against a plan line of
// the active year, with its VAT, register number, plan check, document and card.
class TF_Nowy_Podbudzet : public QDialog
{
    Q_OBJECT

public:
    TF_Nowy_Podbudzet(BudgetContext& context, QWidget* owner);
    ~TF_Nowy_Podbudzet() override;

    // The opener of a new entry: the group preset from "code - description" (empty: none).
    void otworzNowy(const QString& grupaItem);
    // The opener of an edit: the stored row, its index in the entries list and that list's captions.
    void otworzDoEdycji(const Wpis& wpis, int item, QTreeWidget* lista, const QString& panelGrupa,
                        const QString& panelPGrupa);

    Ui::TF_Nowy_Podbudzet* ui;

    // Parameters the opener sets.
    QString flaga = QStringLiteral("0");
    QString ID;
    QString id_b;
    QString Item;
    QPointer<QTreeWidget> lista; // the entries list whose row Item is

    QString Global_grupa;
    QString Global_PGrupa;
    QString plik;            // the chosen document's name
    QString skan_plik_docel; // target of the copy; a stored document's path
    bool Jest_skan_edycja = false;
    bool zmiana_edycja_budzet = false;
    QStringList Lista_NIP_ID;

    int Sprawdz_pola();
    void Oblicz_pozycje();
    // Writes the entry; false when nothing was written (each reason reported). Without the plan
    // check an edit is stored whatever is left of its line.
    bool Zapisz_Budzet(bool sprawdzPlan = true);

    void ZapiszClick();
    void NowaClick();
    void AnulujClick();
    void drukuj_raportClick();
    void cmb_grupaChange();
    void cmb_PGrupaChange();
    void cmb_jednostkiChange();
    void ch_autoClick();
    void dok_skanClick();
    void Button1Click();
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    bool edycja() const { return flaga == QLatin1String("1"); }
    bool wybierzGrupy();
    void wyliczSaldo();
    void zapamietajPolozenie();
    void zmiana();
    QString dataText(const QDate& date) const;
    QDate dataZTekstu(const QString& stored) const;
    // What a date field saves: the date picked, or the stored text while none was.
    QString dataPola(const QDateEdit* picker) const;
    // What the card prints of a date field: the day picked or stored, nothing while a day is only offered.
    QString dataWydruku(const QDateEdit* picker) const;
    Wpis zbierz() const;
    // Whether the clerk changed the edited entry: its fields against what the window showed after the
    // read, and a document chosen to be stored.
    bool zmieniono() const;
    // Marks the figures whose sum does not fit and says so; false then.
    bool kwotyMieszczaSie();
    // Whether a field differs from what the edit showed after its read (always, for a new entry).
    bool zmienione(const QLineEdit* field) const;
    void powiedzZaDuza();
    // Marks a faulty field red until its user has entered it and left it.
    void oznacz(QWidget* field);
    void fieldEntered(QWidget* w);
    void fieldLeft(QWidget* w);
    void pokazIlosc(int ilosc);
    void odswiezWierszListy(const Wpis& w);
    void dodajDoPodpowiedzi(const Wpis& w);

    BudgetContext& ctx;
    bool wybrano_ = false; // a file chosen in this window, copied at the save
    bool ladowanie_ = false;
    // An edit's stored date texts, each until its picker gets another date: a date left alone goes back
    // as the computer that saved it wrote it (or as no date at all), not rewritten in this one's layout.
    QHash<const QDateEdit*, QString> zapisane_;
    Wpis odczytany_; // an edit: the entry as the window showed it right after the read
    QHash<const QLineEdit*, QString> pokazane_; // an edit: the checked fields' texts right after the read
    QSet<QWidget*> czerwone_;          // the fields marked red
    int jednostka_ = -1;               // the unit whose member the member field holds
    bool czlonkowieJednostki_ = false; // the member list offers that unit's members
};

// Opens the entry window for a new entry, its group preset from "code - description" (empty: none).
void Nowy_wpis(BudgetContext& context, QWidget* owner, const QString& grupaItem);

} // namespace vorn::budget
