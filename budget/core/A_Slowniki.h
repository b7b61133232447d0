#pragma once
#include <QString>
#include <QWidget>

namespace Ui {
class TA_Slowniki;
}

class QLabel;
class QMenu;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::budget {

class BudgetContext;

// Page 1 of the main window: the budget groups and, for the group opened, its subgroups with the
// amounts planned in the active year.
class TA_Slowniki : public QWidget
{
    Q_OBJECT

public:
    TA_Slowniki(BudgetContext& context, QWidget* parent = nullptr);
    ~TA_Slowniki() override;

    // The main window's progress bar and label, which the loads report on.
    void setProgress(QProgressBar* bar, QLabel* label);

    // "" loads the groups; a group code loads that group's subgroups.
    void Laduj_Slowniki(const QString& param);
    // A click on the group list: opens the selected group (none: closes the right side).
    void Lista_slownik_LClick();
    bool rozwiniete() const { return rozwiniete_; }
    // The page is being shown by "Baza słownikowa" (from the tree or the ribbon): while no group is
    // open the groups leave 60 or 40 pixels of the page to the right side.
    void pokazany(bool fromTree);

    QTreeWidget* Lista_slownik_L() const;
    QTreeWidget* Lista_slownik_P() const;
    QLabel* Panel_naglowek() const;
    QLabel* StatusBar_slowniki() const;
    QMenu* menu() const { return menu_; }
    // Opens the pop-up menu as over one of the two lists (the subgroup list shows "Szczegóły...").
    void pokazMenu(QTreeWidget* list, const QPoint& globalPos);

    // The pop-up commands, on the list the menu was opened on.
    void DrukujClick(QTreeWidget* list);
    void OdswiezClick(QTreeWidget* list);
    void SzczegolyClick();

Q_SIGNALS:
    void pulpit(); // " Pulpit "

private:
    // rest: what the right side keeps while no group is open.
    void ustawSzerokosc(bool opened, int rest = 30);

    Ui::TA_Slowniki* ui;
    BudgetContext& ctx;
    QProgressBar* pasek_ = nullptr;
    QLabel* et_progress_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* szczegoly_ = nullptr;
    QAction* separator_ = nullptr;
    QTreeWidget* menuList_ = nullptr;
    int grupa_ = -1; // the group opened on the right
    bool rozwiniete_ = false;
};

} // namespace vorn::budget
