#pragma once
#include "main/competitions/zarzad.h"
#include "ui_A_Zarzad.h"

#include <QWidget>

class QAction;
class QMenu;

namespace vorn::core {
class MainContext;
class TForm1;
} // namespace vorn::core

namespace vorn::competitions {

// The management board page: the unit's current board, the list of its terms, an archived term's
// snapshot, the terms' dates and the printout.
class A_Zarzad : public QWidget, public Ui::A_Zarzad
{
    Q_OBJECT

public:
    explicit A_Zarzad(core::MainContext& context, QWidget* parent = nullptr);
    ~A_Zarzad() override;

    // Hidden edits: the board row shown, and the open term's board a new board closes.
    QString id_zarzad;
    QString stary_id;

    QMenu* Menu_zarzad = nullptr;
    QAction* PokazaznaczonyZarzd1 = nullptr;
    QAction* Odiwlist1 = nullptr;
    QAction* Zmiedaty1 = nullptr;
    QAction* Uwuwpis1 = nullptr;

    // The fifteen role edits in the order of roleColumns().
    QList<QLineEdit*> roleEdits() const;
    Sklad sklad() const;

    void ZarzadClick();
    void Laduj_daty_zarzad();
    void Nowy_zarzadClick();
    void Zapisz_zarzadClick();
    void Drukuj_zarzadClick();
    void PokazaznaczonyZarzd1Click();
    void Odiwlist1Click();
    void Zmiedaty1Click();
    void Uwuwpis1Click();
    void Menu_zarzadPopup();
    QString Znajdz_Stary_ID() const;

private:
    void clearEdits();
    void fill(const Sklad& s);
    QTreeWidgetItem* selectedRow() const;
    void setStatus(int panel, const QString& text) const;
    core::TForm1* mainWindow() const;

    core::MainContext& ctx_;
    Sklad shown_; // the edits right after the last read or save: a save writes what differs
    QString shownTerm_; // the board of the closed term Panel1 names, empty for the current board
};

// The page made by the main window, while it lives.
A_Zarzad* zarzadPage();
// The board's opener: the page with the unit's board, when connected and a unit is active.
void ZarzadClick(core::MainContext& context, QWidget* owner);

} // namespace vorn::competitions
