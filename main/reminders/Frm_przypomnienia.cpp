/*
 * Shows the records behind one reminder in a list, opens their cards and prints a referral for a
 * member. The opener fills klauzula and typ; the first show then calls FormActivate, which puts up
 * the wait cursor and starts Timer1, whose slot does the load in Laduj_przypomnienia. Coming back
 * from a card goes through FormActivate again, so both paths share one loader. Later steps read
 * the id and the kind's text back from the list's columns, so the column layout matters beyond
 * display. Closing goes through done, which drops a pending load and runs FormClose.
 */
#include "main/reminders/Frm_przypomnienia.h"
#include "main/core/names.h"

#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/listview.h"
#include "main/core/printout.h"
#include "main/core/registry.h"
#include "platform/base/clock.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>

namespace vorn::reminders {

TF_przypomnienia* F_przypomnienia = nullptr;

namespace {
// Wraps f in a slot without parameters, so Qt drops the signal's arguments (the checked flag, the
// double-clicked item) and the handler works from the list's own state. The callable is copied
// into the slot and so outlives the constructor.
template <class F> auto run(F f)
{
    return [f] { ui::guarded(f); };
}
} // namespace

TF_przypomnienia::TF_przypomnienia(core::MainContext& context, QWidget* parent) : QDialog(parent), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // One width for each of the columns 0 to 5. The 180 of column 1 gives way once that section is
    // set to Stretch below; with stretching of the last section off, column 1 takes up the spare
    // width.
    const int widths[] = {35, 180, 120, 200, 95, 90};
    for (int c = 0; c < 6; ++c)
        Lista->setColumnWidth(c, widths[c]);
    Lista->headerItem()->setTextAlignment(5, Qt::AlignCenter);
    Lista->header()->setStretchLastSection(false);
    Lista->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui::showGridLines(Lista);
    // Return and Enter are caught in eventFilter; left to the dialog, they could press its default
    // button instead of opening the card.
    Lista->installEventFilter(this);
    listview::followColouring(Lista, [this] {
        return listview::Colouring{ctx_.listColouringOn(), ctx_.ust().Ust_kolor_listy};
    });

