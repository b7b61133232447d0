/*
 * Builds and drives the main window: pages come from the registry's factories, menu actions are
 * tied to named commands, and the start, the update check and the clean-up on closing are run from
 * here. The first show leads through FormActivate to Timer1, whose tick runs the registered start
 * sequence or, without one, openDatabases. ctx->czy_polaczono then decides whether the start may
 * be repeated from the banner. Commands go through openWindow, while keys and clicks on plain
 * labels arrive through eventFilter. The connection state, unit, settings and working year are
 * shared through ctx.
 */
#include "main/core/Unit1.h"
#include "main/core/names.h"

#include "main/core/aktualizacje.h"
#include "main/core/context.h"
#include "main/core/formats.h"
#include "main/core/frm_about.h"
#include "main/core/icons.h"
#include "main/core/nawigacja.h"
#include "main/core/registry.h"
#include "main/core/start.h"
#include "platform/base/appdir.h"
#include "platform/base/clock.h"
#include "platform/base/installation.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/sql/error.h"
#include "platform/text/dates.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"
#include "ui_Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QCursor>
#include <QMenu>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

// Points to the first window built and does not own it. The destructor clears it only when it
// still points to the window being destroyed, so code that runs late has to test it for null.
vorn::core::TForm1* Form1 = nullptr;

