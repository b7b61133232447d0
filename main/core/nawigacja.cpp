/*
 * Drives the main window's side menu: category buttons fill an option list, and a chosen option
 * becomes a numbered task that opens a window or shows a page. A button click marks the button,
 * lists its options and usually brings up a page; a click or Return in the list sends the row's
 * number to the form's Wykonaj_zadanie. Pages and loaders are reached through the registry, so a
 * page that is not built is skipped. The look of each button is kept in wyglad_, which has to be
 * changed before maluj repaints from it. The constructor needs the form's widgets to exist
 * already.
 */
#include "main/core/nawigacja.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/registry.h"
#include "platform/ui/guarded.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace vorn::core {
namespace {

const char* const allButtons[] = {"p1", "p2", "p3", "P5", "p4", "Panel_wsz"};
// Object names of the search fields that going back to the desktop clears; a field that is not
// found is passed over.
const char* const searchEdits[] = {"znajdz_sprzet", "znajdz_czlonek", "znajdz_akcje", "znajdz_zawody"};

// The tasks that open a window, by the handler that opens it.
const std::pair<int, const Opener*> windowTasks[] = {
    {2, &names::ZarzadClick},       {3, &names::JednostkaOSP1Click},          {6, &names::czas_pracyClick},
    {12, &names::Ustawienia1Click}, {17, &names::rap_miesClick},              {18, &names::StatystykiClick},
    {19, &names::terminarzClick},   {24, &names::PowiadomieniaClick},         {25, &names::ZdalnapomocTeamViewer1Click},
    {26, &names::KanayRSS1Click},   {27, &names::ZestawienieClick},           {30, &names::Statystykiglobalne2Click},
    {31, &names::BudzetClick},
};

// One menu row as static data: the task number that Wykonaj_zadanie understands, UTF-8 text and
// the icon number passed to icon().
struct Wpis
{
    int zadanie;
    const char* tekst;
    int ikona;
};

// The first number decides what happens, so it has to be one that Wykonaj_zadanie handles. Here 2
// is found in windowTasks and opens ZarzadClick, while 1 reaches the switch and calls
// czlonkowie().
const Wpis czlonkowieOpcje[] = {{1, "Lista członków", 13}, {2, "Zarząd", 9}, {3, "Jednostka OSP", 27}};
const Wpis akcjeOpcje[] = {{5, "Lista wyjazdów", 13}, {6, "Czas pracy", 15}};
const Wpis sprzetOpcje[] = {
    {8, "Lista - Samochody", 10}, {9, "Lista - Sprzęt", 11}, {10, "Lista - Inne", 3}, {11, "Wszystkie sprzęty", 13}};
const Wpis inneOpcje[] = {{12, "Ustawienia aplikacji", 14}, {16, "Szablony dokumentów", 52}, {17, "Raporty", 35},
                          {18, "Statystyki", 25},           {19, "Terminarz", 59},          {27, "Zestawienie roczne", 26},
                          {30, "Statystyki globalne", 84},  {24, "Wszystkie przypomnienia", 78},
                          {25, "Zdalna Pomoc", 71},         {26, "Kanał RSS", 79},           {31, "Budżet", 85},
                          {28, "Cofnij", 42}};
const Wpis zawodyOpcje[] = {{21, "Lista współzawodnictw", 13}};
const Wpis wszystkieOpcje[] = {
    {1, "Lista członków", 13},        {2, "Zarząd", 9},
    {3, "Jednostka OSP", 27},         {5, "Lista wyjazdów", 13},
    {6, "Czas pracy", 15},            {8, "Lista - Samochody", 10},
    {9, "Lista - Sprzęt", 11},        {10, "Lista - Inne", 23},
    {11, "Wszystkie sprzęty", 3},     {12, "Ustawienia aplikacji", 14},
    {16, "Szablony dokumentów", 52},  {17, "Raporty", 35},
    {18, "Statystyki", 25},           {19, "Terminarz", 59},
    {27, "Zestawienie roczne", 26},   {30, "Statystyki globalne", 84},
    {21, "Lista współzawodnictw", 13}, {24, "Wszystkie przypomnienia", 78},
    {25, "Zdalna Pomoc", 71},         {26, "Kanał RSS", 79},
    {31, "Budżet", 85},               {28, "Cofnij", 42}};

// The array length is deduced from the argument, so a table can grow without a count to maintain.
// The texts hold Polish letters and therefore go through fromUtf8.
template <std::size_t N> QList<OpcjaMenu> toList(const Wpis (&entries)[N])
{
    QList<OpcjaMenu> out;
    for (const Wpis& e : entries)
        out.append({e.zadanie, QString::fromUtf8(e.tekst), e.ikona});
    return out;
}

// Restores the cursor however the handler ends.
struct Hourglass
{
    // Qt stacks override cursors, so every set needs exactly one restore; nested hourglasses then
    // unwind correctly.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Categories 0 to 4 belong to the single buttons and 6 to the list of all options. Any other
// number, 5 included, gives an empty menu.
QList<OpcjaMenu> opcjeMenu(int kategoria)
{
    switch (kategoria) {
    case 0: return toList(czlonkowieOpcje);
    case 1: return toList(akcjeOpcje);
    case 2: return toList(sprzetOpcje);
    case 3: return toList(inneOpcje);
    case 4: return toList(zawodyOpcje);
    case 6: return toList(wszystkieOpcje);
    default: return {};
    }
}

Nawigacja::Nawigacja(TForm1& form) : QObject(&form), form_(form), ctx_(form.context())
{
    // The list and the six buttons below are used without a null check, so the form must have
    // created them under these exact object names.
    lista_menu_ = form.findChild<QTreeWidget*>(QStringLiteral("lista_menu"));
    lista_menu_->setMouseTracking(true);
    lista_menu_->viewport()->setCursor(Qt::PointingHandCursor);
    lista_menu_->setStyleSheet(QStringLiteral("QTreeWidget::item:hover { text-decoration: underline; color: navy; }"));
    connect(lista_menu_, &QTreeWidget::itemClicked, this, [this] { lista_menuClick(); });
    // Key presses arrive at the list itself but mouse events at its viewport, so both need the
    // filter.
    lista_menu_->installEventFilter(this);
    lista_menu_->viewport()->installEventFilter(this);

    const std::pair<const char*, void (Nawigacja::*)()> handlers[] = {
        {"p1", &Nawigacja::p1Click}, {"p2", &Nawigacja::p2Click}, {"p3", &Nawigacja::p3Click},
        {"P5", &Nawigacja::P5Click}, {"p4", &Nawigacja::p4Click}, {"Panel_wsz", &Nawigacja::Panel_wszClick}};
    for (const auto& [name, handler] : handlers) {
        QPushButton* b = button(name);
        // The entry has to exist for the button to take part: eventFilter looks it up with
        // contains, and wybierz and zamknijListe loop over the map.
        wyglad_.insert(b, Wyglad{});
        maluj(b);
        b->installEventFilter(this);
        // The init-capture copies the member pointer, since C++17 does not let a lambda capture a
        // structured binding directly.
        connect(b, &QPushButton::clicked, this, [this, handler = handler] { ui::guarded([&] { (this->*handler)(); }); });
    }
    // These surrounding areas only serve to take the highlight off the buttons. Mouse tracking
    // makes them report moves while no mouse button is pressed.
    for (const char* name : {"Panel_L", "Image_logo", "Panel4", "Panel3"})
        if (auto* w = form.findChild<QWidget*>(QString::fromLatin1(name))) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    if (QWidget* desktop = form.PC1()->widget(A_Pulpit)) {
        desktop->setMouseTracking(true);
        desktop->installEventFilter(this);
    }
}

QPushButton* Nawigacja::button(const char* name) const
{
    return form_.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The caption colour is read from the stored state and not from the widget. A name without a
// button, or a button without an entry, counts as not highlighted and gives white.
QColor Nawigacja::kolorPodpisu(const QString& name) const
{
    const auto it = wyglad_.constFind(form_.findChild<QPushButton*>(name));
    return it != wyglad_.constEnd() && it->podswietlony ? QColor(Qt::cyan) : QColor(Qt::white);
}

bool Nawigacja::wybrany(const QString& name) const
{
    return wyglad_.value(form_.findChild<QPushButton*>(name)).wybrany;
}

// Builds the whole style from the two flags, which are independent: a selected button under the
// pointer is silver with aqua text, and once the pointer leaves it is silver with white text.
void Nawigacja::maluj(QPushButton* b)
{
    const Wyglad w = wyglad_.value(b);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; padding: 2px 6px; color: %2; font-weight: bold; text-align: left; }")
                         .arg(w.wybrany ? QStringLiteral("silver") : QStringLiteral("gray"),
                              w.podswietlony ? QStringLiteral("aqua") : QStringLiteral("white")));
}

// Takes the highlight from the listed buttons and gives it to aqua, if there is one. Moving from
// p1 to p2 turns p1 white and p2 aqua; a button missing from the list keeps its colour.
void Nawigacja::hover(std::initializer_list<const char*> white, QPushButton* aqua)
{
    for (const char* name : white) {
        QPushButton* b = button(name);
        // Mouse moves come in quick succession, so only a button whose state really changes gets a
        // new style sheet. Skipping aqua lets callers list it among the others.
        if (b == aqua || !wyglad_.value(b).podswietlony)
            continue;
        wyglad_[b].podswietlony = false;
        maluj(b);
    }
    if (aqua && !wyglad_.value(aqua).podswietlony) {
        wyglad_[aqua].podswietlony = true;
        maluj(aqua);
    }
}

// Column 0 carries the task number as text, and lista_menuClick reads it back from there;
// reordering the columns would break the dispatch.
void Nawigacja::Zaladuj_Liste_menu(int kategoria)
{
    lista_menu_->clear();
    for (const OpcjaMenu& o : opcjeMenu(kategoria)) {
        auto* item = new QTreeWidgetItem(lista_menu_);
        item->setText(0, QString::number(o.zadanie));
        item->setText(1, o.tekst);
        item->setIcon(1, icon(o.ikona));
    }
}

// Marks one category as chosen and shows its options in place of the logo. It does not change the
// page; that is left to the click handlers.
void Nawigacja::wybierz(QPushButton* chosen, int kategoria)
{
    form_.findChild<QLabel*>(QStringLiteral("Panel3"))->setText(chosen->text());
    form_.findChild<QWidget*>(QStringLiteral("Image_logo"))->hide();
    button("Panel_wsz")->setText(QStringLiteral("Pokaż wszystkie opcje"));
    Zaladuj_Liste_menu(kategoria);
    for (auto it = wyglad_.begin(); it != wyglad_.end(); ++it) {
        // Comparing every key with the chosen button also clears the previous choice, so one
        // button at most stays selected.
        it->wybrany = it.key() == chosen;
        maluj(it.key());
    }
    lista_menu_->show();
}

// The reverse of wybierz: the logo returns and no button stays selected. The rows stay in the
// hidden list until the next category replaces them, and the current page does not change.
void Nawigacja::zamknijListe()
{
    lista_menu_->hide();
    form_.findChild<QWidget*>(QStringLiteral("Image_logo"))->show();
    form_.findChild<QLabel*>(QStringLiteral("Panel3"))->setText(QStringLiteral("Menu opcji"));
    for (auto it = wyglad_.begin(); it != wyglad_.end(); ++it) {
        it->wybrany = false;
        maluj(it.key());
    }
}

// The page methods ask this first and return without a message when the registry has no such page.
bool Nawigacja::zbudowana(int strona) const { return bool(registry().page(strona)); }

// A missing page or list counts as 0 rows, the same as an empty list, so callers may use the
// result both to decide on loading and to show a count.
int Nawigacja::wiersze(int strona, const char* lista) const
{
    QWidget* page = form_.PC1()->widget(strona);
    auto* list = page ? page->findChild<QTreeWidget*>(QString::fromLatin1(lista)) : nullptr;
    return list ? list->topLevelItemCount() : 0;
}

void Nawigacja::pokazStrone(int strona) { form_.PC1()->setCurrentIndex(strona); }

void Nawigacja::czlonkowie()
{
    if (!zbudowana(A_czlonek))
        return;
    // The rows are loaded on the first visit and reused later; a list that is really empty is
    // queried again on each visit.
    if (wiersze(A_czlonek, "lista_czlonek") == 0)
        registry().call(names::Zaladuj_czlonkow, form_.Progress(), true);
    pokazStrone(A_czlonek);
    form_.setStatusPanel(1, QStringLiteral("Jesteś w: Lista członków OSP"));
    // The count is taken after the load, otherwise the first visit would report 0.
    form_.setStatusPanel(2, QStringLiteral("Zapisanych Członków: ") + QString::number(wiersze(A_czlonek, "lista_czlonek")));
}

// With zawsze, as task 5 calls it, the list is reloaded even when it has rows and the first status
// panel is left alone. Without it, as p2Click calls it, only an empty list is loaded and the panel
// names the place.
void Nawigacja::akcje(bool zawsze)
{
    if (!zbudowana(A_Akcje))
        return;
    if (zawsze || wiersze(A_Akcje, "Lista_akcji") == 0)
        registry().call(names::Zaladuj_Akcje, ctx_, form_.Progress());
    if (!zawsze)
        form_.setStatusPanel(1, QStringLiteral("Jesteś w Akcjach-wyjazdach"));
    form_.setStatusPanel(2, QStringLiteral("Wszystkich akcji: ") + QString::number(wiersze(A_Akcje, "Lista_akcji")));
    pokazStrone(A_Akcje);
}

void Nawigacja::sprzet(int typ)
{
    if (!zbudowana(A_Sprzet))
        return;
    // Loaded anew on every call, because the same list shows a different selection for each typ:
    // tasks 8, 9, 10 and 11 pass 0, 1, 2 and 3.
    registry().call(names::Zaladuj_sprzet, ctx_, typ);
    pokazStrone(A_Sprzet);
}

// Two routes lead here with different texts for the first status panel, so the caller supplies it.
// The second panel is not touched; P5Click fills it in itself.
void Nawigacja::zawody(const QString& miejsce)
{
    if (!zbudowana(A_Zawody))
        return;
    if (wiersze(A_Zawody, "Lista_zawody") == 0)
        registry().call(names::odswiez_zawodyClick, ctx_);
    form_.setStatusPanel(1, miejsce);
    pokazStrone(A_Zawody);
}

void Nawigacja::szablony()
{
    if (!zbudowana(A_Szablony))
        return;
    if (wiersze(A_Szablony, "Lista_szablony") == 0)
        registry().call(names::Odswiez_szablonClick, ctx_);
    pokazStrone(A_Szablony);
    form_.setStatusPanel(1, QStringLiteral("Jesteś w: Szablony"));
    form_.setStatusPanel(2, QStringLiteral("Zapisanych dokumentów - szablonów: ") +
                                QString::number(wiersze(A_Szablony, "Lista_szablony")));
}

void Nawigacja::p1Click()
{
    // Without a connection the click has no effect at all: the button is not even marked. The
    // other category buttons follow the same rule.
    if (!ctx_.czy_polaczono)
        return;
    Hourglass wait;
    wybierz(button("p1"), 0);
    // The same as the members option, whoever serves it.
    Wykonaj_zadanie(1);
}

void Nawigacja::p2Click()
{
    // The actions button loads without the hourglass.
    if (!ctx_.czy_polaczono)
        return;
    wybierz(button("p2"), 1);
    akcje(false);
}

void Nawigacja::p3Click()
{
    if (!ctx_.czy_polaczono)
        return;
    Hourglass wait;
    // The menu is switched before the page is checked, so the equipment options appear even when
    // the page is not built.
    wybierz(button("p3"), 2);
    if (!zbudowana(A_Sprzet))
        return;
    // Type 3 is what the "Wszystkie sprzęty" option loads. It is requested only for an empty list,
    // so rows left by an earlier option, such as task 8 with type 0, are shown again as they are.
    if (wiersze(A_Sprzet, "Lista_sprzet") == 0)
        registry().call(names::Zaladuj_sprzet, ctx_, 3);
    pokazStrone(A_Sprzet);
    form_.setStatusPanel(2, QStringLiteral("Sprzętów: ") + QString::number(wiersze(A_Sprzet, "Lista_sprzet")));
    form_.setStatusPanel(1, QStringLiteral("Jesteś w: Lista Sprzętów"));
}

void Nawigacja::p4Click()
{
    if (!ctx_.czy_polaczono)
        return;
    Hourglass wait;
    // This category has no page of its own, so the desktop is shown behind its options.
    if (form_.PC1()->currentIndex() != A_Pulpit)
        pokazStrone(A_Pulpit);
    wybierz(button("p4"), 3);
    form_.setStatusPanel(2, QString());
    form_.setStatusPanel(1, QStringLiteral("Jesteś w: Inne opcje"));
}

void Nawigacja::P5Click()
{
    if (!ctx_.czy_polaczono)
        return;
    Hourglass wait;
    wybierz(button("P5"), 4);
    zawody(QStringLiteral("Jesteś w: Lista współzawodnictw"));
    // zawody() returns silently when the page is missing; testing again keeps a count of 0 from
    // being shown for a page that is not there.
    if (zbudowana(A_Zawody))
        form_.setStatusPanel(2, QStringLiteral("Wszystkich współzawodnictw: ") +
                                    QString::number(wiersze(A_Zawody, "Lista_zawody")));
}

void Nawigacja::Panel_wszClick()
{
    if (!ctx_.czy_polaczono)
        return;
    Hourglass wait;
    QPushButton* all = button("Panel_wsz");
    // Goes through much the same steps as wybierz, but leaves the button's own caption alone and
    // takes category 6, the list of all options.
    form_.findChild<QLabel*>(QStringLiteral("Panel3"))->setText(all->text());
    for (auto it = wyglad_.begin(); it != wyglad_.end(); ++it) {
        it->wybrany = it.key() == all;
        maluj(it.key());
    }
    form_.setStatusPanel(1, QStringLiteral("Jesteś w: Wszystkie opcje"));
    if (form_.PC1()->currentIndex() != A_Pulpit)
        pokazStrone(A_Pulpit);
    form_.findChild<QWidget*>(QStringLiteral("Image_logo"))->hide();
    Zaladuj_Liste_menu(6);
    lista_menu_->show();
}

void Nawigacja::lista_menuClick()
{
    // Called for a mouse click and for Return alike. In Qt the current item need not be selected,
    // for instance when the list has just received focus, so both are required before a task runs.
    QTreeWidgetItem* item = lista_menu_->currentItem();
    if (!item || !item->isSelected())
        return;
    form_.Wykonaj_zadanie(item->text(0).toInt());
}

// Looks for the task in three places, and the first that knows it wins: the registry's own tasks,
// the window table, then the pages below. If the registry does not take them, 12 opens
// Ustawienia1Click and 8 shows the equipment page with type 0. An unknown number does nothing.
void Nawigacja::Wykonaj_zadanie(int zadanie)
{
    // A task served by the registry ends here, so it takes precedence over an entry with the same
    // number below.
    if (registry().runTask(zadanie, ctx_, &form_))
        return;
    for (const auto& [number, opener] : windowTasks)
        if (number == zadanie) {
            registry().open(*opener, ctx_, &form_);
            return;
        }
    switch (zadanie) {
    case 1: czlonkowie(); break;
    case 5: akcje(true); break;
    case 8: sprzet(0); break;
    case 9: sprzet(1); break;
    case 10: sprzet(2); break;
    case 11: sprzet(3); break;
    case 16: szablony(); break;
    case 21: zawody(QStringLiteral("Jesteś w: Zawody - Współzawodnictwa")); break;
    case 28: zamknijListe(); break;
    default: break;
    }
}

void Nawigacja::Cofnij_Pulpit1Click()
{
    Hourglass wait;
    // The page index has to be read before pokazStrone changes it below, or the browser on the
    // news page would not be blanked.
    if (form_.PC1()->currentIndex() == A_RSS)
        registry().call(names::Web_about_blank);
    zamknijListe();
    // The reminders are refreshed only when the setting is not zero.
    if (ctx_.ust().Ust_Przypomnienia != 0)
        registry().open(names::Odwieprzypomnienia1Click, ctx_, &form_);
    if (auto* tools = form_.findChild<QToolBar*>(QStringLiteral("ToolBar1")))
        tools->setVisible(true);
    // An empty search edit shows its prompt.
    for (const char* name : searchEdits)
        if (auto* edit = form_.findChild<QLineEdit*>(QString::fromLatin1(name)))
            edit->clear();
    pokazStrone(A_Pulpit);
    form_.setStatusPanel(2, QString());
    form_.setStatusPanel(1, QStringLiteral("Jesteś w: PULPIT"));
}

// Handles Return in the menu and moves the highlight with the pointer. Only Return and Enter are
// consumed; every other event gives false and goes on to its widget, so clicks and hover effects
// keep working.
bool Nawigacja::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && watched == lista_menu_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lista_menuClick();
            return true;
        }
        return false;
    }
    if (type != QEvent::Enter && type != QEvent::MouseMove)
        return false;
    // The cast gives null for anything but a push button, and contains limits this branch to the
    // menu's own buttons.
    if (auto* b = qobject_cast<QPushButton*>(watched); b && wyglad_.contains(b)) {
        // Over the competitions button the all-options button keeps its colour.
        if (b == button("P5"))
            hover({"p1", "p2", "p3", "p4"}, b);
        else
            hover({"p1", "p2", "p3", "P5", "p4", "Panel_wsz"}, b);
        return false;
    }
    const QString name = watched->objectName();
    // The desktop is recognised by its pointer, fetched afresh from the page widget. No button is
    // passed to hover here, so the highlight is only taken away.
    if (watched == form_.PC1()->widget(A_Pulpit)) {
        hover({"p1", "p2", "p3", "P5", "p4", "Panel_wsz"});
    } else if (name == QLatin1String("Panel3")) {
        hover({"p1", "p2", "p3", "p4"});
    } else if (watched == lista_menu_ || watched == lista_menu_->viewport()) {
        hover({"p1", "p2", "p3", "p4", "Panel_wsz"});
        if (auto* header = form_.findChild<QWidget*>(QStringLiteral("Panel_przyp_nag"))) {
            QFont f = header->font();
            f.setBold(true);
            header->setFont(f);
        }
    } else if (name == QLatin1String("Panel_L") || name == QLatin1String("Image_logo") || name == QLatin1String("Panel4")) {
        hover({"p1", "p2", "p3", "p4", "Panel_wsz"});
    }
    return false;
}

} // namespace vorn::core
