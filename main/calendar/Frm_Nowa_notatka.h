#pragma once
#include "main/calendar/kalendarium.h"
#include "ui_Frm_Nowa_notatka.h"

#include <QDialog>
#include <QString>

namespace vorn::core {
class MainContext;
}

namespace vorn::calendar {

// Shows, makes, changes or deletes the unit's note of one day. This edition shows it only: its save
// and delete buttons stay hidden.
class TF_Nowa_notatka : public QDialog, public Ui::TF_Nowa_notatka
{
    Q_OBJECT

public:
    explicit TF_Nowa_notatka(core::MainContext& context, QWidget* parent = nullptr);
    ~TF_Nowa_notatka() override;

    // Set by the opener before showing.
    QString Data;      // "yyyy-mm-dd"
    QString Flaga;     // "0" a day without a note, "1" a day with one
    QString aCol;      // the calendar cell; empty outside the calendar
    QString ARow;
    QString SG_Liczba; // the day number as the cell shows it
    QString item;
    bool bez_usuwania = false; // opened from the reminders: no delete
    quint8 flaga_przypomnienia = 0;

    void FormActivate();
    void Laduj_Notatke();
    void ZapiszClick();
    void usunClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The reminder flag the save writes.
    int Zapisz_Ustawienia() const;
    // The note, its priority and its reminder flag as the editor holds them now.
    NoteRow heldNote() const;
    void rebuildReminders();
    // Cuts pasted, dropped or composed text where it went in, so the note keeps within its limit.
    void Memo1Change();

    core::MainContext& ctx;
    // The note as the editor showed it once loaded: a change's save writes only what differs.
    NoteRow shown_;
    bool activated_ = false;
    bool loading_ = false;
    int insertedAt_ = 0;
    int inserted_ = 0;
};

extern TF_Nowa_notatka* F_Nowa_notatka;

// The desktop reminders' opening of a flagged note: its date, no calendar cell, no delete.
void showNote(core::MainContext& context, QWidget* owner, const QString& date);

} // namespace vorn::calendar
