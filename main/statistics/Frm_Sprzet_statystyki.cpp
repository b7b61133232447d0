/*
 * Shows how often one item or member went out: a list of years, a chart by year, a chart by kind
 * and a tree of one year's actions. The first showing starts a short timer whose tick runs
 * Laduj_Statystyke(), so typ and id must be set before the window is shown. The load puts its
 * result into dane_ and draws the list and both charts from it. A click on a year builds the tree
 * from dane_ without a new query, while a click on an action fetches its details from the
 * database.
 */
#include "main/statistics/Frm_Sprzet_statystyki.h"

#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/statistics/charts_setup.h"
#include "platform/charts/charttools.h"
#include "platform/shell/viewer.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QBarSeries>
#include <QBarSet>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QTimer>

vorn::statistics::TF_Sprzet_statystyki* F_Sprzet_statystyki = nullptr;

namespace vorn::statistics {
namespace {

const QColor navy(0, 0, 160);
const QString cofnij = QStringLiteral("< Cofnij");

} // namespace

// Builds the window empty: nothing is queried here, because typ and id are set after construction.
// The tree and details panels stay hidden until a click has something to show in them.
TF_Sprzet_statystyki::TF_Sprzet_statystyki(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(748, 571);
    setMinimumWidth(720);
    PC1->setCurrentWidget(A_Lista);
    Panle_tree->hide();
    Panel_szcz->hide();
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 2);

    QFont bold = Lista->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    Lista->setFont(bold);
    Lista->header()->resizeSection(0, 38);
    Lista->header()->resizeSection(1, 300);
    Lista->header()->resizeSection(2, 100);
    for (int c = 1; c < 3; ++c)
        Lista->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    Lista->setCursor(Qt::PointingHandCursor);
    QFont treeFont = Drzewo->font();
    treeFont.setBold(true);
    Drzewo->setFont(treeFont);

    pan = new QLabel(QStringLiteral("Ładowanie statystyki. Proszę czekać..."), A_Lista);
    pan->setObjectName(QStringLiteral("pan"));
    pan->setAlignment(Qt::AlignCenter);
    pan->setStyleSheet(QStringLiteral("background-color: rgb(238, 238, 238); color: black; font-size: 16px;"));
    pan->hide();

    prepareChart(wykres);
    prepareChart(Wykres2, QStringLiteral("Wykres akcji według typów"));
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setBold(true);
    setChartTitleFont(Wykres2->chart(), narrow);
    narzedzia1 = new charts::ChartTools(wykres);
    narzedzia2 = new charts::ChartTools(Wykres2);
    narzedzia1->set3D(true);
    narzedzia2->set3D(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TF_Sprzet_statystyki::Timer1Timer);

    connect(Lista, &QTreeWidget::itemClicked, this, [this] { ui::guarded([this] { ListaClick(); }); });
    // Qt makes the pressed item current before it reports the click, so DrzewoChange() has already
    // stored the index that DrzewoClick() reads.
    connect(Drzewo, &QTreeWidget::currentItemChanged, this, &TF_Sprzet_statystyki::DrzewoChange);
    connect(Drzewo, &QTreeWidget::itemClicked, this, [this] { ui::guarded([this] { DrzewoClick(); }); });
    connect(Wyk, &QPushButton::clicked, this, &TF_Sprzet_statystyki::WykClick);
    connect(Wyk2, &QPushButton::clicked, this, &TF_Sprzet_statystyki::Wyk2Click);
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(pomoc, &QPushButton::clicked, this,
            [this] { shell::showHelp(QStringLiteral("stat2.htm"), shell::HelpForm::Short, this); });

