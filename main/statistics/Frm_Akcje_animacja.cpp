/*
 * Shows a year's departures as twelve monthly bars that grow one after another, and lists a
 * month's actions on a second page when its bar is clicked. The first show starts Timer1, whose
 * timeout runs LADUJClick to fetch the counts; from there nastepnyMiesiac and rosnij hand control
 * to each other through Timer_wzrost until December is done. They share miesiac, ilosc_miesiaca,
 * najwieksza_ilosc and target_, so one bar at most grows at a time and a new load must stop the
 * growth before it resets them.
 */
#include "main/statistics/Frm_Akcje_animacja.h"
#include "main/core/names.h"

#include "listtools/Frm_Export.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/ui/userchoice.h"
#include "main/statistics/statystyki.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>

vorn::statistics::TF_Akcje_Animacja* F_Akcje_Animacja = nullptr;

namespace vorn::statistics {
namespace {

// Position and width are pixels within Panel_rok. The name becomes the bar's object name, from
// which its count label's name and its tooltip are derived.
struct Bar
{
    const char* name;
    int left;
    int width;
    const char* caption;
};
// In calendar order, because the index plus one is used as the month number. Bars start 72 pixels
// apart, except that the wider October pushes November 80 pixels on.
const Bar barTable[12] = {{"styczen", 8, 65, "STYCZEŃ"},   {"luty", 80, 65, "LUTY"},
                          {"marzec", 152, 65, "MARZEC"},   {"kwiecien", 224, 65, "KWIECIEŃ"},
                          {"maj", 296, 65, "MAJ"},         {"czerwiec", 368, 65, "CZERWIEC"},
                          {"lipiec", 440, 65, "LIPIEC"},   {"sierpien", 512, 65, "SIERPIEŃ"},
                          {"wrzesien", 584, 65, "WRZESIEŃ"}, {"pazdziernik", 656, 74, "PAŹDZIERNIK"},
                          {"listopad", 736, 65, "LISTOPAD"}, {"grudzien", 808, 65, "GRUDZIEN"}};

// The top of a bar at rest; with the resting height of 4 its foot lies at 322, and growth keeps it
// there.
constexpr int baseTop = 318;
// Besides being the resting height, this is the test for content: a bar no taller than this has no
// tooltip and opens no list.
constexpr int flat = 4;
const QColor grey(239, 239, 239);
const QColor hover(230, 255, 204);
const QColor withActions(0, 174, 0);
const QColor withoutActions(255, 117, 117);
// The month list's columns, the hidden id first.
const int listWidths[10] = {1, 70, 120, 150, 150, 130, 70, 70, 60, 60};

} // namespace

TF_Akcje_Animacja::TF_Akcje_Animacja(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A fixed window, as its users know it; it grows only where its contents would otherwise be clipped.
    setFixedSize(QSize(884, 402).expandedTo(minimumSizeHint()));
    Pasek->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: rgb(255, 0, 255); }"));
    Pasek->hide();
    // Without tracking, Qt sends move events only while a button is held, and the filter on
    // Panel_rok could not clear a leftover hover colour.
    setMouseTracking(true);
    Panel_rok->setMouseTracking(true);
    Panel_rok->installEventFilter(this);
    for (int m = 0; m < 12; ++m) {
        const Bar& b = barTable[m];
        auto* bar = new QFrame(Panel_rok);
        bar->setObjectName(QString::fromLatin1(b.name));
        bar->setGeometry(b.left, baseTop, b.width, flat);
        bar->setCursor(Qt::PointingHandCursor);
        bar->setAutoFillBackground(true);
        // The month from 1 to 12, read back by eventFilter when the bar is clicked.
        bar->setProperty("Tag", m + 1);
        // A QFrame has no clicked signal, so hovering and clicking are both picked up by the event
        // filter.
        bar->installEventFilter(this);
        bars_ << bar;
        pomaluj(bar, m == 3 ? QColor(217, 249, 240) : grey);
        // The month names live in Panel_nazwy, out of reach of LADUJClick, which deletes the
        // labels directly inside Panel_rok.
        auto* name = new QLabel(QString::fromUtf8(b.caption), Panel_nazwy);
        name->setObjectName(QStringLiteral("et%1").arg(m + 1));
        name->setGeometry(b.left, 0, b.width, 18);
        name->setAlignment(Qt::AlignCenter);
        name->setStyleSheet(QStringLiteral("color: navy;"));
        names_ << name;
    }
    counts_ = QList<int>(12, 0);
    // One size for all twelve names, small enough that each, bold while its bar grows, stays whole.
    QFont bold = names_.first()->font();
    bold.setBold(true);
    // Measured in bold, the wider state, with 2 pixels to spare, so a name does not get clipped
    // when its bar starts to grow.
    const auto fits = [&] {
        for (const QLabel* n : std::as_const(names_))
            if (QFontMetrics(bold).horizontalAdvance(n->text()) + 2 > n->width())
                return false;
        return true;
    };
    // Shrinks by half a point at a time and gives up at 5 points even if a name still does not
    // fit. A font sized in pixels reports -1 here, so it is left as it is.
    while (!fits() && bold.pointSizeF() > 5)
        bold.setPointSizeF(bold.pointSizeF() - 0.5);
    bold.setBold(false);
    for (QLabel* n : std::as_const(names_))
        n->setFont(bold);

