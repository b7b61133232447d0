/*
 * Shows a unit's reminders in a modal dialog: examinations, permissions, equipment checks,
 * insurance and calendar notes. Opening it starts a short timer, whose handler loads the entries
 * into `badania` and fills the list from them. A click in the tree filters that loaded data
 * without asking the database again, while a double click or Enter opens the entry's own card and
 * then loads anew. `loading_` is held from the start of the timer until the load ends or the
 * dialog closes first.
 */
#include "main/reminders/Frm_Wsz_powiadomeinia.h"
#include "main/core/names.h"

#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/registry.h"
#include "platform/base/clock.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>

namespace vorn::reminders {

// Points at the dialog that PowiadomieniaClick keeps on its stack, set just before the modal loop
// and null again after it.
TF_Wsz_powiadomeinia* F_Wsz_powiadomeinia = nullptr;

namespace {

// Wraps a handler so that it runs inside ui::guarded. The handler is captured by value because the
// connection outlives this call; the signal's arguments are dropped, as the result takes none.
template <class F> auto run(F f)
{
    return [f] { ui::guarded(f); };
}

// The tree's nodes under "Pokaż", with their icons and the kind each shows (-1 all).
struct Wezel
{
    const char* tekst;
    int ikona;
    int kod;
};
// "Wszystkie" has to stay last: wezelWszystkie finds it as the root's last child. The codes are
// compared with Wpis::typ when the list is filtered.
const Wezel wezly[] = {{"Badania lekarskie", 48, Lekarskie},
                       {"Badania psychologiczne", 47, Psychologiczne},
                       {"Uprawnienia ds pojazdów sp.", 10, Uprawnienia},
                       {"Przegląd sprzętu", 3, Przeglad},
                       {"Ubezpieczenie OC", 3, OC},
                       {"Terminarz - Kalendarium", 59, Notatka},
                       {"Wszystkie", 7, -1}};

} // namespace

// Finishes what setupUi creates: the tree of kinds, column widths, the status label, the context
// menu and the load timer. Nothing is loaded here; that begins with the first show event.
TF_Wsz_powiadomeinia::TF_Wsz_powiadomeinia(core::MainContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont big = et_czekaj->font();
    big.setPixelSize(19);
    et_czekaj->setFont(big);
    A_Pocz->setAutoFillBackground(true);
    A_Pocz->setStyleSheet(QStringLiteral("background: white;"));
    Panel_nag->setStyleSheet(QStringLiteral("background-color: gray; color: white; font-weight: bold;"));
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label2->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));

    auto* root = new QTreeWidgetItem(drzewo, {QStringLiteral("Pokaż")});
    for (const Wezel& w : wezly) {
        auto* node = new QTreeWidgetItem(root, {QString::fromUtf8(w.tekst)});
        node->setIcon(0, core::icon(w.ikona));
        node->setData(0, Qt::UserRole, w.kod);
    }
    // The root carries -1 as well, so a click on "Pokaż" shows the same as "Wszystkie".
    root->setData(0, Qt::UserRole, -1);
    root->setExpanded(true);
    drzewo->setIndentation(12);
    connect(drzewo, &QTreeWidget::itemClicked, this, run([this] { drzewoClick(); }));

    // Starting widths; columns 2 and 4 may grow below. Column 1 holds the kind's code for
    // ListaDblClick and is kept one pixel wide.
    int widths[] = {33, 1, 230, 200, 80, 90};
    // Passed entries are bold: the kinds' texts and the dates keep their whole width in that font.
    QFont bold = Lista->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // Room around the text: the style's margin plus one pixel on both sides, and four more. A
    // style margin of 2 gives 2 * (2 + 1) + 4 = 10.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Lista) + 1) + 4;
    QStringList kinds{tytulNotatek};
    for (const Rodzaj& r : rodzaje())
        kinds << QString::fromUtf8(r.tekstWszystkich);
    for (const QString& kind : kinds)
        widths[2] = qMax(widths[2], fm.horizontalAdvance(kind) + margin);
    widths[4] = qMax(widths[4], fm.horizontalAdvance(QStringLiteral("0000-00-00")) + margin);
    // Must come before the widths are set, since the header would otherwise hold column 1 at the
    // style's larger minimum.
    Lista->header()->setMinimumSectionSize(1);
    for (int c = 0; c < 6; ++c)
        Lista->setColumnWidth(c, widths[c]);
    Lista->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    // The name column takes the space left over, so stretching the last section is switched off.
    Lista->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    Lista->header()->setStretchLastSection(false);
    Lista->headerItem()->setTextAlignment(4, Qt::AlignCenter);
    Lista->headerItem()->setTextAlignment(5, Qt::AlignCenter);
    ui::showGridLines(Lista);
    Lista->installEventFilter(this);
    listview::followSorting(Lista, sort_);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, run([this] { ListaDblClick(); }));

    et_wpisow = new QLabel(QStringLiteral("Wpisów: [0]"), StatusBar1);
    et_wpisow->setObjectName(QStringLiteral("et_wpisow"));
    et_wpisow->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(et_wpisow, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* edytuj = PopupMenu1->addAction(QStringLiteral("Edytuj... [Enter]"));
    edytuj->setObjectName(QStringLiteral("Edytuj1"));
    PopupMenu1->addSeparator();
    QAction* odswiez = PopupMenu1->addAction(QStringLiteral("Odśwież wszystko"));
    odswiez->setObjectName(QStringLiteral("Odwiewszystko1"));
    connect(edytuj, &QAction::triggered, this, run([this] { ListaDblClick(); }));
    connect(odswiez, &QAction::triggered, this, run([this] { Odwiewszystko1Click(); }));
    // The position comes in the viewport's coordinates, hence the mapping through the viewport and
    // not through Lista.
    connect(Lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Lista->viewport()->mapToGlobal(at)); });

    PC1->setCurrentWidget(A_Pocz);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One shot per start. The 300 ms leave the event loop time to paint the waiting page before
    // the load occupies the thread.
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    // Not wrapped in run: Timer1Timer guards the load itself, so that its closing steps follow
    // even when the load fails.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TF_Wsz_powiadomeinia::~TF_Wsz_powiadomeinia()
{
    badania.clear();
}