    // Both chart pages: save and print the page's chart, zoom both charts at once.
    const auto tool = [this](QAbstractButton* b, auto action) {
        connect(b, &QAbstractButton::clicked, this, [action] { ui::guarded(action); });
    };
    // The page is looked up at the click, not here, so both pages' buttons can share one action.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Zapisz_wyk), static_cast<QAbstractButton*>(SpeedButton1)})
        tool(b, [this] { narzedziaStrony()->save(this); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Drukuj), static_cast<QAbstractButton*>(SpeedButton2)})
        tool(b, [this] { narzedziaStrony()->print(this); });
    // Both charts take the same zoom step, whichever page the button is on, and any step enables
    // both reset buttons.
    const auto zoom = [this](bool in) {
        for (charts::ChartTools* t : {narzedzia1, narzedzia2})
            in ? t->zoomIn() : t->zoomOut();
        reset->setEnabled(true);
        reset2->setEnabled(true);
    };
    tool(powieksz, [zoom] { zoom(true); });
    tool(SpeedButton3, [zoom] { zoom(true); });
    tool(zmniejsz, [zoom] { zoom(false); });
    tool(SpeedButton4, [zoom] { zoom(false); });
    for (QAbstractButton* b : {reset, reset2})
        tool(b, [this] {
            narzedzia1->resetZoom();
            narzedzia2->resetZoom();
        });
    const auto follow = [this] {
        narzedzia1->set3D(linie_3d->isChecked());
        narzedzia2->set3D(linie_3d2->isChecked());
        narzedzia1->setMarks(ch_etykiety->isChecked());
        narzedzia2->setMarks(ch_etykiety2->isChecked());
    };
    for (QCheckBox* box : {linie_3d, linie_3d2, ch_etykiety, ch_etykiety2})
        connect(box, &QCheckBox::clicked, this, follow);
}

// showTripStatistics() clears the pointer itself after a normal run. This covers a run left by an
// exception, and the comparison keeps a pointer to another window intact.
TF_Sprzet_statystyki::~TF_Sprzet_statystyki()
{
    if (F_Sprzet_statystyki == this)
        F_Sprzet_statystyki = nullptr;
}

charts::ChartTools* TF_Sprzet_statystyki::narzedziaStrony() const
{
    return PC1->currentWidget() == A_Wykres ? narzedzia1 : narzedzia2;
}

void TF_Sprzet_statystyki::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a minimised window is restored, so shown_ keeps the load to
    // the first one.
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

// Puts up the notice and the hourglass, then leaves the query to the timer, so the event loop has
// 100 ms to paint the window before the load blocks it.
void TF_Sprzet_statystyki::FormActivate()
{
    // The notice sits a little above the middle: at a height of 571, y is 285 - 20 - 40 = 225. Its
    // width follows the list but is at least 100.
    const int w = qMax(100, Lista->width() - 5);
    pan->setGeometry(5, height() / 2 - 20 - 40, w, 40);
    pan->show();
    pan->raise();
    waiting_.emplace();
    Timer1->start();
    Panel3->setText(windowTitle());
}

void TF_Sprzet_statystyki::Timer1Timer()
{
    Timer1->stop();
    // The load keeps its own hourglass, gone before any error box it raises.
    waiting_.reset();
    ui::guarded([this] { Laduj_Statystyke(); });
    pan->hide();
}

