/*
 * Draws a unit's statistics as charts with lists, chosen by a click on one of five panels.
 * eventFilter() turns the click into Wybierz(), which puts the panel's number into id and calls
 * GenerujClick(); that method reads id, runs the matching queries and brings up the page.
 * Statistics 1 to 3 share the monthly line chart, 4 shows towns and 5 compares years. The year
 * comes from cmb or, when that is empty, from the context, and choosing another one changes the
 * context's working year. With opcja set before showing, the window starts with statistic 2 by
 * itself.
 */
#include "main/statistics/Frm_Statystyki.h"
#include "main/core/names.h"

#include "listtools/Frm_Export.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/registry.h"
#include "platform/ui/userchoice.h"
#include "main/statistics/Frm_Chart_opcje.h"
#include "main/statistics/charts_setup.h"
#include "main/statistics/statystyki.h"
#include "platform/charts/charttools.h"
#include "platform/shell/viewer.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QBarSeries>
#include <QBarSet>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMenu>
#include <QTimer>
#include <algorithm>

vorn::statistics::TF_Statystyki* F_Statystyki = nullptr;

namespace vorn::statistics {
namespace {

const QString panelLook = QStringLiteral("background-color: grey; font-weight: bold; color: %1;");

QStringList romanMonths()
{
    QStringList labels;
    for (int m = 1; m <= 12; ++m)
        labels << rzymski(m);
    return labels;
}

void addRow(QTreeWidget* list, const QString& caption, const QString& value)
{
    auto* row = new QTreeWidgetItem(list, {caption, value});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

// Column 0 takes the spare width and column 1 keeps secondWidth. A tree's header stretches its
// last column by default, so that is turned off first.
void prepareList(QTreeWidget* list, int secondWidth)
{
    QFont bold = list->font();
    bold.setBold(true);
    list->setFont(bold);
    list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    list->header()->setSectionsClickable(false);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    list->header()->resizeSection(1, secondWidth);
    ui::showGridLines(list);
}

} // namespace

TF_Statystyki::TF_Statystyki(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(905, 613);
    Image1->setPixmap(core::icon(25).pixmap(64, 64));
    Image2->setPixmap(core::icon(25).pixmap(128, 128));
    pasek->hide();
    // A QLabel has no clicked signal, so the dialog watches the five panels itself and
    // eventFilter() picks up the mouse release.
    for (int n = 1; n <= 5; ++n)
        panel(n)->installEventFilter(this);
    Koloruj(nullptr);
    prepareList(Lista_akcje_typ, 100);
    prepareList(Lista, 140);
    // One handler serves both lists and passes on the list it was opened over. A dismissed menu
    // returns null, which is not the print action, so nothing happens then.
    for (QTreeWidget* list : {Lista_akcje_typ, Lista})
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            QMenu menu(this);
            menu.setObjectName(QStringLiteral("menu"));
            QAction* print = menu.addAction(QStringLiteral("Drukuj / Eksportuj listę"));
            if (menu.exec(list->viewport()->mapToGlobal(at)) == print)
                DrukujEksportujlist1Click(list);
        });

    prepareChart(Chart_Linie);
    prepareChart(wykres2, QStringLiteral("Wykres ilości: Akcji - Miejscowości"));
    prepareChart(Wykres_Lata, QStringLiteral("Statystyka akcji - wyjazdów na przełomie lat..."));
    narzedzia_linie = new charts::ChartTools(Chart_Linie);
    narzedzia_miasta = new charts::ChartTools(wykres2);
    narzedzia_lata = new charts::ChartTools(Wykres_Lata);