    // The action's id stays out of sight in its 1 px column, below the style's least section size.
    Lista->header()->setMinimumSectionSize(1);
    for (int c = 0; c < 10; ++c) {
        Lista->header()->resizeSection(c, listWidths[c]);
        if (c >= 6) {
            Lista->headerItem()->setTextAlignment(c, Qt::AlignCenter);
        }
    }
    Lista->header()->setSectionsClickable(true);
    ui::showGridLines(Lista);
    connect(Lista->header(), &QHeaderView::sectionClicked, this, &TF_Akcje_Animacja::ListaColumnClick);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { akcja_szczClick(); }); });
    // The position arrives in viewport coordinates. Closing the menu without a choice returns
    // null, which differs from the action, so nothing opens.
    connect(Lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("menu"));
        QAction* details = menu.addAction(QStringLiteral("Szczegóły akcji"));
        if (menu.exec(Lista->viewport()->mapToGlobal(at)) == details)
            ui::guarded([this] { akcja_szczClick(); });
    });
    Lista->installEventFilter(this);
    connect(export_rap, &QPushButton::clicked, this, [this] { ui::guarded([this] { export_rapClick(); }); });
    connect(Cofnij, &QPushButton::clicked, this, &TF_Akcje_Animacja::CofnijClick);
    connect(Zamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(LADUJ, &QPushButton::clicked, this, [this] { ui::guarded([this] { LADUJClick(); }); });

    // A single shot of 300 ms gives the window time to appear with its waiting title before the
    // query runs in the same thread.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TF_Akcje_Animacja::Timer1Timer);
    Timer_wzrost = new QTimer(this);
    Timer_wzrost->setObjectName(QStringLiteral("Timer_wzrost"));
    // Each tick adds 10 pixels, so a target height of 100 takes ten growing steps from 4 to 104,
    // about 50 ms at best.
    Timer_wzrost->setInterval(5);
    connect(Timer_wzrost, &QTimer::timeout, this, &TF_Akcje_Animacja::rosnij);

    ui::guarded([&] {
        QStringList years = lataJednostki(ctx_.Polacz_mysql(), ctx_.NIP_ID());
        years.sort();
        cmb_rok->addItems(years);
    });
    // If the working year is not among the unit's years, findText gives -1 and the box stays
    // without a selection.
    cmb_rok->setCurrentIndex(cmb_rok->findText(ctx_.rok_roboczy()));
    // Connected after the initial selection, so that setting it cannot start a load of its own;
    // the first load comes from showEvent.
    ui::onListChosen(cmb_rok, [this] { ui::guarded([this] { cmb_rokChange(); }); });
    PC1->setCurrentWidget(A_Mies);
}

TF_Akcje_Animacja::~TF_Akcje_Animacja()
{
    // Clears the global pointer only if it refers to this dialog, so destroying another instance
    // leaves it intact.
    if (F_Akcje_Animacja == this)
        F_Akcje_Animacja = nullptr;
}