// Show events can come again, for instance after minimising; `shown_` lets just the first one
// start a load.
void TF_Wsz_powiadomeinia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormActivate();
}

// Also called after a card closes. A `loading_` already held is kept, and starting a running timer
// restarts it, so two calls in quick succession lead to one load.
void TF_Wsz_powiadomeinia::FormActivate()
{
    if (!loading_)
        loading_.emplace();
    Timer1->start();
}

// Empties `badania` first because the load appends to it. The steps after the guarded load switch
// from the waiting page to the list and release `loading_`, whether or not it succeeded.
void TF_Wsz_powiadomeinia::Timer1Timer()
{
    badania.clear();
    ui::guarded([this] { Laduj_przypomnienia(); });
    PC1->setCurrentWidget(A_Wynik);
    drzewo->setFocus();
    // Selecting the node from code emits no itemClicked, so the list just filled is not filtered a
    // second time.
    drzewo->setCurrentItem(wezelWszystkie());
    loading_.reset();
}

QTreeWidgetItem* TF_Wsz_powiadomeinia::wezelWszystkie() const
{
    QTreeWidgetItem* root = drzewo->topLevelItem(0);
    return root->child(root->childCount() - 1);
}

// Columns 0, 1 and 4 are more than display: ListaDblClick reads the id, the kind's code and the
// date back from them. A note gets no id, as it is opened by its date.
void TF_Wsz_powiadomeinia::dodajWiersz(const Wpis& w)
{
    auto* item = new QTreeWidgetItem(Lista);
    item->setText(0, w.typ == Notatka ? QString() : QString::number(w.id));
    item->setIcon(0, core::icon(ikonaWpisu(w.typ)));
    item->setText(1, QString::number(w.typ));
    item->setText(2, w.opis_typu);
    item->setText(3, w.nazwa_poz);
    item->setText(4, w.data_terminu);
    item->setText(5, dniTekst(w.dni));
    item->setTextAlignment(4, Qt::AlignCenter);
    item->setTextAlignment(5, Qt::AlignCenter);
    // A minus sign in the days text marks a passed date, so a text such as "-3" makes the whole
    // row bold and red.
    const bool minelo = item->text(5).contains(QLatin1Char('-'));
    QFont f = Lista->font();
    f.setBold(minelo);
    for (int c = 0; c < 6; ++c) {
        item->setFont(c, f);
        item->setForeground(c, minelo ? QColor(Qt::red) : QColor(Qt::black));
    }
}

void TF_Wsz_powiadomeinia::pokazLicznik()
{
    et_wpisow->setText(QStringLiteral("Wpisów: [") + QString::number(Lista->topLevelItemCount()) + QLatin1Char(']'));
}