    const auto tool = [this](QAbstractButton* b, auto action) {
        connect(b, &QAbstractButton::clicked, this, [this, action] { ui::guarded(action); });
    };
    // Each row ties one chart's tools to the buttons that act on it, so these buttons need not ask
    // for the current page. A zoom in either direction enables the row's reset button.
    const std::tuple<charts::ChartTools*, QAbstractButton*, QAbstractButton*, QAbstractButton*, QAbstractButton*,
                     QAbstractButton*>
        pages[] = {{narzedzia_linie, Zapisz_wyk, Drukuj, powieksz, zmniejsz, reset},
                   {narzedzia_miasta, zapisz2, druukuj2, zoom2, un_zuum2, reset2},
                   {narzedzia_lata, zapisz_lata, drukuj_lata, plus_lata, minus_lata, reset_lata}};
    for (const auto& [tools, save, print, plus, minus, undo] : pages) {
        tool(save, [this, tools] { tools->save(this); });
        tool(print, [this, tools] { tools->print(this); });
        tool(plus, [tools, undo] { tools->zoomIn(); undo->setEnabled(true); });
        tool(minus, [tools, undo] { tools->zoomOut(); undo->setEnabled(true); });
        tool(undo, [tools] { tools->resetZoom(); });
    }
    connect(linie_3d, &QCheckBox::clicked, this, &TF_Statystyki::linie_3dClick);
    connect(ch_etykiety, &QCheckBox::clicked, this, &TF_Statystyki::ch_etykietyClick);
    connect(Modeluj, &QAbstractButton::clicked, this, &TF_Statystyki::ModelujClick);
    connect(pomoc, &QPushButton::clicked, this, &TF_Statystyki::pomocClick);
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TF_Statystyki::Timer1Timer);

    // The unit's years, sorted; the working year chosen when it is one of them, else the first.
    ui::guarded([&] {
        QStringList years = lataJednostki(ctx_.Polacz_mysql(), ctx_.NIP_ID());
        years.sort();
        cmb->addItems(years);
    });
    // With no years the index is -1, and rokStatystyki() then falls back to the working year. The
    // handler is connected after this choice, so opening the window does not run cmbChange().
    const int working = cmb->findText(ctx_.rok_roboczy());
    cmb->setCurrentIndex(working >= 0 ? working : (cmb->count() ? 0 : -1));
    ui::onListChosen(cmb, [this] { ui::guarded([this] { cmbChange(); }); });
    PC1->setCurrentWidget(A_Pocz);
}

TF_Statystyki::~TF_Statystyki()
{
    if (F_Statystyki == this)
        F_Statystyki = nullptr;
}

// Numbers run from 1 to 5, the same as the statistics in GenerujClick(); anything else gives null.
QLabel* TF_Statystyki::panel(int numer) const
{
    QLabel* const panels[5] = {P1, P2, P3, P4, P5};
    return numer >= 1 && numer <= 5 ? panels[numer - 1] : nullptr;
}

QString TF_Statystyki::rokStatystyki() const
{
    return cmb->currentText().isEmpty() ? ctx_.rok_roboczy() : cmb->currentText();
}

charts::ChartTools* TF_Statystyki::narzedziaStrony() const
{
    if (PC1->currentWidget() == A_Lista)
        return narzedzia_miasta;
    if (PC1->currentWidget() == A_Lata_stat)
        return narzedzia_lata;
    return narzedzia_linie;
}

void TF_Statystyki::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

// Without opcja the window waits on the start page for a click. With it, the 300 ms delay lets the
// window appear before the queries block the event loop.
void TF_Statystyki::FormActivate()
{
    if (!opcja.isEmpty())
        Timer1->start();
}

// Does for panel 2 what a click would do. id has to be set before GenerujClick(), which picks the
// statistic from it, and the title comes last, from Panel3.
void TF_Statystyki::Timer1Timer()
{
    Timer1->stop();
    ui::guarded([this] {
        Panel3->setText(QStringLiteral("Statystyka: ") + P2->text());
        id = QStringLiteral("2");
        P2->setFrameShadow(QFrame::Sunken);
        P2->setStyleSheet(panelLook.arg(QStringLiteral("lime")));
        Koloruj(P2);
        GenerujClick();
    });
    setWindowTitle(Panel3->text());
}