// Finds the count label by its name, "et_" plus the bar's. The result is null for a month without
// a bar, and also while the month's label has not been made yet in the current load.
QLabel* TF_Akcje_Animacja::etykieta(int month) const
{
    const QFrame* bar = slupek(month);
    return bar ? Panel_rok->findChild<QLabel*>(QStringLiteral("et_") + bar->objectName(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

bool TF_Akcje_Animacja::rosnie() const { return Timer_wzrost->isActive(); }

// Runs the growth to its end without waiting for ticks. When one bar is finished, rosnij starts
// the timer again for the next month with actions, so the loop carries on through the year and
// ends when none is left.
void TF_Akcje_Animacja::dokonczWzrost()
{
    while (Timer_wzrost->isActive())
        rosnij();
}

void TF_Akcje_Animacja::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after hiding; the flag limits the automatic load to the first
    // time.
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

// Also called after an action was edited or a list exported, to load the chart again. Starting a
// running timer restarts it, so two calls within 300 ms lead to one load.
void TF_Akcje_Animacja::FormActivate()
{
    setWindowTitle(QStringLiteral("Generowanie statystyki roku: [") + rok() + QStringLiteral("]. Proszę czekać..."));
    Timer1->start();
}

void TF_Akcje_Animacja::Timer1Timer()
{
    Timer1->stop();
    ui::guarded([this] { LADUJClick(); });
}

// The palette colour is visible because the bars fill their own background; without
// autoFillBackground the change would not show.
void TF_Akcje_Animacja::pomaluj(QFrame* bar, const QColor& colour)
{
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, colour);
    bar->setPalette(p);
}

void TF_Akcje_Animacja::LADUJClick()
{
    // A load while bars grow starts over: the running growth is dropped with its labels.
    Timer_wzrost->stop();
    // A growth cut short leaves its month's name in bold, so the weight is reset on all names.
    for (QLabel* name : names_) {
        QFont f = name->font();
        f.setBold(false);
        name->setFont(f);
    }
    setWindowTitle(QStringLiteral("Generowanie statystyki roku: [") + rok() + QStringLiteral("]. Proszę czekać..."));
    Pasek->setValue(0);
    Pasek->show();
    for (int m = 0; m < 12; ++m) {
        bars_[m]->setGeometry(barTable[m].left, baseTop, barTable[m].width, flat);
        bars_[m]->setToolTip(QString());
    }
    // The old count labels must go before new ones are made, since both carry the same object
    // names and etykieta could return the outdated one. The bars are not QLabels and survive this.
    qDeleteAll(Panel_rok->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly));
    Panel_rok->update();
    counts_ = QList<int>(12, 0);
    // nastepnyMiesiac advances before it reads, so 0 makes it begin with January.
    miesiac = 0;
    try {
        counts_ = akcjeWMiesiacach(ctx_.Polacz_mysql(), ctx_.NIP_ID(), rok());
    } catch (...) {
        koniecLadowania();
        throw;
    }
    // Relies on a list of twelve counts: an empty one would have no maximum to read, and a shorter
    // one would break the month lookup later.
    najwieksza_ilosc = *std::max_element(counts_.cbegin(), counts_.cend());
    // The progress value is the month plus one, so December reaches exactly 13.
    Pasek->setMaximum(13);
    // In a year without actions the twelve labels appear at once and no timer runs. This also
    // keeps a maximum of 0 from reaching the height calculation.
    if (najwieksza_ilosc == 0) {
        for (int m = 1; m <= 12; ++m) {
            ilosc_miesiaca = 0;
            Etykieta(bars_[m - 1]);
        }
        koniecLadowania();
        return;
    }
    nastepnyMiesiac();
}

// Goes on from the month last handled. Months without actions are labelled on the spot; the first
// one with actions starts growing and ends the call, and rosnij calls back when it is done. With
// counts 0, 3, 0 January is labelled at once, February grows, then March follows.
void TF_Akcje_Animacja::nastepnyMiesiac()
{
    while (miesiac < 12) {
        ++miesiac;
        Pasek->setValue(miesiac + 1);
        ilosc_miesiaca = counts_[miesiac - 1];
        if (ilosc_miesiaca > 0) {
            Licz();
            return;
        }
        Etykieta(bars_[miesiac - 1]);
    }
    koniecLadowania();
}

void TF_Akcje_Animacja::koniecLadowania()
{
    setWindowTitle(QStringLiteral("Statystyka wyjazdów w roku: [") + rok() + QLatin1Char(']'));
    Pasek->setValue(0);
    Pasek->hide();
}

void TF_Akcje_Animacja::Licz()
{
    QFont f = names_[miesiac - 1]->font();
    f.setBold(true);
    names_[miesiac - 1]->setFont(f);
    // The height is set in relation to the year's busiest month, so najwieksza_ilosc must be known
    // before the first bar grows.
    target_ = wysokoscSlupka(ilosc_miesiaca, najwieksza_ilosc);
    Timer_wzrost->start();
}

void TF_Akcje_Animacja::rosnij()
{
    // Before a load has reached January the index is -1, for which value() returns null instead of
    // failing; the timer is then stopped.
    QFrame* bar = bars_.value(miesiac - 1);
    if (!bar) {
        Timer_wzrost->stop();
        return;
    }
    if (bar->height() < target_) {
        // The top moves up by as much as the height grows, which keeps the foot in place: from top
        // 318 and height 4 to 308 and 14. Steps are whole, so a target of 50 ends at 54.
        bar->setGeometry(bar->x(), bar->y() - 10, bar->width(), bar->height() + 10);
        return;
    }
    // Stopped before nastepnyMiesiac is called, because that call may start the timer for the next
    // bar, and a later stop would freeze the chart.
    Timer_wzrost->stop();
    Etykieta(bar);
    QFont f = names_[miesiac - 1]->font();
    f.setBold(false);
    names_[miesiac - 1]->setFont(f);
    nastepnyMiesiac();
}

// Takes the count from ilosc_miesiaca and the position from the bar's present top, so it must run
// after the count is set and the bar has its final height.
void TF_Akcje_Animacja::Etykieta(QFrame* bar)
{
    auto* label = new QLabel(Panel_rok);
    label->setObjectName(QStringLiteral("et_") + bar->objectName());
    const QColor colour = ilosc_miesiaca > 0 ? withActions : withoutActions;
    label->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold;").arg(colour.name()));
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("Akcji: ") + QString::number(ilosc_miesiaca));
    const int h = label->sizeHint().height();
    label->setGeometry(bar->x() + 1, bar->y() - h, bar->width() - 1, h);
    // A child added to a panel already on screen stays hidden until it is shown explicitly.
    label->show();
    bar->setToolTip(bar->height() > flat ? QStringLiteral("Szczegóły - ") + bar->objectName().toUpper() : QString());
}