// Empties the charts, list, tree and dane_ first, so a failed query leaves no earlier figures
// behind. One pass over the result then fills the yearly list and chart, and a second one fills
// the chart by kind.
void TF_Sprzet_statystyki::Laduj_Statystyke()
{
    ui::WaitCursor wait;
    clearChart(wykres->chart());
    clearChart(Wykres2->chart());
    Lista->setUpdatesEnabled(false);
    Drzewo->setUpdatesEnabled(false);
    Lista->clear();
    Drzewo->clear();
    dane_ = {};
    setChartTitle(wykres->chart(), windowTitle());
    // Whatever fails, the list and tree come back and the sum says what was counted.
    struct End
    {
        TF_Sprzet_statystyki* w;
        ~End()
        {
            w->StatusBar1->setText(QStringLiteral("W sumie: ") + QString::number(w->dane_.suma));
            w->Lista->setUpdatesEnabled(true);
            w->Drzewo->setUpdatesEnabled(true);
        }
    } end{this};
    dane_ = statystykaWyjazdow(ctx_.Polacz_mysql(), ctx_.NIP_ID(), typ, id.toInt());

    auto* years = new QBarSet(QStringLiteral("Lata"));
    years->setColor(navy);
    QStringList yearLabels;
    int largest = 0;
    // The row, the bar and its label are made together, so bar i and label i belong to the same
    // year. ListaClick() later reads the year from column 2.
    for (qsizetype i = 0; i < dane_.lata.size(); ++i) {
        const Wyjazdy_roczne& y = dane_.lata[i];
        auto* row = new QTreeWidgetItem(Lista, {QString::number(i + 1), QString::number(y.ilosc), y.rok});
        row->setTextAlignment(1, Qt::AlignCenter);
        row->setTextAlignment(2, Qt::AlignCenter);
        *years << y.ilosc;
        yearLabels << y.rok;
        largest = qMax(largest, y.ilosc);
    }
    // The series takes over the bar set and the chart takes over the series, so nothing is deleted
    // here. Qt attaches axes to a series already in a chart, hence addSeries() before
    // attachAxes().
    auto* bySeries = new QBarSeries(wykres->chart());
    bySeries->append(years);
    wykres->chart()->addSeries(bySeries);
    attachAxes(wykres->chart(), yearLabels, largest);

    auto* kinds = new QBarSet(QStringLiteral("Typy"));
    kinds->setColor(navy);
    QStringList kindLabels;
    largest = 0;
    for (const Ilosc& k : dane_.typy) {
        *kinds << k.ilosc;
        kindLabels << k.nazwa;
        largest = qMax(largest, k.ilosc);
    }
    auto* kindSeries = new QHorizontalBarSeries(Wykres2->chart());
    kindSeries->append(kinds);
    Wykres2->chart()->addSeries(kindSeries);
    attachAxes(Wykres2->chart(), kindLabels, largest, Qt::Horizontal);
    narzedzia1->refresh();
    narzedzia2->refresh();
}

// Builds the tree of the clicked year from dane_: the year is the root and its actions are the
// children. id_akcji is emptied first, as no action of the new tree is chosen yet.
void TF_Sprzet_statystyki::ListaClick()
{
    id_akcji.clear();
    QTreeWidgetItem* row = Lista->currentItem();
    if (!row || !row->isSelected())
        return;
    Panel_szcz->hide();
    rok = row->text(2);
    Drzewo->setUpdatesEnabled(false);
    Drzewo->clear();
    auto* root = new QTreeWidgetItem(Drzewo, {rok});
    root->setIcon(0, core::icon(7));
    int children = 0;
    for (const Udzial& u : dane_.udzialy) {
        if (u.rok != rok.toInt())
            continue;
        auto* node = new QTreeWidgetItem(root, {QString::number(u.id_akcji) + QStringLiteral(" - [") + u.typ + QLatin1Char(']')});
        node->setIcon(0, core::icon(ikonaRodzaju(u.typ)));
        ++children;
    }
    Drzewo->expandAll();
    Drzewo->setUpdatesEnabled(true);
    pan_drzewo->setText(QStringLiteral("Lista akcji: ") + QString::number(children));
    // The space is split when the tree first appears, so later clicks keep the position the user
    // gave the splitter. Subtracting the rounded third makes the sizes add up: 700 gives 233 and
    // 467.
    if (Panle_tree->isHidden()) {
        Panle_tree->show();
        Splitter1->setSizes({Splitter1->width() / 3, Splitter1->width() - Splitter1->width() / 3});
    }
}

void TF_Sprzet_statystyki::DrzewoChange()
{
    QTreeWidgetItem* node = Drzewo->currentItem();
    if (!node) {
        indeks_wezla = -1;
        return;
    }
    // The absolute index: the root is 0, its children follow.
    QTreeWidgetItem* root = Drzewo->topLevelItem(0);
    // The child at position 2 gets index 3, which DrzewoClick() turns back with child(3 - 1).
    indeks_wezla = node == root ? 0 : (root ? root->indexOfChild(node) + 1 : -1);
}

