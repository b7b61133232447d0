#pragma once
#include "main/core/listview.h"
#include "main/core/terminy.h"
#include "main/records/czlonek.h"
#include "main/records/czlonek_inne.h"
#include "ui_Frm_Nowy_czlonek.h"

#include <QDialog>
#include <QHash>

class QDateEdit;

namespace vorn::core {
class MainContext;
}

namespace vorn::records {

// The member card: one member of the active unit, made once at start and reused by every opening.
// It gathers its controls into a Member, has it validated and saved by the record's functions, and
// shows the outcome; closing clears it for the next use.
class TF_Nowy_czlonek : public QDialog, public Ui::TF_Nowy_czlonek
{
    Q_OBJECT

public:
    explicit TF_Nowy_czlonek(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Nowy_czlonek() override;

    // Hidden parameter edits, written by the openers: flaga "0" a new member, anything else an
    // existing one; item the row of the members list ("" or "-1": none); Rok the year at start.
    QString flaga = QStringLiteral("0");
    QString id;
    QString item;
    QString Rok;
    bool czy_zmieniono = false;
    // The sub-lists: typ_inne the list shown ("0".."3"); of the row in the detail panel, Id_inne its
    // id, flaga2 "0" a new row or "1" a stored one, item2 its index in Lista_inne ("" none).
    QString typ_inne;
    QString Id_inne;
    QString flaga2 = QStringLiteral("0");
    QString item2;

    core::MainContext& context() const { return ctx_; }

    // The opener of an existing member: reads the unit's row and fills the card. A member deleted
    // meanwhile gets the question whether to reload the members list; false then, and the card is
    // not to be shown.
    bool Edytuj_czlonka(int memberId, const QString& listItem);
    // The opener of a new member: the card's dates on today and its panels unset.
    void Nowyczonek1Click();

    // The card's values as a save writes them.
    Member gather() const;
    void fill(const Member& member);

    // Saves the card (an update, or an insert for flaga "0"); with close the card closes after the
    // attempt. True when saved.
    bool Zapisz_Czlonka(bool close);
    // The checks before a save; inne selects the message of the "Inne..." command.
    bool Walidacja(bool inne);

    void FormActivate();
    void FormClose();

    void DrukujClick();
    void drukuj_skierowanieClick();
    void Inne_ustClick();
    void OK2Click();
    void ZapiszClick();
    void NowyClick();
    void AnulujClick();
    void StatystykiClick();
    void MapaClick();
    void pomocClick();
    void odswierzClick();
    void et_mail2Click();
    void Ukryj1Click();
    void ukryj2Click();
    // The second tab: a list button's steps, the loader, the tool bar, the detail panel and its
    // hidden new, save and delete paths.
    void listButtonClick(QPushButton* button, const QString& typ);
    void Laduj_Inne(const QString& typ);
    void Odswiez_inneClick();
    void drukuj_inneClick();
    void edytuj_inneClick();
    void Nowy_inneClick();
    void OK_inneClick();
    void Anuluj_InneClick();
    void usun_inneClick();
    bool editPanelOpen() const;
    void PESELExit();
    void NIPExit();
    void kodExit();

    // The state each reminder panel shows.
    core::Reminder reminderShown(const QLabel* panel) const;
    // D_uprawnienia shows a day only offered: the row holds none and the user has picked none.
    bool entitlementOffered() const { return entitlementOffered_; }

    // A masked edit's text as stored: the blanks of the mask as spaces.
    static QString maskText(const QLineEdit* edit);
    // A masked edit's text as a save writes it: a field the card only shows writes back the stored
    // text, which its mask may show padded or cut.
    QString savedMask(const QLineEdit* edit, const QString& stored) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    QList<QPushButton*> listButtons() const;
    void setEditPanelOpen(bool open);
    void lockSubLists(bool locked);
    void leaveSubLists();
    void preparePanel(SubList which);
    void dropStoredTraining();
    // Moves a saved row to where the list's order puts it.
    void placeSubRow(SubList which, QTreeWidgetItem* row);
    QWidget* firstInput(SubList which) const;
    SubEntry panelEntry(SubList which) const;
    QComboBox* panelList(QObject* watched) const;
    void paintPanelList(QComboBox* list, const QColor& colour);
    void fitGroupsWidth();
    void fillKinds();
    void changed();
    // The labelled edits of " Dane osobowe ".
    QList<QLineEdit*> personalEdits() const;
    void showTab(int index);
    void tabChosen(int index);
    void setReminder(QLabel* panel, core::Reminder state);
    void showExpiry(QLabel* label, core::Expiry which, const QDateEdit* picker);
    void showActivationExpiry();
    void showMemberCaption();
    void setGroupCollapsed(QGroupBox* box, QToolButton* button, QWidget* content, bool collapsed);
    void restoreGroups();
    void entitlementTicked(bool ticked);
    void endOfServiceTicked(bool ticked);
    void readNextId(bool defaultErrorBox);
    void writeBack(const Member& saved, bool inserted);
    void paintCaption(QWidget* w, const QColor& colour);
    // A field's caption and colour as its user enters and leaves it; leaving a number checks it.
    void fieldEntered(QWidget* w);
    void fieldLeft(QWidget* w);
    void paintLeft(QWidget* w); // a field's look once left, its checks apart
    void paintKind(const QColor& colour);
    QWidget* requiredWidget(RequiredField field) const;
    void identityExit(QLineEdit* edit, int length, bool (*valid)(const QString&), const QString& title,
                      const QString& text);
    void hoverPanel(QLabel* panel);

    core::MainContext& ctx_;
    Member stored_;                     // the member as read; a new member's is empty
    // What the card showed right after its read (and after each save): a save writes only what
    // differs from it. The same for the row opened in the detail panel.
    Member shown_;
    SubEntry shownEntry_;
    QHash<QWidget*, QLabel*> captions_; // each field's caption label
    QList<QWidget*> fields_;            // the fields entered and left
    QHash<const QLabel*, core::Reminder> reminders_;
    listview::SortState sortInne_;       // Lista_inne's own, apart from the main window's lists
    bool sortedInne_ = false;           // a header of Lista_inne was clicked since its load
    int storedTraining_ = -1;           // cmb1's entry added for a stored name it lacked
    bool switchingTab_ = false;
    bool refilling_ = false; // the card filled again from the row its save wrote
    bool entitlementOffered_ = false; // D_uprawnienia shows today for a row without the date
};

extern TF_Nowy_czlonek* F_Nowy_czlonek;

} // namespace vorn::records
