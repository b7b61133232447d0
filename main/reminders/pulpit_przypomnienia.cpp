/*
 * Drives the reminder panel of the desktop page: the constructor finds the panel's widgets by name
 * and wires them, a search fills the list, and a click on a row opens what lies behind it.
 * Szukaj_przypomnien() turns each WierszPulpitu into an item whose narrow column 0 keeps the ids
 * or the note's date, and przypom_szczClick() later reads columns 0 and 1 back to choose the
 * window. Whether the panel is folded is kept nowhere but in its maximum height, which zwin() and
 * rozwin() set and rozwiniety() reads. The header label, the arrow button and the end of a search
 * all go through these.
 */
#include "main/reminders/pulpit_przypomnienia.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/listview.h"
#include "main/core/registry.h"
#include "main/reminders/Frm_przypomnienia.h"
#include "main/reminders/przypomnienia.h"
#include "platform/base/clock.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

namespace vorn::reminders {
namespace {

// A QPointer becomes null by itself when the panel object is destroyed along with its page, so
// desktopReminders() gives null then and callers have to test for it. A panel constructed later
// replaces the earlier one here.
QPointer<Pulpit_przypomnienia> attached_;

const QString ukryj = QStringLiteral("Ukryj przypomnienia");
const QString pokaz = QStringLiteral("Pokaż przypomnienia");

// Wraps a handler so that it runs inside ui::guarded. The returned lambda takes no arguments,
// which lets it be connected to signals that carry some, such as triggered(bool) or
// itemDoubleClicked.
template <class F> auto run(F f)
{
    return [f] { ui::guarded(f); };
}

} // namespace

Pulpit_przypomnienia* desktopReminders() { return attached_.data(); }

// The page is the QObject parent, so the panel lives exactly as long as the page and needs no
// owner. Four of the widgets are required and without them nothing is wired; Powiadomienia is
// optional and tested separately below.
Pulpit_przypomnienia::Pulpit_przypomnienia(core::MainContext& context, QWidget* page)
    : QObject(page), ctx_(context), page_(page)
{
    setObjectName(QStringLiteral("Przypomnienia_pulpitu"));
    attached_ = this;
    Panel_przypomnienia = page->findChild<QWidget*>(QStringLiteral("Panel_przypomnienia"));
    Panel_przyp_nag = page->findChild<QLabel*>(QStringLiteral("Panel_przyp_nag"));
    close_przypom = page->findChild<QToolButton*>(QStringLiteral("close_przypom"));
    Powiadomienia = page->findChild<QToolButton*>(QStringLiteral("Powiadomienia"));
    Lista_przypom = page->findChild<QTreeWidget*>(QStringLiteral("Lista_przypom"));
    if (!Panel_przypomnienia || !Panel_przyp_nag || !close_przypom || !Lista_przypom)
        return;

    Lista_przypom->setColumnCount(4);
    Lista_przypom->setHeaderLabels({QStringLiteral("IN"), QStringLiteral("Typ przypomnienia"),
                                    QStringLiteral("Treść"), QStringLiteral("UP")});
    // The id list travels in the caption but is not for the eye; the mark column is hidden.
    Lista_przypom->header()->setMinimumSectionSize(1);
    Lista_przypom->setColumnWidth(0, 1);
    // Fixed mode keeps the user from dragging the column wide and exposing the id text.
    Lista_przypom->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    Lista_przypom->setColumnWidth(1, 250);
    Lista_przypom->setColumnWidth(2, 350);
    Lista_przypom->setColumnHidden(3, true);
    QFont bold = Lista_przypom->font();
    bold.setBold(true);
    Lista_przypom->setFont(bold);
    Lista_przypom->setContextMenuPolicy(Qt::CustomContextMenu);
    Lista_przypom->setMouseTracking(true);
    // Both the list and its viewport are watched because Qt delivers key presses to the list,
    // which has the focus, but mouse events to the viewport inside it.
    Lista_przypom->installEventFilter(this);
    Lista_przypom->viewport()->setMouseTracking(true);
    Lista_przypom->viewport()->installEventFilter(this);
    listview::followSorting(Lista_przypom, ctx_.sort);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout()))
        layout->setStretchFactor(Panel_przypomnienia, 1);

    Panel_przyp_nag->setCursor(Qt::PointingHandCursor);
    Panel_przyp_nag->setMouseTracking(true);
    Panel_przyp_nag->installEventFilter(this);
    // The images beside the header are watched only to take its underline away: eventFilter()
    // handles no Leave event, so the underline goes when the mouse reaches another watched widget.
    for (const char* name : {"Image6", "Image7", "Image8", "Image9"})
        if (QWidget* image = page->findChild<QWidget*>(QString::fromLatin1(name))) {
            image->setMouseTracking(true);
            image->installEventFilter(this);
        }

    Menu_przypom = new QMenu(Lista_przypom);
    Menu_przypom->setObjectName(QStringLiteral("Menu_przypom"));
    // This entry has to stay first in the menu, since Menu_przypomPopup() enables or disables it
    // by its position.
    QAction* szczegoly = Menu_przypom->addAction(QStringLiteral("Pokaż szczegóły"));
    szczegoly->setObjectName(QStringLiteral("przypom_szcz"));
    Menu_przypom->addSeparator();
    QAction* wszystkie = Menu_przypom->addAction(QStringLiteral("Wszystkie przypomnienia"));
    wszystkie->setObjectName(QStringLiteral("Wszystkieprzypomnienia1"));
    Menu_przypom->addSeparator();
    QAction* odswiez = Menu_przypom->addAction(QStringLiteral("Odśwież przypomnienia"));
    odswiez->setObjectName(QStringLiteral("Odwieprzypomnienia1"));

    const auto wszystkiePrzypomnienia = [this] {
        ui::guarded([this] { core::registry().open(core::names::PowiadomieniaClick, ctx_, page_->window()); });
    };
    connect(szczegoly, &QAction::triggered, this, run([this] { przypom_szczClick(); }));
    connect(wszystkie, &QAction::triggered, this, wszystkiePrzypomnienia);
    connect(odswiez, &QAction::triggered, this, run([this] { Odwieprzypomnienia1Click(); }));
    connect(Lista_przypom, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The state of the details entry is worked out just before the menu shows, so it matches
        // the row selected at that moment.
        Menu_przypomPopup();
        Menu_przypom->popup(Lista_przypom->viewport()->mapToGlobal(at));
    });
    connect(Lista_przypom, &QTreeWidget::itemDoubleClicked, this, run([this] { przypom_szczClick(); }));
    connect(close_przypom, &QToolButton::clicked, this, run([this] { close_przypomClick(); }));
    if (Powiadomienia) {
        Powiadomienia->setText(QStringLiteral("Wszystkie"));
        Powiadomienia->setToolTip(QStringLiteral("Pokaż wszystkie przypomnienia"));
        connect(Powiadomienia, &QToolButton::clicked, this, wszystkiePrzypomnienia);
    }
}