void TF_Wsz_powiadomeinia::Laduj_przypomnienia()
{
    Lista->setUpdatesEnabled(false);
    Lista->clear();
    Pasek->setValue(0);
    // Its destructor fills the list on leaving the function, also when the load throws: the
    // entries read until then are shown, painting is switched on again and the counter matches the
    // rows.
    struct Zamkniecie
    {
        TF_Wsz_powiadomeinia& w;
        // The size of `badania` before the load. Both callers clear it first, so it is 0, and five
        // loaded entries give the rows 0 to 4.
        int od;
        ~Zamkniecie()
        {
            for (int i = od; i < w.badania.size(); ++i)
                w.dodajWiersz(w.badania[i]);
            w.Lista->setUpdatesEnabled(true);
            w.pokazLicznik();
        }
    } z{*this, int(badania.size())};
    zaladujWszystkie(ctx_.Polacz_mysql(), ctx_.NIP_ID(), clock::today(), badania, [this](int row, int rows) {
        // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
        // indicator instead of progress.
        Pasek->setMaximum(qMax(rows, 1));
        Pasek->setValue(row);
    });
}

// Refills the list from `badania` in memory; -1 takes every entry, another code those of that
// kind. Painting is off meanwhile to avoid redrawing per row.
void TF_Wsz_powiadomeinia::Zaladuj_liste_drzewo(int kod)
{
    Lista->setUpdatesEnabled(false);
    Lista->clear();
    for (const Wpis& w : badania)
        if (kod == -1 || w.typ == kod)
            dodajWiersz(w);
    Lista->setUpdatesEnabled(true);
    pokazLicznik();
}

void TF_Wsz_powiadomeinia::drzewoClick()
{
    QTreeWidgetItem* node = drzewo->currentItem();
    if (!node)
        return;
    const ui::WaitCursor wait;
    Zaladuj_liste_drzewo(node->data(0, Qt::UserRole).toInt());
}

// Serves the double click, the menu and Enter alike. The current item must also be selected, since
// a tree can keep a current item that is not. An unknown code returns without a reload.
void TF_Wsz_powiadomeinia::ListaDblClick()
{
    QTreeWidgetItem* item = Lista->currentItem();
    if (!item || !item->isSelected())
        return;
    const int kod = item->text(1).toInt();
    const int id = item->text(0).toInt();
    core::Registry& r = core::registry();
    // These three kinds carry a member's id. The "-1" says that no row of the members list is to
    // be written back.
    if (kod == Lekarskie || kod == Psychologiczne || kod == Uprawnienia)
        r.call(core::names::Edytuj_czlonka, ctx_, id,
                                                              QStringLiteral("-1"));
    else if (kod == Przeglad || kod == OC)
        r.call(core::names::edytuj_sprzetClick, ctx_, this, id);
    else if (kod == Notatka)
        r.call(core::names::TF_Nowa_notatka, ctx_, this,
                                                                   item->text(4));
    else
        return;
    // Back from the card: load again, all entries.
    FormActivate();
}

// Loads at once, without the timer or the waiting page, and goes back to "Wszystkie" because the
// list then holds all kinds again.
void TF_Wsz_powiadomeinia::Odwiewszystko1Click()
{
    badania.clear();
    const ui::WaitCursor wait;
    Laduj_przypomnienia();
    drzewo->setFocus();
    drzewo->setCurrentItem(wezelWszystkie());
}

void TF_Wsz_powiadomeinia::FormClose() { badania.clear(); }

// QDialog ends here for accept, reject and the close button. If the timer is still waiting, it is
// stopped so that no load starts after closing, and `loading_` is released here because
// Timer1Timer will not run.
void TF_Wsz_powiadomeinia::done(int result)
{
    if (Timer1->isActive()) {
        Timer1->stop();
        loading_.reset();
    }
    FormClose();
    QDialog::done(result);
}

// Return and keypad Enter open the current entry. Answering true ends the key's handling, so it
// does not go on to the list or the dialog's default button.
bool TF_Wsz_powiadomeinia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { ListaDblClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Without a connection it returns silently; with one but no active unit it says so. The dialog is
// a local object, so its entries last as long as the modal loop.
void PowiadomieniaClick(core::MainContext& context, QWidget* owner)
{
    if (!context.czy_polaczono)
        return;
    if (!context.hasActiveUnit()) {
        ui::messageBox(owner, QStringLiteral("Zaloguj się..."), QStringLiteral("Musisz polączyć się z którąś Jednostką OSP"),
                       QMessageBox::Warning);
        return;
    }
    TF_Wsz_powiadomeinia okno(context, owner);
    F_Wsz_powiadomeinia = &okno;
    ui::runModal(&okno);
    F_Wsz_powiadomeinia = nullptr;
}

} // namespace vorn::reminders
