#pragma once
#include "main/core/page.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace vorn::core {

class MainContext;
class Registry;
class TForm1;

// One option of the side column's list: the task it runs, its text and its icon.
struct OpcjaMenu
{
    int zadanie = 0;
    QString tekst;
    int ikona = 0;
};
// The options of a category: 0 members, 1 actions, 2 equipment, 3 other, 4 competitions, 6 all
// options; any other number has none.
QList<OpcjaMenu> opcjeMenu(int kategoria);

// The main window's side column, its option lists and the dispatcher of their task numbers.
//
// What the tasks reach through the registry, under these names:
//  - openers (MainContext&, owner): ZarzadClick, JednostkaOSP1Click, czas_pracyClick, Ustawienia1Click,
//    rap_miesClick, StatystykiClick, terminarzClick, PowiadomieniaClick, ZdalnapomocTeamViewer1Click,
//    KanayRSS1Click, ZestawienieClick, Statystykiglobalne2Click, BudzetClick, Odwieprzypomnienia1Click;
//  - routines: "Zaladuj_czlonkow" void(QProgressBar*, bool showProgress) (all of the unit's members
//    by surname), "Zaladuj_Akcje" void(MainContext&, QProgressBar*) (the actions by the page's
//    filters), "Zaladuj_sprzet"
//    void(MainContext&, int kind), "odswiez_zawodyClick" and "Odswiez_szablonClick" void(MainContext&),
//    "Web_about_blank" void();
//  - the pages' lists by objectName: lista_czlonek, Lista_sprzet, Lista_akcji, Lista_szablony,
//    Lista_zawody.
// A task number registered in the registry runs instead of the table's entry. A page not built yet
// is not shown.
class Nawigacja : public QObject
{
    Q_OBJECT

public:
    explicit Nawigacja(TForm1& form);

    void Zaladuj_Liste_menu(int kategoria);
    void p1Click();
    void p2Click();
    void p3Click();
    void p4Click();
    void P5Click();
    void Panel_wszClick();
    void lista_menuClick();
    void Wykonaj_zadanie(int zadanie);
    void Cofnij_Pulpit1Click();
    // The column back to its logo: no option list, "Menu opcji", the six buttons grey.
    void zamknijListe();

    // What a side button shows: its caption's colour and whether it is the chosen one (silver).
    QColor kolorPodpisu(const QString& button) const;
    bool wybrany(const QString& button) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Wyglad
    {
        bool wybrany = false;
        bool podswietlony = false;
    };
    QPushButton* button(const char* name) const;
    void wybierz(QPushButton* chosen, int kategoria);
    void maluj(QPushButton* b);
    void hover(std::initializer_list<const char*> white, QPushButton* aqua = nullptr);
    bool zbudowana(int strona) const;
    int wiersze(int strona, const char* lista) const;
    void pokazStrone(int strona);

    void czlonkowie();
    void akcje(bool zawsze);
    void sprzet(int typ);
    void zawody(const QString& miejsce);
    void szablony();

    TForm1& form_;
    MainContext& ctx_;
    QTreeWidget* lista_menu_ = nullptr;
    QHash<QPushButton*, Wyglad> wyglad_;
};

} // namespace vorn::core