bool Pulpit_przypomnienia::rozwiniety() const
{
    // QWIDGETSIZE_MAX is Qt's value for "no limit". It is also a widget's default, so a panel that
    // was never given a limit counts as unfolded.
    return Panel_przypomnienia && Panel_przypomnienia->maximumHeight() == QWIDGETSIZE_MAX;
}

void Pulpit_przypomnienia::zwin()
{
    // The header's own line, at least the 19 pixels of the bar.
    Panel_przypomnienia->setMaximumHeight(qMax(19, Panel_przyp_nag->sizeHint().height()));
    Lista_przypom->hide();
    // Arrow and tip describe what the next click will do, not the present state. The header's own
    // tip is not set here; callers copy it from the button afterwards.
    close_przypom->setText(QStringLiteral("/\\"));
    close_przypom->setToolTip(pokaz);
}

void Pulpit_przypomnienia::rozwin()
{
    Panel_przypomnienia->setMaximumHeight(QWIDGETSIZE_MAX);
    Lista_przypom->show();
    close_przypom->setText(QStringLiteral("\\/"));
    close_przypom->setToolTip(ukryj);
}

void Pulpit_przypomnienia::Szukaj_przypomnien()
{
    // Switched off is the user's choice: the panel keeps its off look whoever asks for a search.
    if (!Lista_przypom || ctx_.ust().Ust_Przypomnienia == 0)
        return;
    ui::WaitCursor wait;
    Lista_przypom->setUpdatesEnabled(false);
    Lista_przypom->clear();
    // Declared before zamkniecie, which refers to it: locals die in reverse order, so the rows
    // still exist when that destructor reads them, and the wait cursor, declared first, lasts
    // until the list is filled.
    QList<WierszPulpitu> wiersze;
    // The closing part runs however the search ends: the rows found so far are shown and counted.
    struct Zamkniecie
    {
        Pulpit_przypomnienia& p;
        QList<WierszPulpitu>& wiersze;
        ~Zamkniecie()
        {
            for (const WierszPulpitu& w : wiersze) {
                auto* item = new QTreeWidgetItem(p.Lista_przypom);
                item->setText(0, w.in);
                item->setText(1, w.tytul);
                item->setIcon(1, core::icon(w.ikona));
                item->setText(2, w.tresc);
                // The hidden column holds the mark as text, and the same flag colours all four
                // columns red or black.
                item->setText(3, w.up ? QStringLiteral("TAK") : QStringLiteral("NIE"));
                for (int c = 0; c < 4; ++c)
                    item->setForeground(c, w.up ? QColor(Qt::red) : QColor(Qt::black));
            }
            p.Lista_przypom->setUpdatesEnabled(true);
            const QString licznik = QStringLiteral("Przypomnień: ") + QString::number(wiersze.size());
            p.Panel_przyp_nag->setText(licznik);
            // The count goes to the status bar only when the page sits in the main window; in
            // another window the cast gives null and just the header shows it.
            if (auto* form = qobject_cast<core::TForm1*>(p.page_->window()))
                form->setStatusPanel(2, licznik);
            // The result decides the fold, whatever it was before: no rows give "Przypomnień: 0"
            // and a folded panel, while one row or more unfolds it even if the user had folded it.
            wiersze.isEmpty() ? p.zwin() : p.rozwin();
            // Has to follow the folding, which is what changes the button's tip.
            p.Panel_przyp_nag->setToolTip(p.close_przypom->toolTip());
        }
    } zamkniecie{*this, wiersze};
    // Runs last, with the closing object already in place. An exception from here first passes
    // through that destructor and then goes on to the caller.
    szukajPrzypomnien(ctx_.Polacz_mysql(), ctx_.NIP_ID(), ctx_.ust().Ust_Ile_dni, clock::today(), wiersze);
}