// A number outside 1 to 12 gives an empty string.
QString TF_Akcje_Animacja::znajdz_miesiac(int month)
{
    static const char* const names[12] = {"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIC",
                                          "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

// Serves the bars of all twelve months, told apart by the argument.
void TF_Akcje_Animacja::styczenClick(int month)
{
    QFrame* bar = slupek(month);
    if (!bar || bar->height() <= flat)
        return;
    ui::WaitCursor wait;
    Lista->setUpdatesEnabled(false);
    Lista->clear();
    // Its destructor runs on every way out, also when the query throws, so the list cannot stay
    // frozen. It also repaints the bar grey, since the switch to the list page may hide it while
    // it still has its hover colour.
    struct Restore
    {
        TF_Akcje_Animacja* w;
        QFrame* bar;
        ~Restore()
        {
            w->Lista->setUpdatesEnabled(true);
            w->Lista->update();
            w->pomaluj(bar, grey);
        }
    } restore{this, bar};
    const QList<AkcjaMiesiaca> rows = akcjeMiesiaca(ctx_.Polacz_mysql(), ctx_.NIP_ID(), rok(), month);
    for (const AkcjaMiesiaca& a : rows) {
        // Constructing the item with Lista as parent appends it. akcja_szczClick reads columns 0,
        // 2, 3 and 5 by number, so a change in this order must be made there too.
        auto* item = new QTreeWidgetItem(Lista, {a.id, a.data, a.rodzaj, a.miejsce, a.adres, a.miasto, a.godz, a.minut,
                                                 a.uczestnikow, a.sprzetow});
        for (int c = 6; c < 10; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
    }
    // The widths are the least a column gets; a date or a place longer in this font widens its column.
    for (int c = 1; c < 10; ++c) {
        // Fitted to the contents first, then raised to the minimum: a 90 pixel text in the 120
        // pixel column leaves it at 120, a 140 pixel one widens it.
        Lista->resizeColumnToContents(c);
        if (Lista->header()->sectionSize(c) < listWidths[c])
            Lista->header()->resizeSection(c, listWidths[c]);
    }
    PC1->setCurrentWidget(A_Lista);
    Panel1->setText(QStringLiteral("Lista: [") + QString::number(rows.size()) +
                    QStringLiteral("] wyjazdów - akcji w miesiącu: [") + znajdz_miesiac(month) + QLatin1Char(' ') + rok() +
                    QLatin1Char(']'));
}

// Loads at once, without the delay of Timer1.
void TF_Akcje_Animacja::cmb_rokChange()
{
    setWindowTitle(QStringLiteral("Statystyka wyjazdów w roku: [") + rok() + QLatin1Char(']'));
    LADUJClick();
}

void TF_Akcje_Animacja::akcja_szczClick()
{
    QTreeWidgetItem* row = Lista->currentItem();
    // An item can remain current after its selection is removed; in that case no action is opened.
    if (!row || !row->isSelected())
        return;
    // The id comes from the hidden first column. A true result schedules a fresh load of the
    // chart.
    if (core::registry().call(core::names::TF_Nowa_Akcja, ctx_, this, row->text(0).toInt(), row->text(2),
                                    row->text(3), row->text(5)))
        FormActivate();
}

void TF_Akcje_Animacja::export_rapClick()
{
    if (Lista->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"), QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(this, Panel1->text(), *Lista);
    FormActivate();
}

void TF_Akcje_Animacja::ListaColumnClick(int column)
{
    // The direction flips with each click, whichever column is clicked, so it is not remembered
    // per column.
    sortuj_rosnaco = !sortuj_rosnaco;
    kolumna_sortowania = column;
    QList<QTreeWidgetItem*> rows;
    // Taken items no longer belong to the tree; the local list is their only holder until
    // addTopLevelItems gives them back.
    while (Lista->topLevelItemCount() > 0)
        rows << Lista->takeTopLevelItem(0);
    const bool up = sortuj_rosnaco;
    // Both directions use a strict comparison, as the sort requires, so rows with equal text keep
    // their present order.
    std::stable_sort(rows.begin(), rows.end(), [column, up](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int c = QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
        return up ? c < 0 : c > 0;
    });
    Lista->addTopLevelItems(rows);
}

void TF_Akcje_Animacja::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog, which would close the window: on the list page Escape goes back to
    // the chart, elsewhere it closes the dialog.
    if (event->key() == Qt::Key_Escape) {
        if (PC1->currentWidget() == A_Lista)
            CofnijClick();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_Akcje_Animacja::eventFilter(QObject* watched, QEvent* event)
{
    auto* bar = qobject_cast<QFrame*>(watched);
    // Other watched widgets may be QFrames too, so membership in bars_ decides, and not the type
    // alone.
    if (bar && bars_.contains(bar)) {
        if (event->type() == QEvent::Enter) {
            pomaluj(bar, hover);
        } else if (event->type() == QEvent::Leave) {
            pomaluj(bar, grey);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const int month = bar->property("Tag").toInt();
            ui::guarded([this, month] { styczenClick(month); });
            return true;
        }
    } else if (watched == Panel_rok && event->type() == QEvent::MouseMove) {
        for (QFrame* b : bars_)
            pomaluj(b, grey);
    } else if (watched == Lista && event->type() == QEvent::KeyPress &&
               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
        ui::guarded([this] { akcja_szczClick(); });
        // Consumes the key, so it does not travel on to the list or to a default button of the
        // dialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::statistics