// Returning true ends the release here, so the label does not handle it as well; other events go
// on as usual. Any mouse button counts.
bool TF_Statystyki::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int n = 1; n <= 5; ++n)
            if (watched == panel(n)) {
                Wybierz(n);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

// numer must be 1 to 5, as the panel is used straight away. The title asks for patience while the
// queries run and takes Panel3's text afterwards.
void TF_Statystyki::Wybierz(int numer)
{
    QLabel* chosen = panel(numer);
    setWindowTitle(QStringLiteral("Generowanie statystyki. Czekaj..."));
    chosen->setFrameShadow(QFrame::Sunken);
    chosen->setStyleSheet(panelLook.arg(QStringLiteral("lime")));
    Panel3->setText(numer == 5 ? QStringLiteral("Statystyka: Akcji wyjazdów na przełomie lat")
                               : QStringLiteral("Statystyka: ") + chosen->text());
    id = QString::number(numer);
    Koloruj(chosen);
    ui::guarded([this] { GenerujClick(); });
    setWindowTitle(Panel3->text());
}

// Resets the look of all panels but the chosen one, which the callers style themselves; null
// therefore clears the whole choice.
void TF_Statystyki::Koloruj(QLabel* chosen)
{
    for (int n = 1; n <= 5; ++n) {
        QLabel* p = panel(n);
        if (p == chosen)
            continue;
        p->setFrameShadow(QFrame::Raised);
        p->setStyleSheet(panelLook.arg(QStringLiteral("yellow")));
    }
}

void TF_Statystyki::GenerujClick()
{
    ui::WaitCursor wait;
    pasek->setValue(0);
    pasek->show();
    // Whatever happens below, the gauge goes and the tools come.
    struct End
    {
        TF_Statystyki* w;
        ~End()
        {
            w->ch_etykiety->show();
            w->linie_3d->show();
            w->Modeluj->show();
            w->pasek->hide();
        }
    } end{this};
    narzedzia_linie->set3D(linie_3d->isChecked());
    narzedzia_linie->setMarks(ch_etykiety->isChecked());
    clearChart(Chart_Linie->chart());

    const QString year = rokStatystyki();
    const QString nip = ctx_.NIP_ID();
    const QSqlDatabase db = ctx_.Polacz_mysql();
    const int numer = id.toInt();
    if (numer == 1) {
        statystyka1();
    } else if (numer == 2) {
        Panel_Akcje_typ->hide();
        rysujMiesiace(QStringLiteral("Statystyki: ") + P2->text() + QStringLiteral(" - [") + year + QLatin1Char(']'),
                      godzinyMiesiecznie(db, nip, year), 2);
    } else if (numer == 3) {
        Panel_Akcje_typ->hide();
        rysujMiesiace(QStringLiteral("Statystyki: ") + P3->text() + QStringLiteral(" - [") + year + QLatin1Char(']'),
                      zawodyMiesiecznie(db, nip, year), 0);
    } else if (numer == 4) {
        statystyka4();
    } else if (numer == 5) {
        statystyka5();
    }
    PC1->setCurrentWidget(numer == 4 ? A_Lista : numer == 5 ? A_Lata_stat : A_Wynik);
}

// Draws twelve months as a line, with month 1 at x = 0. value(m) gives 0 past the end of the list,
// so a shorter list still makes twelve points: 3, 0, 5 becomes (0,3), (1,0), (2,5) and nine zeros,
// with 5 as the largest. The callers pass 2 decimals for hours and 0 for counts.
void TF_Statystyki::rysujMiesiace(const QString& title, const QList<double>& values, int decimals)
{
    QChart* chart = Chart_Linie->chart();
    setChartTitle(chart, title);
    auto* series = new QLineSeries(chart);
    QPen pen(Qt::red);
    pen.setWidth(2);
    series->setPen(pen);
    series->setPointsVisible(true);
    series->setMarkerSize(4);
    charts::setDecimals(series, decimals);
    pasek->setMaximum(12);
    double largest = 0;
    for (int m = 0; m < 12; ++m) {
        pasek->setValue(m + 1);
        series->append(m, values.value(m));
        largest = qMax(largest, values.value(m));
    }
    // Qt attaches axes to a series that is already in the chart, so addSeries() comes first. The
    // chart owns the series from then on.
    chart->addSeries(series);
    attachAxes(chart, romanMonths(), largest);
    PC1->setCurrentWidget(A_Wynik);
    narzedzia_linie->refresh();
    pasek->setValue(0);
}

// Adds a blank row and then the total, as in counts of 12 and 5 giving 17. With a sum of 0 an
// empty list stays without rows, which DrukujEksportujlist1Click() needs to tell that there is
// nothing to print.
void TF_Statystyki::dodajSume(QTreeWidget* list, const QString& caption, int sum)
{
    if (sum <= 0)
        return;
    addRow(list, QString(), QString());
    addRow(list, caption, QString::number(sum));
}

void TF_Statystyki::statystyka1()
{
    const QString year = rokStatystyki();
    Lista_akcje_typ->setUpdatesEnabled(false);
    Lista_akcje_typ->clear();
    // The destructor also runs when a query throws, so the list repaints again and the panel that
    // statistics 2 and 3 hide is shown.
    struct Unlock
    {
        QTreeWidget* list;
        QWidget* panel;
        ~Unlock()
        {
            list->setUpdatesEnabled(true);
            panel->show();
        }
    } unlock{Lista_akcje_typ, Panel_Akcje_typ};
    rysujMiesiace(QStringLiteral("Statystyki: ") + P1->text() + QStringLiteral(" - [") + year + QLatin1Char(']'),
                  akcjeMiesiecznie(ctx_.Polacz_mysql(), ctx_.NIP_ID(), year), 0);
    int sum = 0;
    for (const Ilosc& kind : rodzajeAkcji(ctx_.Polacz_mysql(), ctx_.NIP_ID(), year)) {
        addRow(Lista_akcje_typ, kind.nazwa, QString::number(kind.ilosc));
        sum += kind.ilosc;
    }
    dodajSume(Lista_akcje_typ, QStringLiteral("W sumie:"), sum);
}

// Fills the list, the bars and the labels in one pass over the towns, so bar and label share a
// position and the sum covers exactly the rows listed.
void TF_Statystyki::statystyka4()
{
    const QString year = rokStatystyki();
    QChart* chart = wykres2->chart();
    clearChart(chart);
    setChartTitle(chart, QStringLiteral("Wykres ilości: Akcji - Miejscowości - [") + year + QLatin1Char(']'));
    Lista->setUpdatesEnabled(false);
    Lista->clear();
    struct Unlock
    {
        QTreeWidget* list;
        ~Unlock() { list->setUpdatesEnabled(true); }
    } unlock{Lista};
    const QList<Ilosc> towns = miejscowosci(ctx_.Polacz_mysql(), ctx_.NIP_ID(), year);
    // With a minimum of 0, a maximum of 0 would turn the QProgressBar into a busy indicator, so it
    // gets at least 1 even without towns.
    pasek->setMaximum(qMax(1, int(towns.size())));
    auto* set = new QBarSet(QStringLiteral("Miejscowości"));
    set->setColor(Qt::red);
    QStringList labels;
    int sum = 0;
    int largest = 0;
    for (const Ilosc& town : towns) {
        pasek->setValue(pasek->value() + 1);
        addRow(Lista, town.nazwa, QString::number(town.ilosc));
        *set << town.ilosc;
        labels << town.nazwa;
        sum += town.ilosc;
        largest = qMax(largest, town.ilosc);
    }
    auto* series = new QBarSeries(chart);
    series->append(set);
    chart->addSeries(series);
    attachAxes(chart, labels, largest);
    dodajSume(Lista, QStringLiteral("W sumie akcji:"), sum);
    narzedzia_miasta->set3D(linie_3d->isChecked());
    narzedzia_miasta->setMarks(ch_etykiety->isChecked());
    PC1->setCurrentWidget(A_Lista);
    narzedzia_miasta->refresh();
}

// Compares all the years the query returns, so the choice in cmb plays no part. Each year adds one
// value to all three sets and one label, which keeps the groups of bars aligned.
void TF_Statystyki::statystyka5()
{
    QChart* chart = Wykres_Lata->chart();
    clearChart(chart);
    const QList<Rocznie> years = wedlugLat(ctx_.Polacz_mysql(), ctx_.NIP_ID());
    pasek->setMaximum(qMax(1, int(years.size())));
    auto* actions = new QBarSet(QStringLiteral("Series3"));
    auto* hours = new QBarSet(QStringLiteral("Series4"));
    auto* competitions = new QBarSet(QStringLiteral("Series5"));
    // The legend's strips in the form show the same colours.
    actions->setColor(Qt::red);
    hours->setColor(Qt::green);
    competitions->setColor(Qt::blue);
    charts::setDecimals(hours, 2);
    QStringList labels;
    double largest = 0;
    for (const Rocznie& y : years) {
        pasek->setValue(pasek->value() + 1);
        *actions << y.akcje;
        *hours << y.godziny;
        *competitions << y.zawody;
        labels << y.rok;
        // The axis must fit the tallest of the three bars: 40 actions, 62.5 hours and 3
        // competitions give 62.5. The counts become double because std::max needs a single type in
        // its list.
        largest = std::max({largest, double(y.akcje), y.godziny, double(y.zawody)});
    }
    auto* series = new QBarSeries(chart);
    series->append({actions, hours, competitions});
    chart->addSeries(series);
    attachAxes(chart, labels, largest);
    narzedzia_lata->set3D(linie_3d->isChecked());
    narzedzia_lata->setMarks(ch_etykiety->isChecked());
    PC1->setCurrentWidget(A_Lata_stat);
    narzedzia_lata->refresh();
}

// Picking another year draws nothing: it changes the working year, hides the chart controls and
// returns to the start page, so no chart of the former year stays in view. The next statistic
// brings the controls back through End in GenerujClick().
void TF_Statystyki::cmbChange()
{
    const QString year = cmb->currentText();
    if (year == ctx_.rok_roboczy())
        return;
    // The main window follows the working year's signal with its status panel and year label.
    ctx_.setRok_roboczy(year);
    ch_etykiety->hide();
    linie_3d->hide();
    Modeluj->hide();
    Koloruj(nullptr);
    PC1->setCurrentWidget(A_Pocz);
}

// All three charts follow the box, so a change of page keeps the look. Modeluj is enabled with 3D
// alone, as its window sets rotation and depth.
void TF_Statystyki::linie_3dClick()
{
    for (charts::ChartTools* tools : {narzedzia_linie, narzedzia_miasta, narzedzia_lata})
        tools->set3D(linie_3d->isChecked());
    Modeluj->setEnabled(linie_3d->isChecked());
}

void TF_Statystyki::ch_etykietyClick()
{
    for (charts::ChartTools* tools : {narzedzia_linie, narzedzia_miasta, narzedzia_lata})
        tools->setMarks(ch_etykiety->isChecked());
}

// Hands the options window the tools of the page now in front; after a change of page it keeps the
// earlier chart until the button is pressed again. Without a registered options window nothing
// happens.
void TF_Statystyki::ModelujClick()
{
    auto* options = qobject_cast<TF_Chart_opcje*>(core::registry().window(core::names::F_Chart_opcje));
    if (!options)
        return;
    options->wykres_modelowany = narzedziaStrony();
    options->pokazPrzy(this);
}

void TF_Statystyki::DrukujEksportujlist1Click(QTreeWidget* list)
{
    const QString header = list == Lista ? QStringLiteral("Ilościowa lista akcji") : QStringLiteral("Lista akcji według typu");
    if (list->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"), QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(this, header, *list);
    FormActivate();
}

void TF_Statystyki::pomocClick() { shell::showHelp(QStringLiteral("Statystyki.htm"), shell::HelpForm::Short, this); }

void TF_Statystyki::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        pomocClick();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

// Accepting, rejecting and closing a QDialog all end in done(), so this one place covers them. The
// options close before the base call, which ends the modal run.
void TF_Statystyki::done(int result)
{
    // The options never outlive the charts they act on.
    if (auto* options = qobject_cast<TF_Chart_opcje*>(core::registry().window(core::names::F_Chart_opcje)))
        if (options->isVisible())
            options->close();
    QDialog::done(result);
}

} // namespace vorn::statistics
