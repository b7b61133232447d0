#pragma once
#include "budget/plans/lista.h"
#include "budget/plans/lista_widok.h"
#include "ui_A_Lista.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <QWidget>

class QMenu;

namespace vorn::budget {

class BudgetContext;
class TForm1;

// Page 2 of the main window: the plan lines of the active year with how far each is spent, grouped
// by budget group, with the search panel, the letter column and the list's commands.
class TA_Lista : public QWidget, public Ui::TA_Lista
{
    Q_OBJECT

public:
    explicit TA_Lista(BudgetContext& context, QWidget* parent = nullptr);

    // "" all lines of the year, "FILTR" the search panel's filter, "FILTR_" + a letter.
    void Odswiez_Liste_budzetowa(const QString& param);

    // Commands.
    void ListaBudzetowaClick(); // ribbon and tree "Lista budżetowa"
    void OdswiezClick();        // toolbar "Odśwież", F5
    void OdswiezMenuClick();    // "Odśwież [F5]" of the pop-up
    void SzukajClick();         // ribbon and tree "Szukaj...", Ctrl+S
    void Szukaj_toolClick();    // opens or closes the search panel
    void InfoClick();           // "Info o kolorystyce"
    void ZamknijPanelClick();   // "Zamknij" of either page of the panel
    void Lista_alfabetClick();
    void NowaClick();
    void SzczegolyClick();
    void EksportujClick();
    void edt_tool_szukajEnter();
    void ZwinClick();
    void Bez_grupClick();
    void cmb_szukajChange();
    void SzukajPanelClick(); // runs the search panel's search
    void kolumnaClick(int column);

    bool panelOtwarty() const { return !Panel_szukaj->isHidden(); }
    QMenu* menu() const { return menu_; }
    // Whether group headers are shown.
    bool grupowanie() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1* form() const;
    void laduj(const QString& param);
    // "code - description" of the selected row's group, "" without a selected row.
    QString grupaWiersza() const;
    void pokazStrone();
    bool bezRoku(const QString& text);
    // Headers, descriptions and footers of the groups on the rows that open and close them.
    void oznaczGrupy(const QList<QTreeWidgetItem*>& rows) const;
    void ulozGrupy();
    void zwinGrupe(int grupa, bool zwin);
    void przeliczStatus();
    void zamknijPanel();

    BudgetContext& ctx;
    QMenu* menu_ = nullptr;
    QHash<int, QString> stopki_;    // footer per group code of the last load
    QHash<int, QString> podtytuly_; // description per group code
    QSet<int> zwiniete_;            // collapsed groups
    bool laduje_ = false;
    std::optional<QString> oczekuje_; // a load asked for while one ran
};

} // namespace vorn::budget