namespace vorn::core {
namespace {

// Indexed by page number, so the order here must match the page constants. buildPages uses the
// same number for the factory, the fallback name and the position in the stack.
const char* const pageNames[stronCount] = {"A_Pulpit", "A_Polacz", "A_Zarzad", "A_czlonek", "A_Sprzet",
                                           "A_Akcje",  "A_Szablony", "A_Zawody", "A_RSS"};

// Menu entries and tool buttons whose commands other parts register, by the handler they run.
const std::pair<const char*, const Opener*> commandOpeners[] = {
    {"Zarzad", &names::ZarzadClick},
    {"ZarzadOSP1", &names::ZarzadClick},
    {"Jednostka", &names::JednostkaOSP1Click},
    {"JednostkaOSP1", &names::JednostkaOSP1Click},
    {"RodzajeInterwencji1", &names::RodzajeInterwencji1Click},
    {"RodzajeCzonkw1", &names::RodzajeCzonkw1Click},
    {"RodzajeSzkole1", &names::RodzajeSzkole1Click},
    {"RodzajeOdznacze1", &names::RodzajeOdznacze1Click},
    {"Kodypocztowe1", &names::Kodypocztowe1Click},
    {"Kreatorraportw1", &names::rap_miesClick},
    {"rap_mies2", &names::rap_miesClick},
    {"Statystyki1", &names::StatystykiClick},
    {"Statystyki2", &names::StatystykiClick},
    {"Zestawienieroczneakcji1", &names::Zestawienieroczneakcji1Click},
    {"ZestawienieroczneAkcje1", &names::ZestawienieroczneAkcje1Click},
    {"ZestawienieroczneCao1", &names::ZestawienieClick},
    {"Zestawienieroczne2", &names::ZestawienieClick},
    {"Statystykiglobalne2", &names::Statystykiglobalne2Click},
    {"Statystykiglobalne1", &names::Statystykiglobalne2Click},
    {"czas_pracy", &names::czas_pracyClick},
    {"Czaspracy1", &names::czas_pracyClick},
    {"Czaspracy2", &names::czas_pracyClick},
    {"Szblonydokumentw1", &names::Szblonydokumentw1Click},
    {"Szablonydokumentw2", &names::Szblonydokumentw1Click},
    {"Powiadomieniaemail1", &names::Powiadomieniaemail1Click},
    {"EdytorImieninKalendarium1", &names::EdytorImieninKalendarium1Click},
    {"Budzet", &names::BudzetClick},
    {"Budzet1", &names::BudzetClick},
    {"Vixel1", &names::Vixel1Click},
    {"Vomex1", &names::Vomex1Click},
    {"Vlens1", &names::Vlens1Click},
    {"estypoczenia1", &names::estypoczenia1Click},
    {"sprzet", &names::sprzetClick},
    {"terminarz", &names::terminarzClick},
    {"ustawienia", &names::Ustawienia1Click},
    {"Ustawienia1", &names::Ustawienia1Click},
    {"Naprawbaz1", &names::Naprawbaz1Click},
    {"Wylijbazdoanalizy1", &names::analiza_bazyClick},
    {"VORN_Import", &names::VORN_ImportClick},
    {"wszystkie_przypomnienia", &names::PowiadomieniaClick},
    {"Zmierok1", &names::Zmierok1Click},
    {"Oczytymczasowepliki1", &names::Oczytymczasowepliki1Click},
    {"IDJednostkiOSP1", &names::IDJednostkiOSP1Click},
    {"New_aktualizacje", &names::New_aktualizacjeClick},
    {"Oprogramie1", &names::Oprogramie1Click},
    {"Pomoc2", &names::Pomoc2Click},
    {"PolskiZwizekOSP1", &names::PolskiZwizekOSP1Click},
    {"Bezpieczestwo1", &names::PolskiZwizekOSP1Click},
    {"Statutwzorcowy1", &names::PolskiZwizekOSP1Click},
    {"PodstawyprawneOSP1", &names::PolskiZwizekOSP1Click},
    {"KanayRSS1", &names::KanayRSS1Click},
    {"ZdalnapomocTeamViewer1", &names::ZdalnapomocTeamViewer1Click},
    {"Stonaaplikacji1", &names::Stonaaplikacji1Click},
};

// The tool bar's "Raportowanie" drop-down.
const char* const reportMenu[] = {"rap_mies2",           "Statystyki2", "ZestawienieroczneAkcje1", "Zestawienieroczne2",
                                  "Statystykiglobalne1", "Czaspracy2",  "Szablonydokumentw2"};

// The search edits that Ctrl+Z reaches, by page.
const std::pair<int, const char*> searchEdits[] = {
    {A_czlonek, "znajdz_czlonek"}, {A_Sprzet, "znajdz_sprzet"}, {A_Akcje, "znajdz_akcje"}, {A_Zawody, "znajdz_zawody"}};

const char* const bannerNoUnitStyle = "color: red; font-weight: bold;";
const char* const bannerUnitStyle = "color: navy; font-weight: bold;";

} // namespace

// An index outside 0 to stronCount - 1 gives a null string instead of reading past the table.
QString stronaName(int index)
{
    return index >= 0 && index < stronCount ? QString::fromLatin1(pageNames[index]) : QString();
}

// Months count from 1 and the table from 0: month 3 reads names[2], "MARZEC". 0 or 13 gives an
// empty string.
QString monthNameUpper(int month)
{
    static const char* const names[12] = {"STYCZEŃ", "LUTY",     "MARZEC", "KWIECIEŃ",    "MAJ",      "CZERWIEC",
                                          "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui(new Ui::TForm1), ctx(new MainContext(this))
{
    // The pages made during creation may already reach the main window.
    if (!Form1)
        Form1 = this;
    ui->setupUi(this);
    // Closing also deletes the window, so it must be created with new and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    FormCreate();
}

TForm1::~TForm1()
{
    // The update thread is a child of this window, and destroying a QThread that still runs ends
    // the program. It is therefore stopped before anything is torn down. After a normal close
    // FormClose has already done so and this call returns at once.
    stopUpdateCheck();
    FormDestroy();
    // eventFilter reads ui, so the application must stop calling it before ui is deleted below.
    qApp->removeEventFilter(this);
    waitCursor_.reset();
    delete ui;
    if (Form1 == this)
        Form1 = nullptr;
}

QStackedWidget* TForm1::PC1() const { return ui->PC1; }

QLabel* TForm1::Panel_Head() const { return ui->Panel_Head; }

QLabel* TForm1::statusPanel(int index) const { return index >= 0 && index < 3 ? status_[index] : nullptr; }

// An index outside 0 to 2 has no panel, and the text is dropped without an error.
void TForm1::setStatusPanel(int index, const QString& text)
{
    if (QLabel* panel = statusPanel(index))
        panel->setText(text);
}

void TForm1::FormCreate()
{
    // 1. Hourglass until the start has run.
    waitCursor_.emplace();
    ctx->start_przerwany = false;
    ctx->czy_polaczono = false;
    ctx->stan_startu = 0;

    // A menu in the menu bar is shown through its action. Hiding the QMenu itself would only close
    // its popup and leave the title in the bar.
    ui->Sowniki1->menuAction()->setVisible(false);
    ui->Dodatki1->menuAction()->setVisible(false);
    Menu_raport_ = new QMenu(this);
    Menu_raport_->setObjectName(QStringLiteral("Menu_raport"));
    for (const char* name : reportMenu)
        Menu_raport_->addAction(findChild<QAction*>(QString::fromLatin1(name)));
    ui->Panel_Head->setStyleSheet(QString::fromLatin1(bannerNoUnitStyle));
    ui->Panel_L->setStyleSheet(QStringLiteral("QFrame#Panel_L { background: #c0c0c0; }"));
    ui->Panel3->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold;"));
    ui->Image_logo->setPixmap(icon(27).pixmap(96, 96));
    ui->lista_menu->setColumnHidden(0, true); // the task number the option runs, never shown
    ui->lista_menu->setColumnWidth(1, 220);
    ui->et_lic->setToolTip(QStringLiteral("O programie..."));

    et_rok_ = new QToolButton(ui->ToolBar1);
    et_rok_->setObjectName(QStringLiteral("et_rok"));
    et_rok_->setText(QStringLiteral("Rok: "));
    et_rok_->setToolTip(QStringLiteral("Zmień rok"));
    ui->ToolBar1->addWidget(et_rok_);

    buildStatusBar();

    // 2. The program's own formats: dates yyyy-mm-dd, decimal comma, whatever the system says.
    // 3. The pages; the connecting page first.
    buildPages();
    buildProgressPanel();
    // Must follow buildPages: the lists it adjusts are looked up by name and are created by the
    // page factories.
    FormResize();
    nawigacja_ = new Nawigacja(*this);
    useProgramFormats(this);
    ui->PC1->setCurrentIndex(A_Polacz);

    // 4. The working year is this year.
    const QDate today = clock::today();
    // The date text begins with the year, so its first four characters are the working year:
    // "2031-04-09" gives "2031".
    ctx->setRok_roboczy(text::dateText(today).left(4).trimmed());

    // 5. Version and build, as the about box states them.
    {
        // The about box is built only to read its labels and is destroyed at the end of this block
        // without being shown. The build number taken from it goes to the update check, and its
        // text form becomes the updater's second argument.
        TF_about about(this);
        const QString label2 = about.Label2()->text();
        ctx->nr_kompilacji = buildNumber(label2);
        ctx->obecna_wersja = QString::number(ctx->nr_kompilacji);
        ui->New_aktualizacje->setText(updatesCaption(about.wwww()->text(), label2));
    }

    // 6. The printouts' date line keeps the day the program started.
    ctx->Logo_data = logoData(today);

    // 7. and 8. The pages' filters from today; no unit data yet; the shared lists start empty.
    for (const char* name : {"Data_zarzad", "data_od_czlonek", "data_do_czlonek", "d_zawody_od", "d_zawody_do",
                             "d_akcje_od", "d_akcje_do"})
        if (auto* picker = findChild<QDateEdit*>(QString::fromLatin1(name)))
            picker->setDate(today);
    if (auto* filter = findChild<QComboBox*>(QStringLiteral("cmb_filtr_czlonek")))
        if (filter->count() > 0)
            filter->setCurrentIndex(0);
    ctx->czy_dane_jednostki = false;
    ctx->clearLists();

    // 9. Hints on the program's hint colour.
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(183, 255, 255));
    QToolTip::setPalette(hints);

    // 10. The printouts' folder.
    QDir().mkpath(programPath(QStringLiteral("tmp_obj")));

    // 11. and 12. The desktop's reminder header and statistic headers, when the desktop has them.
    if (auto* header = findChild<QWidget*>(QStringLiteral("Panel_przyp_nag")))
        if (auto* close = findChild<QWidget*>(QStringLiteral("close_przypom")))
            header->setToolTip(close->toolTip());
    const QString year = QString::number(today.year());
    const QString month = monthNameUpper(today.month());
    const std::pair<const char*, QString> headers[] = {{"Panel_rok_ilosc", QStringLiteral("Wyjazdy - ") + year},
                                                       {"Panel_rok_godz", QStringLiteral("Czas pracy - ") + year},
                                                       {"Panel_mies_ilosc", QStringLiteral("Wyjazdy - ") + month},
                                                       {"Panel_mies_godz", QStringLiteral("Czas pracy - ") + month}};
    for (const auto& [name, text] : headers)
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(text);

    // Only created here; FormActivate starts it. The 200 ms let the window be drawn before the
    // start, which blocks the UI thread while the databases are opened.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(200);
    connect(Timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer_Message_ = new QTimer(this);
    Timer_Message_->setObjectName(QStringLiteral("Timer_Message"));
    Timer_Message_->setInterval(300);
    connect(Timer_Message_, &QTimer::timeout, this, &TForm1::Timer_MessageTimer);
    Timer_akt_ = new QTimer(this);
    Timer_akt_->setObjectName(QStringLiteral("Timer_akt"));
    Timer_akt_->setInterval(300);
    connect(Timer_akt_, &QTimer::timeout, this, &TForm1::Timer_aktTimer);
    Timer_akt2_ = new QTimer(this);
    Timer_akt2_->setObjectName(QStringLiteral("Timer_akt2"));
    Timer_akt2_->setInterval(1000);
    connect(Timer_akt2_, &QTimer::timeout, this, &TForm1::Timer_akt2Timer);

    // Called once by hand because the signal connected next reports later changes only, and the
    // banner needs a text from the beginning.
    showBanner();
    connect(ctx, &MainContext::activeUnitChanged, this, &TForm1::showBanner);
    connect(ctx, &MainContext::workingYearChanged, this, &TForm1::showWorkingYear);
    connectCommands();

    // The window sees keys before its controls.
    qApp->installEventFilter(this);
}

// The numbers are minimum widths, so a longer text widens its panel. Panel 0 shows the working
// year, panel 1 the place in the program, and panel 2 is emptied by backToDesktop. The filter on
// the bar catches the double click that changes the year.
void TForm1::buildStatusBar()
{
    const int widths[3] = {55, 200, 50};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(ui->StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1_%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        ui->StatusBar1->addWidget(panel);
        status_[i] = panel;
    }
    status_[0]->setText(QStringLiteral("Rok: "));
    status_[1]->setText(QStringLiteral("Jesteś w: PULPIT"));
    ui->StatusBar1->installEventFilter(this);
}

void TForm1::buildProgressPanel()
{
    // The list loaders' panel: its caption, then the bar. It stands over the page being filled and
    // places itself whenever a loader shows it.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel_Progress"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setStyleSheet(QStringLiteral("QFrame#Panel_Progress { background: #c0c0c0; border: 1px solid gray; }"
                                        "QLabel { font-weight: bold; }"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* caption = new QLabel(QStringLiteral("Ładowanie: "), panel);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    Progress_ = new QProgressBar(panel);
    Progress_->setObjectName(QStringLiteral("Progress"));
    layout->addWidget(Progress_);
    panel->hide();
    // The filter sees the panel's Show event and calls placeProgressPanel, so the loaders need not
    // know where it belongs.
    panel->installEventFilter(this);
    Panel_Progress_ = panel;
}

void TForm1::placeProgressPanel()
{
    // Its top half the window's height less its own, 30 pixels right of the side column, as wide as
    // the pages less 60.
    QWidget* side = ui->Panel_L;
    // With a side column 200 wide at the left edge, a window 700 high, pages 800 wide and a panel
    // hint 60 high, the panel gets left 230, top 290, width 740 and height 60. Its lower edge then
    // lies on the window's middle line. The qMax keeps the width from going negative on narrow
    // pages.
    const int left = side->mapTo(this, QPoint(side->width(), 0)).x() + 30;
    const int height = Panel_Progress_->sizeHint().height();
    Panel_Progress_->setGeometry(left, this->height() / 2 - height, qMax(ui->PC1->width() - 60, 0), height);
    Panel_Progress_->raise();
}

// Adds a widget for each number, even when no factory is registered or the factory yields nothing.
// Leaving one out would shift the pages after it, and constants such as A_Akcje would then select
// the wrong page.
void TForm1::buildPages()
{
    for (int i = 0; i < stronCount; ++i) {
        QWidget* page = nullptr;
        if (const PageFactory factory = registry().page(i))
            ui::guarded([&] { page = factory(*ctx, ui->PC1); });
        if (!page)
            page = new QWidget(ui->PC1);
        // A name set by the factory is kept; the fallback applies only to a page that came without
        // one.
        if (page->objectName().isEmpty())
            page->setObjectName(stronaName(i));
        ui->PC1->addWidget(page);
    }
}

// Connects by object name, so a table entry whose action is not in the form is passed over.
// Several actions may share an opener, as Budzet and Budzet1 do. The lambda keeps a pointer to the
// opener, which stays valid because the table points at namespace-level objects.
void TForm1::connectCommands()
{
    for (const auto& [actionName, opener] : commandOpeners) {
        if (auto* action = findChild<QAction*>(QString::fromLatin1(actionName))) {
            connect(action, &QAction::triggered, this, [this, opener] { openWindow(*opener); });
        }
    }
    connect(ui->Zamknij1, &QAction::triggered, this, &TForm1::Zamknij1Click);
    connect(ui->Zamknij2, &QAction::triggered, this, &TForm1::Zamknij1Click);
    connect(ui->Sprawdaktualizacje1, &QAction::triggered, this, &TForm1::Sprawdaktualizacje1Click);
    connect(ui->raporty, &QAction::triggered, this, &TForm1::raportyClick);
    // Labels and frames send no clicked signal, so for these the mouse release is caught in
    // eventFilter.
    ui->et_aktualizacje->installEventFilter(this);
    connect(et_rok_, &QToolButton::clicked, this, [this] { openWindow(names::Zmierok1Click); });
    connect(ui->zmien_jednostke, &QPushButton::clicked, this, &TForm1::zmien_jednostkeClick);
    ui->Panel_Head->installEventFilter(this);
    ui->Panel4->installEventFilter(this);
    ui->et_lic->installEventFilter(this);
    ui->et_OSP->installEventFilter(this);
}

void TForm1::raportyClick()
{
    Menu_raport_->popup(QCursor::pos());
}

// The way from a command name to its window. FormActivate afterwards arms the start timer if the
// start has not run yet; once it has, the call changes nothing.
void TForm1::openWindow(const QString& name)
{
    ui::guarded([&] { registry().open(name, *ctx, this); });
    FormActivate();
}

void TForm1::Wykonaj_zadanie(int task)
{
    {
        const ui::WaitCursor wait;
        ui::guarded([&] { nawigacja_->Wykonaj_zadanie(task); });
    }
    FormActivate();
}

void TForm1::zmien_jednostkeClick()
{
    // The account's units are listed only once its password was asked for: a start that stopped
    // before is run again.
    if (start_do_ponowienia) {
        // Called directly because FormActivate no longer arms the timer once start_przerwany is
        // true.
        Timer1Timer();
        return;
    }
    openWindow(names::zmien_jednostkeClick);
}

// Records only a command that was enabled until now. One already off for another reason is not
// listed, so undoStartMarks will not switch it on by mistake. The two hideForStart methods keep
// the same rule for visibility.
void TForm1::switchOffForStart(QAction* command)
{
    if (!command || !command->isEnabled())
        return;
    command->setEnabled(false);
    startSwitchedOff_.append(command);
}

void TForm1::hideForStart(QAction* command)
{
    if (!command || !command->isVisible())
        return;
    command->setVisible(false);
    startHiddenCommands_.append(command);
}

void TForm1::hideForStart(QWidget* control)
{
    // isHidden is used rather than isVisible because a control on a page not now in front is
    // invisible without having been hidden. Testing isVisible would skip it, and it would appear
    // once its page came up.
    if (!control || control->isHidden())
        return;
    control->hide();
    startHiddenControls_.append(control);
}

void TForm1::markStartFailedCaption()
{
    // The test keeps a repeated start from adding the suffix a second time.
    if (!windowTitle().endsWith(start::bladPolaczeniaTytulu))
        setWindowTitle(windowTitle() + start::bladPolaczeniaTytulu);
}

// A snapshot made of list lengths, not of the commands themselves. It works because marks are only
// appended, so everything past these lengths was added later.
TForm1::StartMarks TForm1::startMarks() const
{
    return {startSwitchedOff_.size(), startHiddenCommands_.size(), startHiddenControls_.size(),
            windowTitle().endsWith(start::bladPolaczeniaTytulu)};
}

// Takes back the marks set after the snapshot and leaves older ones alone. If the snapshot holds 2
// switched-off commands and the list now has 5, entries 2, 3 and 4 are enabled and the list is cut
// to 2. Entries that have become null are skipped. The caption suffix goes only if the snapshot
// did not already have it.
void TForm1::undoStartMarks(const StartMarks& since)
{
    if (!since.failedCaption && windowTitle().endsWith(start::bladPolaczeniaTytulu))
        setWindowTitle(windowTitle().chopped(start::bladPolaczeniaTytulu.size()));
    for (qsizetype i = since.switchedOff; i < startSwitchedOff_.size(); ++i)
        if (QAction* command = startSwitchedOff_[i])
            command->setEnabled(true);
    for (qsizetype i = since.hiddenCommands; i < startHiddenCommands_.size(); ++i)
        if (QAction* command = startHiddenCommands_[i])
            command->setVisible(true);
    for (qsizetype i = since.hiddenControls; i < startHiddenControls_.size(); ++i)
        if (QWidget* control = startHiddenControls_[i])
            control->show();
    // qMin lets the lists only shrink: a snapshot longer than the present list would otherwise pad
    // it with null entries.
    startSwitchedOff_.resize(qMin(since.switchedOff, startSwitchedOff_.size()));
    startHiddenCommands_.resize(qMin(since.hiddenCommands, startHiddenCommands_.size()));
    startHiddenControls_.resize(qMin(since.hiddenControls, startHiddenControls_.size()));
}

// The banner falls back to the no-unit text as soon as no unit is active. et_OSP differs: an empty
// name leaves the previous text in place.
void TForm1::showBanner()
{
    if (ctx->hasActiveUnit()) {
        ui->Panel_Head->setText(QStringLiteral("     ") + ctx->unit().nazwa);
        ui->Panel_Head->setStyleSheet(QString::fromLatin1(bannerUnitStyle));
    } else {
        ui->Panel_Head->setText(noUnitBanner);
        ui->Panel_Head->setStyleSheet(QString::fromLatin1(bannerNoUnitStyle));
    }
    if (!ctx->unit().nazwa.isEmpty())
        ui->et_OSP->setText(ctx->unit().nazwa);
}

void TForm1::showWorkingYear()
{
    const QString text = QStringLiteral("Rok: ") + ctx->rok_roboczy();
    et_rok_->setText(text);
    setStatusPanel(0, text);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events also come when the window is restored or maximised; shown_ limits this call to
    // the first.
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

// Starting a QTimer that already runs would begin its 200 ms again, so repeated calls could keep
// putting the start off. The isActive test prevents that.
void TForm1::FormActivate()
{
    if (!ctx->start_przerwany && !Timer1_->isActive())
        Timer1_->start();
}

void TForm1::Timer1Timer()
{
    // Set before any work: the start may open windows that process events, and a FormActivate call
    // from there must not arm the timer for a second start.
    ctx->start_przerwany = true;
    Timer1_->stop();
    // Also when the banner runs the start again.
    if (!waitCursor_)
        waitCursor_.emplace();
    // The start sequence plugs in here; until then the databases are opened and the desktop shown.
    // A start that fails on the way stops there: it is not run again by the fallback.
    const auto sequence = registry().hasRoutine(names::Timer1Timer.name()) ? registry().routine(names::Timer1Timer)
                                                                           : std::function<void(TForm1&)>();
    if (sequence)
        ui::guarded([&] { sequence(*this); });
    else
        openDatabases();
    // Comes after both ways of starting, so the hourglass is also removed when no connection was
    // made.
    defaultCursor();
    // While this is true, Escape leaves the connecting page in place and a click on the banner
    // runs the start again instead of offering the units.
    start_do_ponowienia = !ctx->czy_polaczono;
}

void TForm1::defaultCursor()
{
    waitCursor_.reset();
}

// The second connection is tried only when the first succeeds, and stan_startu is set to 0 only
// when both do. Otherwise it keeps its value, and komunikatStanu is called with it. Whether the
// desktop is shown depends on czy_polaczono, not on the two return values.
void TForm1::openDatabases()
{
    if (Polaczenie_do_bazy_JET()) {
        if (Polaczenie_do_MySQL())
            ctx->stan_startu = 0;
    }
    if (ctx->czy_polaczono) {
        ui->PC1->setCurrentIndex(A_Pulpit);
        showMaximized();
    }
    start::komunikatStanu(ctx->stan_startu);
}

bool TForm1::Polaczenie_do_bazy_JET() { return start::Polaczenie_do_bazy_JET(*this); }

bool TForm1::Polaczenie_do_MySQL() { return start::Polaczenie_do_MySQL(*this); }

void TForm1::Timer_MessageTimer()
{
    // This timer repeats every 300 ms. Stopping it first keeps further ticks from opening the
    // window again while the first one is still up.
    Timer_Message_->stop();
    openWindow(names::Timer_MessageTimer);
}

void TForm1::Zamknij1Click()
{
    if (ui::Okno_Komunikatu(QStringLiteral("Zamknięcie..."), QStringLiteral("Czy napewno chcesz zamknąć Ardeno Werdan?"),
                            3) == 1)
        close();
}

// Accepts without asking, because the question belongs to Zamknij1Click alone. FormClose has to
// run here, while the window and its context still exist.
void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// The update thread is stopped first, then the lists are emptied, and the connections are closed
// last. The destructor stops the update check once more, which is harmless by then.
void TForm1::FormClose()
{
    const ui::WaitCursor wait;
    licznik_aktualizacji = 0;
    stopUpdateCheck();
    ctx->clearLists();
    ctx->closeConnections();
}

void TForm1::FormDestroy()
{
    // The maker's message is shown once; whatever is left of it goes with the program.
    const QDir folder(programFolder());
    // QDir::Hidden is needed because a file with the hidden attribute would otherwise not be
    // listed. The comparison below ignores case, so "MESSAGE.DAT" is removed as well.
    const QStringList found =
        folder.entryList({QStringLiteral("message.dat")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QString& name : found)
        if (name.compare(QLatin1String("message.dat"), Qt::CaseInsensitive) == 0)
            QFile::remove(folder.filePath(name));
}

// Besides changing the page this shows the tool bar again, closes the open list and resets the two
// status panels that describe the page just left.
void TForm1::backToDesktop()
{
    ui->ToolBar1->setVisible(true);
    ui->PC1->setCurrentIndex(A_Pulpit);
    nawigacja_->zamknijListe();
    setStatusPanel(1, QStringLiteral("Jesteś w: PULPIT"));
    setStatusPanel(2, QString());
}

// Returning true makes eventFilter swallow the key. On the desktop Escape has nothing to leave, so
// it is passed on to the control with the focus.
bool TForm1::FormKeyPress(int key)
{
    // A start that stopped keeps its connecting page, which tells why.
    if (key != Qt::Key_Escape || ui->PC1->currentIndex() == A_Pulpit || start_do_ponowienia)
        return false;
    backToDesktop();
    return true;
}

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        shell::showHelp(QStringLiteral("index.htm"), shell::HelpForm::Full, this);
        return true;
    }
    // Modifiers are compared exactly, so Ctrl+Shift+Z does not match. On a page with a search edit
    // the key moves the focus there instead of undoing. On other pages, or where the edit is not
    // found, false is returned and the focused control gets the key.
    if (key == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        for (const auto& [page, name] : searchEdits) {
            if (ui->PC1->currentIndex() != page)
                continue;
            if (auto* edit = ui->PC1->widget(page)->findChild<QLineEdit*>(QString::fromLatin1(name))) {
                edit->setFocus();
                return true;
            }
        }
    }
    return false;
}

void TForm1::FormResize()
{
    // The proportions the pages keep as the window is resized are layout rules, set once here: the
    // desktop's quarters and the news list's third are stretch factors of the pages themselves; the
    // reminder text, the template name and the news title take the width the other columns leave.
    // Nothing is sized on a resize, so the window's size stays the one the user gives it.
    const std::pair<const char*, int> stretched[] = {{"Lista_przypom", 2}, {"Lista_szablony", 1}, {"Lista_RSS", 0}};
    for (const auto& [name, column] : stretched) {
        auto* list = findChild<QTreeWidget*>(QString::fromLatin1(name));
        // A list may be absent or have fewer columns than expected, and setSectionResizeMode needs
        // a column that exists. The last column is stretched through its own header switch: column
        // 2 of a three-column list takes that way, column 2 of five the other.
        if (!list || column >= list->columnCount())
            continue;
        QHeaderView* header = list->header();
        if (column == list->columnCount() - 1)
            header->setStretchLastSection(true);
        else
            header->setSectionResizeMode(column, QHeaderView::Stretch);
    }
}

// Installed on the application, so it sees the events of all its windows, as well as on single
// controls of this one. Returning true ends delivery of the event, which also keeps the filter set
// on the control itself from running the same command twice.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys meant for dialogs pass through here too. Comparing the top-level window leaves them
        // their own Escape and F1.
        if (w && w->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (FormKeyPress(key->key()) || FormKeyDown(key->key(), key->modifiers()))
                return true;
        }
        return false;
    }
    if (event->type() == QEvent::Show && watched == Panel_Progress_) {
        placeProgressPanel();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->Panel_Head) {
            zmien_jednostkeClick();
            return true;
        }
        if (watched == ui->Panel4 || watched == ui->et_lic) {
            openWindow(names::Oprogramie1Click);
            return true;
        }
        if (watched == ui->et_aktualizacje) {
            Sprawdaktualizacje1Click();
            return true;
        }
        if (watched == ui->et_OSP) {
            // The task needs the database, so without a connection the click is consumed and
            // nothing is run.
            if (ctx->czy_polaczono)
                Wykonaj_zadanie(3);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == ui->StatusBar1) {
        if (ctx->czy_polaczono)
            openWindow(names::Zmierok1Click);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- The update check ---------------------------------------------------------------------------

QLabel* TForm1::et_aktualizacje() const { return ui->et_aktualizacje; }

TAktualizacje* TForm1::aktualizacje() const { return aktualizacje_.data(); }

// Starts at most one check per window. When the setting is not 1 or no unit is active yet, the
// flag stays false, so a later call can still start it.
void TForm1::startUpdateCheck()
{
    if (updateCheckStarted_ || ctx->ust().Ust_sprawdzaj_aktualizacje != 1 || !ctx->hasActiveUnit())
        return;
    updateCheckStarted_ = true;
    licznik_aktualizacji = 0;
    Timer_akt2_->start();
    aktualizacje_ = new TAktualizacje(net::FtpEndpoint::fromInstallation(Installation::current()),
                                      programPath(updateListLocal), ctx->nr_kompilacji, this);
    connect(aktualizacje_, &TAktualizacje::answered, this, &TForm1::updateAnswered);
    // The thread object frees itself once it has finished. This connection does not involve the
    // window, so it still works after stopUpdateCheck has let the thread go.
    connect(aktualizacje_, &QThread::finished, aktualizacje_, &QObject::deleteLater);
    aktualizacje_->start();
}

// A failed answer stops the waiting timer at once, so the firewall question does not appear. Any
// other answer sets the counter to -1, which Timer_akt2Timer reads at its next tick as a sign to
// stop. Only an available update shows the label and starts its blinking.
void TForm1::updateAnswered(UpdateAnswer answer)
{
    if (answer == UpdateAnswer::Failed) {
        Timer_akt2_->stop();
        ui->et_aktualizacje->hide();
        return;
    }
    licznik_aktualizacji = -1;
    if (answer == UpdateAnswer::NoUpdate) {
        ui->et_aktualizacje->hide();
    } else {
        ui->et_aktualizacje->show();
        Timer_akt_->start();
    }
}

void TForm1::stopUpdateCheck()
{
    if (!aktualizacje_)
        return;
    // A transfer sees the stop within about 100 ms; the limit is for a resolver that hangs.
    if (!aktualizacje_->stopAndWait(5000)) {
        qWarning("The update check did not end in time; it is left to end on its own");
        // A thread still running must not be destroyed together with its parent. Dropping its
        // connections to this window and its parent lets it outlive the window, and the finished
        // connection still deletes it at the end.
        aktualizacje_->disconnect(this);
        aktualizacje_->setParent(nullptr);
    }
    aktualizacje_ = nullptr;
}

// Swaps the two colours on each tick until the counter reaches 6. Counting from 0, that is six
// changes in about 1.8 seconds, and the seventh tick stops the timer. Six being even, the label
// ends in the same colour phase as it started.
void TForm1::Timer_aktTimer()
{
    if (licznik_migniec_akt >= 6) {
        Timer_akt_->stop();
        return;
    }
    ++licznik_migniec_akt;
    noticeYellow_ = !noticeYellow_;
    ui->et_aktualizacje->setStyleSheet(
        noticeYellow_ ? QStringLiteral("QLabel#et_aktualizacje { background: yellow; color: black; font-weight: bold; }")
                      : QStringLiteral("QLabel#et_aktualizacje { background: black; color: yellow; font-weight: bold; }"));
}

// Counts the seconds without an answer. From 0, the ninth tick leaves the counter at 9 and still
// returns; the tenth makes it 10 and leads to the question, about ten seconds after the check
// began.
void TForm1::Timer_akt2Timer()
{
    if (licznik_aktualizacji == -1) {
        Timer_akt2_->stop();
        return;
    }
    ++licznik_aktualizacji;
    if (licznik_aktualizacji <= 9)
        return;
    // Stopped before the box opens, because a message box runs its own event loop and further
    // ticks would put up a second question.
    Timer_akt2_->stop();
    const QString text = QStringLiteral("W Ardeno Werdan masz ustawioną opcję: Sprawdzaj aktualizacje\r\n") +
                         QStringLiteral("Wykryto problem z połączeniem się do serwera aktualizacji! Sprawdź czy Zapora "
                                        "ogniowa nie blokuje Ardeno lub wyłącz automatyczne aktualizacje") +
                         QStringLiteral("\r\n") + QStringLiteral("Czy uruchomić okno Zapory ogniowej?");
    if (ui::Okno_Komunikatu(QStringLiteral("Nie można sprawdzić aktualizacji!"), text, 5) != 1)
        return;
    // For this run only; the stored setting stays.
    Ustawienia settings = ctx->ust();
    settings.Ust_sprawdzaj_aktualizacje = 0;
    ctx->setUstawienia(settings);
    const int result = UruchomApplet(QStringLiteral("firewall.cpl"));
    // Results up to 32 count as failures, as with ShellExecute, and 33 or more as success. The
    // test for 31 has to come first, since the wider one would include it.
    if (result == 31)
        ui::messageBox(this, QStringLiteral("Błąd uruchomienia..."),
                       QStringLiteral("Nie mogę uruchomić mudułu Zapory ogniowej Windows!"), QMessageBox::Critical);
    else if (result <= 32)
        ui::messageBox(this, QStringLiteral("Błąd uruchomienia..."),
                       QStringLiteral("Próba otwarcia Zapory ogniowej zakończyła się niepowodzeniem!"),
                       QMessageBox::Critical);
}

// Checks that the updater exists, asks the user, starts it and only then closes this program. Both
// a missing file and a failed start end in the same message and leave the program running.
void TForm1::Sprawdaktualizacje1Click()
{
    const QString updater = programExecutable(QStringLiteral("VORN_Update.exe"));
    const auto missing = [this] {
        ui::messageBox(this, QStringLiteral("Brak aplikacji..."),
                       QStringLiteral("Nie mogę odszukać mudułu Aktualizacji na Twoin dysku"), QMessageBox::Information);
    };
    if (!QFileInfo(updater).isFile()) {
        missing();
        return;
    }
    if (ui::messageBox(this, QStringLiteral("Aktualizacje..."),
                       QStringLiteral("Aby sprawdzić i zaktualizować System, muszę przed tym zamknąć Ardeno Werdan\r\n"
                                      "Czy chcesz sprawdzić aktualizację?"),
                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The program folder with its trailing separator, and the own build.
    const QStringList arguments{QDir::toNativeSeparators(programFolder() + QLatin1Char('/')), ctx->obecna_wersja};
    if (!shell::start(updater, arguments)) {
        // Ending the program would leave the user with neither program.
        missing();
        return;
    }
    // Goes straight to closeEvent, so the user, having just agreed, is not asked about closing a
    // second time.
    close();
}

// Puts the close off to the next pass of the event loop, so the calling handler can return before
// the window starts to go. With Form1 as the timer's context the call is dropped if the window is
// destroyed in between. Without a main window nothing happens.
void zakonczProgram()
{
    if (Form1)
        QTimer::singleShot(0, Form1, [] {
            if (Form1)
                Form1->close();
        });
}

} // namespace vorn::core
