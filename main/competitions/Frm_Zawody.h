#pragma once
#include "main/competitions/zawody.h"
#include "main/core/listview.h"
#include "ui_Frm_Zawody.h"

#include <QDate>
#include <QDialog>
#include <QHash>

class QAction;
class QMenu;

namespace vorn::core {
class MainContext;
}

namespace vorn::competitions {

// The competition card: one competition of the active unit with its participants. It shows what the
// page's row holds, saves (when something was changed) before it prints, and prints the sheet.
class TF_Zawody : public QDialog, public Ui::TF_Zawody
{
    Q_OBJECT

public:
    explicit TF_Zawody(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Zawody() override;

    // Hidden parameter edits: flaga "0" new, "1" existing; id the competition; Item the row of the
    // page's list; rok the Rok of an insert; the four counters nothing sets.
    QString flaga = QStringLiteral("0");
    QString id;
    QString Item = QStringLiteral("-1");
    QString rok;
    int mezczyzn = 0, kobiet = 0, chlopcow = 0, dziewczat = 0;
    bool czy_zmieniono = false;

    QMenu* Menu_uczestnik = nullptr;
    QAction* nowy_uczestnik2 = nullptr;
    QAction* edit_uczestnik = nullptr;
    QAction* Usun_uczestnik2 = nullptr;
    QAction* usun_wsz2 = nullptr;

    // Fills the card from a row of the page's list, with the stored remarks and participants.
    // Throws DbError.
    void Wczytaj(const ZawodyRow& row, int item);
    // A stored group outside the member kinds is offered as it is, so a save keeps it.
    void wybierzGrupe(const QString& grupa);

    void FormActivate();
    void Oblicz_czasy();
    // Saves the row and the participants not yet stored, in one unit of work; true when saved. A
    // failure shows the save error and leaves the card as it was.
    bool Zapisz_Zawody();
    void Laduj_Uczestnicy();
    // The card's values as a save writes them: the date as stored while the row holds no date and
    // the user has picked no day, whatever the picker offers.
    Zawody gather() const;
    ZawodyArkusz arkusz() const;

    void DrukujClick();
    void ZapiszClick();
    void AnulujClick();
    void pomocClick();
    void Ukryj1Click();
    void odswiezClick();
    void r_sztafetaClick();
    void r_bojoweClick();
    void edit_uczestnikClick();
    void Usun_uczestnikClick();
    void nowy_uczestnikClick();
    void usun_wszClick();
    void Menu_uczestnikPopup();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    // A field's label and colour as its user enters and leaves it.
    void fieldEntered(QWidget* w);
    void fieldLeft(QWidget* w);
    // The user set the date: moved it, or picked a day, the offered one included.
    void dayChosen();
    // Fills the card from the row with its remarks and participants; no edit of the user's.
    void pokaz(const ZawodyRow& row, const QString& uwagi, const QList<Uczestnik>& uczestnicy);
    // The town and the ticked times, where the save writes them; false after its box.
    bool Sprawdz(bool unfold);
    void timeTicked(QCheckBox* box, QLabel* label, QLineEdit* edit);
    void fillTowns();
    void setCount();
    void childReturned();
    QTreeWidgetItem* selectedParticipant() const;

    core::MainContext& ctx_;
    listview::SortState sort_;
    QHash<QWidget*, QLabel*> captions_;
    bool activated_ = false;
    bool filling_ = false;
    // The stored date; unset while the row holds no date there (an empty text or one that is no
    // date) and the user has picked no day since: the picker then only offers today.
    QString storedDate_;
    bool dateUnset_ = false;
    Zawody shown_; // the card's values right after its first activation or its last save
};

extern TF_Zawody* F_Zawody;

} // namespace vorn::competitions