bool Pulpit_przypomnienia::zapytajOUstawienia()
{
    const auto answer = ui::messageBox(
        page_->window(), QStringLiteral("Ustaw przypomnienia..."),
        QStringLiteral("Nie masz ustawionej funkcji Przypominania o zdarzeniach\r\nAby mieć możliwość używania "
                       "Przypomnień, należy w ustawieniach włączyć opcję Przypomnienia\r\nCzy otworzyć okno "
                       "ustawień?"),
        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    core::registry().open(core::names::Ustawienia_przypomnienia, ctx_, page_->window());
    return true;
}

// Needs a connection and a chosen unit. With the function switched off it asks about the settings,
// where Szukaj_przypomnien() would return without a word.
void Pulpit_przypomnienia::Odwieprzypomnienia1Click()
{
    if (!ctx_.czy_polaczono || ctx_.NIP_ID().isEmpty())
        return;
    if (ctx_.ust().Ust_Przypomnienia != 0)
        Szukaj_przypomnien();
    else
        zapytajOUstawienia();
}

void Pulpit_przypomnienia::close_przypomClick()
{
    if (!Lista_przypom)
        return;
    // Folding is allowed whatever the settings say, but unfolding needs the function switched on;
    // otherwise the question appears and the panel stays folded. Unfolding runs no search, it
    // shows the rows already in the list.
    if (rozwiniety())
        zwin();
    else if (ctx_.ust().Ust_Przypomnienia == 0)
        zapytajOUstawienia();
    else
        rozwin();
    Panel_przyp_nag->setToolTip(close_przypom->toolTip());
}

void Pulpit_przypomnienia::Menu_przypomPopup()
{
    if (Menu_przypom)
        Menu_przypom->actions().first()->setEnabled(Lista_przypom->currentItem() &&
                                                     Lista_przypom->currentItem()->isSelected());
}

void Pulpit_przypomnienia::przypom_szczClick()
{
    QTreeWidgetItem* item = Lista_przypom ? Lista_przypom->currentItem() : nullptr;
    // An item can be current without being selected, for instance after the selection was cleared,
    // and then there is nothing to open.
    if (!item || !item->isSelected())
        return;
    QWidget* owner = page_->window();
    // Notes have no kind code, so they are told apart by their title, ignoring case. Column 0
    // holds the note's date in that case and is handed over in place of an id list.
    if (item->text(1).toLower() == tytulNotatek.toLower()) {
        core::registry().call(core::names::TF_Nowa_notatka,
                                                                                  ctx_, owner, item->text(0));
        return;
    }
    TF_przypomnienia okno(ctx_, owner);
    // The global points to a window on the stack, so it is reset once the modal run is over.
    F_przypomnienia = &okno;
    okno.klauzula = item->text(0);
    // The kind travels as text: a row of the OC kind gives "4".
    okno.typ = QString::number(kodTytulu(item->text(1)));
    ui::runModal(&okno);
    F_przypomnienia = nullptr;
}

void Pulpit_przypomnienia::podkresl(bool on)
{
    QFont f = Panel_przyp_nag->font();
    // Mouse moves arrive in quick succession; the font is set only when the underline really
    // changes.
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    Panel_przyp_nag->setFont(f);
}

bool Pulpit_przypomnienia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel_przyp_nag) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            podkresl(true);
        else if (event->type() == QEvent::MouseButtonRelease)
            ui::guarded([this] { close_przypomClick(); });
    } else if (watched == Lista_przypom || watched == Lista_przypom->viewport()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded([this] { przypom_szczClick(); });
                // The key is consumed, so the tree does not act on it as well. Other keys go on to
                // it as usual.
                return true;
            }
        }
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            podkresl(false);
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        podkresl(false);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vorn::reminders