// Takes the action's number out of the node's text. In "154 - [P]" the first dash is at position
// 4, so the part before it trims to "154", and the text from the bracket on gives "[P]" for the
// heading. The root holds just the year, without a dash, so its number is empty and the details
// are hidden.
void TF_Sprzet_statystyki::DrzewoClick()
{
    ui::WaitCursor wait;
    Panel->setText(QString());
    QTreeWidgetItem* root = Drzewo->topLevelItem(0);
    QTreeWidgetItem* node = !root || indeks_wezla < 0 ? nullptr : indeks_wezla == 0 ? root : root->child(indeks_wezla - 1);
    const QString text = node ? node->text(0) : QString();
    const qsizetype bracket = text.indexOf(QLatin1Char('['));
    const QString kindPart = bracket >= 0 ? text.mid(bracket) : text;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString actionId = dash >= 0 ? text.left(dash).trimmed() : QString();
    id_akcji = actionId;
    if (actionId.isEmpty()) {
        Panel_szcz->hide();
        return;
    }
    Panel->setText(QStringLiteral(" Szczegóły akcji - wyjazdu: ") + actionId + QLatin1Char('\\') + rok +
                   QStringLiteral(" - ") + kindPart);
    Panel_szcz->show();
    try {
        const SzczegolyAkcji s = szczegolyAkcji(ctx_.Polacz_mysql(), ctx_.NIP_ID(), actionId.toInt(), rok);
        et_typ->setText(s.rodzaj);
        et_miejsce->setText(s.miejsce);
        et_dowodca->setText(s.dowodca);
        et_godz->setText(s.czas);
        et_adres->setText(s.adres);
        et_miasto->setText(s.miasto);
        et_user->setText(s.uczestnikow);
        et_sprzet->setText(s.sprzetow);
    } catch (const std::exception&) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd..."),
                       QStringLiteral("W bazie Ardeno Vezovaz są niespójne dane. Operacja została przerwana"),
                       QMessageBox::Critical);
    }
}

// The caption is the state: the button opens the chart while it reads "Wykres wg lat" and returns
// to the list otherwise. The text compared and the text restored must stay equal, or the toggle
// stops working.
void TF_Sprzet_statystyki::WykClick()
{
    if (Wyk->text() == QStringLiteral("Wykres wg lat")) {
        PC1->setCurrentWidget(A_Wykres);
        Wyk->setText(cofnij);
        Wyk->setToolTip(QStringLiteral("Cofnij do listy"));
        // With the other button hidden, the two toggles cannot both be in their "< Cofnij" state.
        Wyk2->hide();
    } else {
        PC1->setCurrentWidget(A_Lista);
        Wyk->setText(QStringLiteral("Wykres wg lat"));
        Wyk->setToolTip(QStringLiteral("Pokaż wykres wg lat"));
        Wyk2->show();
    }
}

void TF_Sprzet_statystyki::Wyk2Click()
{
    if (Wyk2->text() == QStringLiteral("Wykres wg typu")) {
        PC1->setCurrentWidget(A_wykres2);
        Wyk2->setText(cofnij);
        Wyk2->setToolTip(QStringLiteral("Cofnij do listy"));
        Wyk->hide();
    } else {
        PC1->setCurrentWidget(A_Lista);
        Wyk2->setText(QStringLiteral("Wykres wg typu"));
        Wyk2->setToolTip(QStringLiteral("Pokaż wykres wg typu akcji"));
        Wyk->show();
    }
}

// Escape leaves a chart page through the same toggle as its button, which keeps caption and page
// in step; from the list it closes the window.
void TF_Sprzet_statystyki::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (PC1->currentWidget() == A_Wykres)
            WykClick();
        else if (PC1->currentWidget() == A_wykres2)
            Wyk2Click();
        else
            reject();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        shell::showHelp(QStringLiteral("stat2.htm"), shell::HelpForm::Short, this);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Blocks until the window closes. The window lives on the stack, so F_Sprzet_statystyki is valid
// during the run and is cleared before the window is destroyed.
void showTripStatistics(core::MainContext& context, QWidget* owner, const QString& typ, int id, const QString& caption)
{
    // The hourglass covers the window's making; the window keeps it up until its first load.
    ui::WaitCursor making;
    TF_Sprzet_statystyki window(context, owner);
    making.release();
    F_Sprzet_statystyki = &window;
    window.typ = typ;
    window.id = QString::number(id);
    window.setWindowTitle(caption);
    ui::runModal(&window);
    F_Sprzet_statystyki = nullptr;
}

} // namespace vorn::statistics