    et_wpisow = new QLabel(QStringLiteral("Wpisów: 0"), StatusBar1);
    et_wpisow->setObjectName(QStringLiteral("et_wpisow"));
    et_wpisow->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(et_wpisow, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* edytuj = PopupMenu1->addAction(QStringLiteral("Edytuj - Pokaż"));
    edytuj->setObjectName(QStringLiteral("EdytujPoka1"));
    PopupMenu1->addSeparator();
    QAction* drukuj = PopupMenu1->addAction(QStringLiteral("Drukuj skierowanie"));
    drukuj->setObjectName(QStringLiteral("Drukujskierowanie1"));
    PopupMenu1->addSeparator();
    QAction* zamknij = PopupMenu1->addAction(QStringLiteral("Zamknij"));
    zamknij->setObjectName(QStringLiteral("Zamknij1"));
    connect(edytuj, &QAction::triggered, this, run([this] { PokazClick(); }));
    connect(drukuj, &QAction::triggered, this, run([this] { DrukujClick(); }));
    connect(zamknij, &QAction::triggered, this, &QDialog::reject);
    connect(Lista, &QWidget::customContextMenuRequested, this, [this, edytuj](const QPoint& at) {
        edytuj->setEnabled(Lista->currentItem() && Lista->currentItem()->isSelected());
        PopupMenu1->popup(Lista->viewport()->mapToGlobal(at));
    });

    connect(Pokaz, &QPushButton::clicked, this, run([this] { PokazClick(); }));
    // Without a picture the flat button reads as a label.
    Drukuj->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    connect(Drukuj, &QToolButton::clicked, this, run([this] { DrukujClick(); }));
    connect(Zamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, run([this] { PokazClick(); }));
    connect(Lista, &QTreeWidget::itemSelectionChanged, this, [this] { ListaClick(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    // An empty klauzula skips the load, but the wait cursor is released either way.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (!klauzula.isEmpty())
            ui::guarded([this] { Laduj_przypomnienia(); });
        loading_.reset();
    });
}

TF_przypomnienia::~TF_przypomnienia() = default;

void TF_przypomnienia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get further show events, for instance when it is restored after being
    // minimised; the first one alone resets karta_otwarta and loads.
    if (shown_)
        return;
    shown_ = true;
    karta_otwarta = false;
    FormActivate();
}

void TF_przypomnienia::FormActivate()
{
    // A second call before the timer fires keeps the cursor already held and restarts the 100 ms
    // wait, so both calls end in a single load.
    if (!loading_)
        loading_.emplace();
    Timer1->start();
}

void TF_przypomnienia::ListaClick() { Pokaz->setEnabled(!Lista->selectedItems().isEmpty()); }

void TF_przypomnienia::Laduj_przypomnienia()
{
    const int kod = typ.toInt();
    const Rodzaj* r = rodzaj(kod);
    const bool czlonek = !r || r->czlonek();
    Lista->headerItem()->setText(1, czlonek ? QStringLiteral("Nazwisko") : QStringLiteral("Samochód - Sprzęt"));
    Lista->headerItem()->setText(2, czlonek ? QStringLiteral("Imię") : QStringLiteral("Model"));
    Lista->setUpdatesEnabled(false);
    Lista->clear();
    QList<WierszSzczegolow> wiersze;
    // Fills the list from its destructor, so the rows read so far are shown, updates come back on
    // and the count is set even when the query leaves by an exception. wiersze is declared before
    // the guard and is therefore still alive when the guard runs.
    struct Zamkniecie
    {
        TF_przypomnienia& w;
        const Rodzaj* r;
        QList<WierszSzczegolow>& wiersze;
        ~Zamkniecie()
        {
            for (const WierszSzczegolow& s : wiersze) {
                auto* item = new QTreeWidgetItem(w.Lista);
                item->setText(0, QString::number(s.id));
                item->setIcon(0, core::icon(r->ikonaSzczegolow));
                item->setText(1, s.nazwa1);
                item->setText(2, s.nazwa2);
                item->setText(3, QString::fromUtf8(r->tekst));
                item->setText(4, s.data);
                item->setText(5, dniTekst(s.dni));
                item->setTextAlignment(5, Qt::AlignCenter);
            }
            w.Lista->setUpdatesEnabled(true);
            w.et_wpisow->setText(QStringLiteral("Wpisów: ") + QString::number(wiersze.size()));
            w.ListaClick();
        }
    };
    // The guard gets a non-null kind here although it has no rows to draw; it just turns updates
    // back on and shows a count of 0.
    if (!r) {
        Zamkniecie z{*this, rodzaj(Lekarskie), wiersze};
        return;
    }
    // A klauzula that idsKlauzuli cannot parse gives no ids, so no query runs and the list stays
    // empty.
    Zamkniecie z{*this, r, wiersze};
    zaladujSzczegoly(ctx_.Polacz_mysql(), ctx_.NIP_ID(), *r, idsKlauzuli(klauzula), clock::today(), wiersze);
}

QTreeWidgetItem* TF_przypomnienia::wiersz() const
{
    if (Lista->topLevelItemCount() == 1)
        return Lista->topLevelItem(0);
    // The current item need not be selected, so with several rows it counts only while it is; an
    // empty list gives null.
    QTreeWidgetItem* item = Lista->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void TF_przypomnienia::PokazClick()
{
    QTreeWidgetItem* item = wiersz();
    if (!item)
        return;
    // Set before the card opens, so FormClose asks for the refresh even if the call fails or the
    // user changes nothing.
    karta_otwarta = true;
    const int id = item->text(0).toInt();
    const Rodzaj* r = rodzaj(typ.toInt());
    if (!r || r->czlonek())
        core::registry().call(core::names::Edytuj_czlonka, ctx_, id,
                                                                             QStringLiteral("-1"));
    else
        core::registry().call(core::names::edytuj_sprzetClick, ctx_, this,
                                                                      id);
    // Back from the card: the window is active again and reloads, so a changed date shows.
    FormActivate();
}

void TF_przypomnienia::DrukujClick()
{
    QTreeWidgetItem* item = wiersz();
    if (!item)
        return;
    // Column 3 holds the kind's tekst from rodzaje(), so this literal and that text must change
    // together.
    if (item->text(3) != QLatin1String("Badanie lekarskie")) {
        ui::messageBox(this, QStringLiteral("Komunikat..."), QStringLiteral("Wydruk dostępny tylko dla Badań lekarskich"),
                       QMessageBox::Information);
        return;
    }
    ui::WaitCursor wait;
    const std::optional<DaneCzlonka> c = zaladujDaneCzlonka(ctx_.Polacz_mysql(), ctx_.NIP_ID(), item->text(0).toInt());
    if (!c) {
        // The message waits for the user, so the wait cursor goes first.
        wait.release();
        ui::messageBox(this, QStringLiteral("Komunikat..."), QStringLiteral("Wybrany członek OSP został usunięty z bazy"),
                       QMessageBox::Information);
        return;
    }
    dane = *c;
    // czy_dane_jednostki picks the heading in skierowanie: the unit's details when set, a dotted
    // line for a stamp when not.
    const DaneJednostki j{ctx_.czy_dane_jednostki, ctx_.unit().nazwa, ctx_.unit().adres, ctx_.unit().miasto};
    core::Printout page(ctx_.Logo_data);
    for (const QString& line : skierowanie(dane, j))
        page.add(line);
    core::showPrintout(QStringLiteral("bad_lekarskie.htm"), page);
}

void TF_przypomnienia::FormClose()
{
    if (karta_otwarta)
        core::registry().open(core::names::Odwieprzypomnienia1Click, ctx_, parentWidget());
}

void TF_przypomnienia::done(int result)
{
    // The stopped timer can no longer release the cursor, so it is done here; without the stop, a
    // load could still start after closing.
    if (Timer1->isActive()) {
        Timer1->stop();
        loading_.reset();
    }
    ui::guarded([this] { FormClose(); });
    QDialog::done(result);
}

bool TF_przypomnienia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { PokazClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::reminders
