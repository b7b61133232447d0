#pragma once
#include "main/calendar/kalendarium.h"
#include "ui_Frm_Kalendarium.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QMenu;

namespace vorn::core {
class MainContext;
}

namespace vorn::calendar {

// The unit's notes of one month as a grid of six weeks, Monday first, with the chosen day's name
// days and note, the searches, the year choice and the (hidden) delete wizard.
class TF_Kalendarium : public QDialog, public Ui::TF_Kalendarium
{
    Q_OBJECT

public:
    explicit TF_Kalendarium(core::MainContext& context, QWidget* parent = nullptr);
    ~TF_Kalendarium() override;

    QString rok_kalendarza;
    int miesiac_dzisiaj = 0;
    // The shown month's notes: dates and texts at the same index; a lookup takes the first match.
    QStringList lista_dat;
    QStringList lista_notatek;

    QMenu* menu_not = nullptr;
    QAction* Notatka1 = nullptr;
    QAction* Odwiekalendarium1 = nullptr;
    QAction* Usunotatk1 = nullptr;
    QAction* kreator_usuwania = nullptr;
    QAction* Pomoc = nullptr;

    // The fill of a cell (row, column) as it is painted now.
    QColor cellColour(int row, int column) const;
    QString cell(int row, int column) const;

    // What the note editor and the found-notes window change in the open calendar.
    void setCell(int column, int row, const QString& text);
    void showNotePreview(const QString& date, const QString& text);
    void showNoNote();
    // Removes the first entry of the date from both lists.
    void forgetNote(const QString& date);

    void FormActivate();
    void LadujClick();
    void Notatki_Miesiac();
    void Statystyka_miesiac(int month);
    void Laduj_Imieniny(const QString& key);
    void cmb_miesiaceClick();
    void cmb_rokChange();
    void SG1Click();
    void SG1DblClick();
    void szukajClick();
    void znajdzClick();
    void wszystkieClick();
    void kreator_usuwaniaClick();
    void r1Click();
    void r2Click();
    void Usun_notatkiClick();
    void Anuluj_usunClick();
    void Notatka1Click();
    void Usunotatk1Click();
    void menu_notPopup();
    void PomocClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectYearEntry(const QString& year);
    void setYear(const QString& year);
    void showFound(const QList<Note>& notes);
    void rebuildReminders();
    void fraza_enter();
    void fraza_exit();
    bool todayCell(const QString& text) const;

    core::MainContext& ctx;
    bool activated_ = false;
};

// The calendar while it is open.
extern TF_Kalendarium* F_Kalendarium;

// The main window's calendar command once its checks passed: the window for the active unit,
// today's name days, shown modally and freed.
void showCalendar(core::MainContext& context, QWidget* owner);

} // namespace vorn::calendar
