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
    void ustawSzerokosc(bool opened);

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
