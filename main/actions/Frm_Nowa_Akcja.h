#pragma once
#include "main/actions/akcja.h"
#include "main/core/listview.h"
#include "ui_Frm_Nowa_Akcja.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QAction;
class QMenu;
class QTimer;

namespace vorn::ui {
class WaitCursor;
}

namespace vorn::core {
class MainContext;
enum class Lista;
}

namespace vorn::actions {

// The action card: one call-out of the active unit, made by its opener and freed after. It shows the
// stored action, computes its duration, prints it, opens the member or equipment card of a row and
// deletes rows; its hidden save and new mode write through saveAction in one unit of work.
class TF_Nowa_Akcja : public QDialog, public Ui::TF_Nowa_Akcja
{
    Q_OBJECT

public:
    explicit TF_Nowa_Akcja(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Nowa_Akcja() override;

    // Hidden parameter edits, written by the openers: flaga "0" a new action, anything else a stored
    // one; id the action's id; Item its row in the actions page's list, or empty for none.
    QString flaga = QStringLiteral("1");
    QString id;
    QString Item;
    bool czy_zmieniono = false;

    QMenu* Menu_uczestnik = nullptr;
    QAction* nowy_uczestnik = nullptr;
    QAction* szczegoly_uczestnika = nullptr;
    QAction* usun_uczestnika = nullptr;
    QMenu* Menu_sprzety = nullptr;
    QAction* Nowy_sprzet = nullptr;
    QAction* szczegoly_sprzetu = nullptr;
    QAction* usun_sprzet = nullptr;
    QTimer* Timer1 = nullptr;

    // True when a required field the save writes is empty (any of a new action, a changed one of a
    // stored action); each such one is painted red.
    bool Pola_nieuzupelnione();
    // godz and min from the four date and time fields; throws for a time that is not a time of day.
    void Oblicz_godziny();
    void laduj_Uczestnikow();
    void laduj_Sprzety();
    // Writes akcja_rep.htm and hands it over.
    void Generuj_Raport();
    // The save the print command makes: the action and its new rows; false after an error (shown).
    bool Zapisz_Akcje();

    void FormActivate();
    void Timer1Timer();
    void ZapiszClick();
    void DrukujClick();
    void AnulujClick();
    void pomocClick();
    void MapaClick();
    void Ukryj1Click();
    void nowy_uczestnikClick();
    void Nowy_sprzetClick();
    void szczegoly_uczestnikaClick();
    void szczegoly_sprzetuClick();
    // Del in either list.
    void usun_uczestnikaClick();
    void usun_sprzetClick();
    // Leaving a time field.
    void godzExit(QLineEdit* field);

    // The card's values as a save writes them, and its printout's content: a day the row holds no
    // date for is none until the user sets one, whatever its picker offers.
    ActionValues gather() const;
    PrintoutData printoutData() const;
    // The rows of a list as the card holds them.
    QList<Uczestnik> participants() const;
    QList<Sprzet> equipment() const;

    // Whether the field is painted as missing.
    bool markedMissing(const QWidget* field) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void changed();
    void refillLists();
    void refill(QComboBox* combo, core::Lista list);
    void numberGroups();
    void showParticipants(const QList<Uczestnik>& rows);
    void showEquipment(const QList<Sprzet>& rows);
    // The row and lists a save read back.
    void showStored(const SaveResult& result);
    // The register number, the remarks and the last edit, as the row holds them (null for NULL).
    void showNotes(const QString& number, const QString& remarks, const QString& lastEdit);
    bool save(bool printSave);
    void returnedFromWindow();
    void paintMissing(QWidget* field, bool missing);
    // The user set the picker's day: moved it, or picked one, the offered day included.
    void dayChosen(QDateEdit* picker);
    // The picker's day, or none while the row holds no date there and the user set none.
    QDate chosenDay(const QDateEdit* picker) const;
    void paintCaption(QWidget* field, const QColor& colour);
    // A field's caption and colour as its user enters and leaves it.
    void fieldEntered(QWidget* w);
    void fieldLeft(QWidget* w);
    QTreeWidgetItem* selectedRow(QTreeWidget* list) const;
    void showPopup(QMenu* menu, QTreeWidget* list, const QPoint& at);
    void openPicker(const QString& mode);
    void deleteRow(QTreeWidget* list, const QString& question,
                   int (*deleteStored)(QSqlDatabase, const QString&, int, int), int countColumn);

    core::MainContext& ctx_;
    listview::SortState sort_; // one state for both lists
    QHash<QWidget*, QLabel*> captions_;
    QHash<const QWidget*, bool> missing_;
    std::unique_ptr<ui::WaitCursor> loading_;
    bool activated_ = false;
    ActionValues shown_; // the card's values right after its read or its last save
    // The row holds no departure (arrival) date and the user has set no day since: its picker only
    // offers today.
    bool departureUnset_ = false;
    bool arrivalUnset_ = false;
};

extern TF_Nowa_Akcja* F_Nowa_Akcja;

// Opens the card for a stored action, as the actions page and the yearly bars do: the kind, event
// place and town the opener shows, Item its list row or empty.
void openAction(core::MainContext& context, QWidget* owner, int id, const QString& kind, const QString& place,
                const QString& town, const QString& nr, const QString& item);
// Opens the card for a new action.
void Nowa_Akcja(core::MainContext& context, QWidget* owner);

} // namespace vorn::actions
