/*
 * Runs the main window: it builds the ribbon and the stacked pages and routes commands to pages,
 * dialogs or windows opened by name through the registry. The constructor prepares the window and
 * decides logowanie; the first show leads to FormActivate, which reads the settings, may start the
 * update check and starts Timer1, whose handler loads the account's data. Ribbon, command tree and
 * keys share the same command methods. Account, active year, settings and hint lists live in the
 * BudgetContext. On closing, the update thread is stopped before the database connection is
 * closed.
 */
#include "budget/core/Unit1.h"

#include "budget/core/A_Pocz.h"
#include "budget/core/A_Slowniki.h"
#include "budget/core/aktualizacje.h"
#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/core/daty.h"
#include "budget/core/Frm_About.h"
#include "budget/core/Frm_Ustawienia.h"
#include "budget/core/registry.h"
#include "budget/core/szukanie.h"
#include "platform/base/appdir.h"
#include "platform/base/clock.h"
#include "platform/base/installation.h"
#include "platform/net/net.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Unit1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

// Set by the first window made and cleared by that same window's destructor; a second one made
// meanwhile leaves it alone. It is null before and after that window's life, so a user of it has
// to test it.
vorn::budget::TForm1* Form1 = nullptr;

namespace vorn::budget {
namespace {

const QString navPulpit = QStringLiteral("Jesteś w: Pulpit");
const QString navLista = QStringLiteral("Jesteś w: Lista budżetowa");
const QString navSlowniki = QStringLiteral("Jesteś w: Baza grup budżetowych");
const QString treeSearchHint = QStringLiteral("Szukaj w drzewie...");

// The ribbon's commands: object name, caption, icon.
struct Komenda
{
    const char* name;
    const char* text;
    QStyle::StandardPixmap icon;
};

// The order here does not decide the place on the ribbon; buildRibbon puts the buttons into groups
// by name. Commands connected later but absent here, such as Zamknij and Ukryj_wstege, have to
// come from the form, which setupUi creates first.
const Komenda komendy[] = {
    {"Nowy", "Nowy budżet", QStyle::SP_FileIcon},
    {"Edytuj", "Edytuj budżet", QStyle::SP_FileDialogDetailedView},
    {"Lista", "Lista budżetowa", QStyle::SP_FileDialogListView},
    {"Szukaj", "Szukaj...", QStyle::SP_FileDialogContentsView},
    {"Baza", "Baza słownikowa", QStyle::SP_DirIcon},
    {"Usun_pliki", "Usuń pliki...", QStyle::SP_TrashIcon},
    {"Usun_budzet", "Usuń budżet", QStyle::SP_DialogDiscardButton},
    {"STOP", "STOP!", QStyle::SP_BrowserStop},
    {"Pomoc", "Pomoc", QStyle::SP_DialogHelpButton},
    {"O_programie", "O programie", QStyle::SP_MessageBoxInformation},
    {"Kreator_raportow", "Kreator raportów", QStyle::SP_FileDialogInfoView},
    {"Kreator_statystyk", "Kreator statystyk", QStyle::SP_ComputerIcon},
    {"Sprawdz_aktualizacje", "Sprawdź aktualizacje", QStyle::SP_BrowserReload},
    {"Ustawienia_aplikacji", "Ustawienia aplikacji", QStyle::SP_FileDialogToParent},
    {"Wyslij_SMS", "Wyślij SMS", QStyle::SP_ArrowForward},
    {"Status_SMS", "Status-przedłuż SMS", QStyle::SP_ArrowRight},
};

// Upper case of a-z only, as the tree search compares.
QString foldAz(const QString& s)
{
    // The code of 'a' is 97 and of 'A' 65, hence the 32 taken off. Polish letters keep their case:
    // "budżet" and "BUDżET" both fold to "BUDżET", but "BUDŻET" stays different and does not match
    // them.
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

// The iterator walks depth first, a parent before its children, collapsed branches included, so
// the list follows the order of the fully opened tree. The items still belong to the tree.
QList<QTreeWidgetItem*> nodesInOrder(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        out << *it;
    return out;
}

} // namespace

// An argument of blanks alone counts as found, since it is not empty. The null string returned
// when there is none lets the constructor tell the two cases apart.
QString pierwszyArgument(const QStringList& arguments)
{
    for (const QString& a : arguments)
        if (!a.isEmpty())
            return a;
    return {};
}

// Gives the account key stored in VORN.db, taken from the row with the lowest id. A missing file,
// a failed open or query, an empty table and a null value end in an empty string, which the
// constructor takes as no match.
QString kluczKonta()
{
    const QString path = programPath(QStringLiteral("VORN.db"));
    if (!QFileInfo(path).isFile())
        return {};
    // A name of its own keeps this short-lived connection apart from others in the process, since
    // addDatabase replaces one of the same name.
    const QString name = QStringLiteral("klucz_") + QUuid::createUuid().toString(QUuid::Id128);
    QString head;
    {
        // The connection and the query live in an inner block because removeDatabase may run only
        // when no object uses the connection any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT HEAD_ID FROM VORN_Key ORDER BY id LIMIT 1")) && q.next() &&
                !q.value(0).isNull())
                head = q.value(0).toString().trimmed();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return head;
}

// Builds the whole window but reads no settings file and loads no budget data yet; that waits for
// FormActivate and Timer1Timer. The order matters: setupUi makes the hosts, buildRibbon and
// buildPages fill them, and connectCommands comes after because it looks up the actions, the year
// list and the pages.
TForm1::TForm1(const QStringList& arguments, QWidget* parent, const QString& connectionName)
    : QMainWindow(parent), ui(new Ui::TForm1), ctx(new BudgetContext(this, connectionName))
{
    if (!Form1)
        Form1 = this;
    ui->setupUi(this);
    buildRibbon();
    buildPages();

    // 1. and 2. The printouts' folder and date line.
    QDir().mkpath(programPath(QStringLiteral("tmp_obj")));
    const QString today = budgetDateText(clock::today());
    ctx->Logo_data = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: ") + today +
                     QStringLiteral("</font></div>");
    // 3. to 5. No entry form shown yet, no notice; the build as the about box states it; today's layout.
    new_Aktualizacje_->hide();
    ctx->obecna_wersja = obecnaWersja();
    ctx->Format_Daty = poczatkowyFormatDaty(today);
    // 6. and 7. Tabs hidden until the settings say; the defaults before the file is read.
    ribbonPages_->hide();
    ctx->setUstawienia(UstawieniaBudzetu{});
    ui->PC1->setCurrentIndex(Strona::A_Pocz);
    ui->Pasek->hide();
    ui->Stop_laduj2->hide();
    ui->et_progress->clear();
    ui::shadeWhileFocused(ui->tool_szukaj, ui::infoBackground);
    ui::setSearchPrompt(ui->tool_szukaj, treeSearchHint);

    // 8. The account: a blank one is told at the start; any other only when the installation's key
    // names it, so no other account's data can be reached from the command line.
    const QString argument = pierwszyArgument(arguments);
    if (!argument.isNull()) {
        // A blank argument lets the start go on with a blank Head_ID; Timer1Timer then reports the
        // missing identifier and loads nothing.
        if (argument.trimmed().isEmpty())
            logowanie = true;
        else {
            const QString key = kluczKonta();
            logowanie = !key.isEmpty() && argument.trimmed() == key;
        }
        if (logowanie) {
            ctx->Head_ID = argument;
            ui->Drzewo->expandAll();
        }
    }

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(300);
    connect(Timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer_akt2_ = new QTimer(this);
    Timer_akt2_->setObjectName(QStringLiteral("Timer_akt2"));
    Timer_akt2_->setInterval(1000);
    connect(Timer_akt2_, &QTimer::timeout, this, &TForm1::Timer_akt2Timer);

    connectCommands();
    // The filter on the application lets eventFilter see key presses before the focused widget
    // does. The destructor must take it off while the window is still whole.
    qApp->installEventFilter(this);
}

// The update thread is stopped first, since its signals lead into this window. Deleting ui frees
// just the structure of pointers; the widgets are children of the window and go with it.
TForm1::~TForm1()
{
    stopUpdateCheck();
    qApp->removeEventFilter(this);
    for (Lista l : {Lista::Grupy, Lista::jednostki, Lista::przeznaczenie, Lista::sprzedawcy})
        ctx->setLista(l, {});
    delete ui;
    if (Form1 == this)
        Form1 = nullptr;
}

// ---- Building -----------------------------------------------------------------------------------

void TForm1::buildRibbon()
{
    // The actions must exist before the ribbon's tabs are filled, because button() looks them up
    // by object name. The window owns them.
    for (const Komenda& k : komendy) {
        auto* a = new QAction(style()->standardIcon(k.icon), QString::fromUtf8(k.text), this);
        a->setObjectName(QString::fromLatin1(k.name));
        // A tool button shows the icon text, which Qt derives from the caption without its "...".
        a->setIconText(a->text());
    }
    action(QStringLiteral("STOP"))->setEnabled(false);

    auto* ribbonLayout = new QVBoxLayout(ui->Ribbon1);
    ribbonLayout->setContentsMargins(0, 0, 0, 0);
    ribbonLayout->setSpacing(0);
    Ribbon1_ = ui->Ribbon1;
    Ribbon1_->setToolTip(QStringLiteral("Ardeno Budżet v1.2"));
    auto* tabs = new QTabBar(Ribbon1_);
    tabs->setObjectName(QStringLiteral("Ribbon1_zakladki"));
    auto* pages = new QStackedWidget(Ribbon1_);
    pages->setObjectName(QStringLiteral("Ribbon1_strony"));
    pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // ribbonPages_ holds the command groups alone. Hiding it folds the ribbon to the row with the
    // tabs and the help button, which stay usable.
    ribbonPages_ = pages;
    {
        // The tab row ends with the ribbon's help button.
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 2, 0);
        row->addWidget(tabs);
        row->addStretch(1);
        auto* help = new QToolButton(Ribbon1_);
        help->setObjectName(QStringLiteral("Ribbon1_pomoc"));
        help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
        help->setToolTip(QStringLiteral("Pomoc"));
        help->setAutoRaise(true);
        connect(help, &QToolButton::clicked, this, [this] { ui::guarded([this] { PomocClick(); }); });
        row->addWidget(help);
        ribbonLayout->addLayout(row);
    }
    ribbonLayout->addWidget(pages);
    // A tab and its page share an index because page() adds both in one call. The page goes in
    // before its tab, as the first addTab already sends currentChanged(0).
    connect(tabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    const auto button = [this](QWidget* parent, const char* name) {
        auto* b = new QToolButton(parent);
        // The default action gives the button its caption, icon and enabled state and is triggered
        // by a click, so disabling the action is enough to disable the button.
        b->setDefaultAction(action(QString::fromLatin1(name)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // The captions stay whole; a narrow window grows to the ribbon's width instead.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return b;
    };
    const auto group = [](QWidget* page, const QString& title, const char* name = nullptr) {
        auto* g = new QGroupBox(title, page);
        if (name)
            g->setObjectName(QString::fromLatin1(name));
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 2);
        static_cast<QHBoxLayout*>(page->layout())->addWidget(g);
        return g;
    };
    const auto page = [&](const QString& title) {
        auto* p = new QWidget(pages);
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(2, 2, 2, 2);
        pages->addWidget(p);
        tabs->addTab(title);
        return p;
    };
    const auto add = [](QGroupBox* g, QWidget* w) { g->layout()->addWidget(w); };

    QWidget* opcje = page(QStringLiteral("Budżet - Opcje"));
    QGroupBox* g = group(opcje, QStringLiteral("Budżet"));
    add(g, button(g, "Nowy"));
    add(g, button(g, "Edytuj"));
    {
        auto* box = new QWidget(g);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Aktywny rok"), box));
        cmb_rok_ = new QComboBox(box);
        cmb_rok_->setObjectName(QStringLiteral("cmb_rok"));
        cmb_rok_->setMinimumWidth(70);
        l->addWidget(cmb_rok_);
        add(g, box);
    }
    g = group(opcje, QStringLiteral("Budżet szczegóły"));
    add(g, button(g, "Lista"));
    add(g, button(g, "Szukaj"));
    add(g, button(g, "Baza"));
    g = group(opcje, QStringLiteral("Oczyszczanie"));
    add(g, button(g, "Usun_pliki"));
    add(g, button(g, "Usun_budzet"));
    g = group(opcje, QStringLiteral("Nawigator"));
    {
        auto* box = new QWidget(g);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        et_caly_budzet2_ = new QLabel(QStringLiteral("Budżet: "), box);
        et_caly_budzet2_->setObjectName(QStringLiteral("et_caly_budzet2"));
        et_wykonano_budzet2_ = new QLabel(QStringLiteral("Wykonano: "), box);
        et_wykonano_budzet2_->setObjectName(QStringLiteral("et_wykonano_budzet2"));
        edt_nawigacja_ = new QLineEdit(navPulpit, box);
        edt_nawigacja_->setObjectName(QStringLiteral("edt_nawigacja"));
        edt_nawigacja_->setReadOnly(true);
        // The edit keeps room for its longest place; the figures above it widen the group as they grow.
        edt_nawigacja_->setMinimumWidth(220);
        l->addWidget(et_caly_budzet2_);
        l->addWidget(et_wykonano_budzet2_);
        l->addWidget(edt_nawigacja_);
        add(g, box);
    }
    g = group(opcje, QString());
    add(g, button(g, "STOP"));
    g = group(opcje, QStringLiteral("Aktualizacje"), "new_Aktualizacje");
    new_Aktualizacje_ = g;
    Panel_Update_ = new QLabel(QStringLiteral("Nowe aktualizacje !"), g);
    Panel_Update_->setObjectName(QStringLiteral("Panel_Update"));
    Panel_Update_->setToolTip(QStringLiteral("Dostępne są nowe aktualizacje"));
    Panel_Update_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Panel_Update_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter picks up the mouse release. It returns true
    // when the application's filter sees the event first, which keeps this second filter from
    // running the command twice.
    Panel_Update_->installEventFilter(this);
    add(g, Panel_Update_);
    static_cast<QHBoxLayout*>(opcje->layout())->addStretch(1);

    QWidget* pomoc = page(QStringLiteral("Pomoc"));
    g = group(pomoc, QStringLiteral("Info"));
    add(g, button(g, "Pomoc"));
    add(g, button(g, "O_programie"));
    static_cast<QHBoxLayout*>(pomoc->layout())->addStretch(1);

    QWidget* analiza = page(QStringLiteral("Analiza - Ustawienia"));
    g = group(analiza, QStringLiteral("Statystyki"));
    add(g, button(g, "Kreator_raportow"));
    add(g, button(g, "Kreator_statystyk"));
    g = group(analiza, QStringLiteral("Ustawienia"));
    add(g, button(g, "Sprawdz_aktualizacje"));
    add(g, button(g, "Ustawienia_aplikacji"));
    static_cast<QHBoxLayout*>(analiza->layout())->addStretch(1);

    QWidget* sms = page(QStringLiteral("SMS"));
    g = group(sms, QStringLiteral("Wiadomości SMS"));
    add(g, button(g, "Wyslij_SMS"));
    add(g, button(g, "Status_SMS"));
    g = group(sms, QStringLiteral("SMS Info"));
    {
        auto* box = new QWidget(g);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Data SMS: Nie wykupiono..."), box));
        l->addWidget(new QLabel(QStringLiteral("Ilość SMS: 0 / 0"), box));
        add(g, box);
    }
    static_cast<QHBoxLayout*>(sms->layout())->addStretch(1);
}

void TForm1::buildPages()
{
    // The pages have to land in PC1 at their Strona numbers, because setCurrentIndex and widget()
    // are called with those; changing the order of the addWidget calls would show the wrong page.
    A_Pocz_ = new TA_Pocz(*ctx, ui->PC1);
    A_Slowniki_ = new TA_Slowniki(*ctx, ui->PC1);
    A_Slowniki_->setProgress(ui->Pasek, ui->et_progress);
    ui->PC1->addWidget(A_Pocz_);
    ui->PC1->addWidget(A_Slowniki_);
    QWidget* lista = nullptr;
    if (const PageFactory factory = registry().page(Strona::A_Lista))
        ui::guarded([&] { lista = factory(*ctx, ui->PC1); });
    // Without a registered factory, or when it gives no page, an empty widget takes the place.
    // zastosujUstawienia can then search it for controls without testing the page for null, and
    // the page index stays valid.
    if (!lista)
        lista = new QWidget(ui->PC1);
    if (lista->objectName().isEmpty())
        lista->setObjectName(QStringLiteral("A_Lista"));
    ui->PC1->addWidget(lista);
}

void TForm1::connectCommands()
{
    // Wraps a member function without arguments in ui::guarded and binds it to the action of that
    // name; methods that take arguments are connected separately.
    const auto on = [this](const char* name, auto handler) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    const auto opener = [this](const char* name, const QString& registered) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, registered] { openWindow(registered); });
    };
    connect(action(QStringLiteral("Nowy")), &QAction::triggered, this,
            [this] { ui::guarded([this] { Nowy_budzet(0); }); });
    on("Edytuj", &TForm1::EdytujClick);
    opener("Lista", names::Lista_budzetowa);
    opener("Szukaj", names::Szukaj);
    opener("Usun_budzet", names::Usun_budzet);
    opener("Kreator_raportow", names::Kreator_raportow);
    opener("Kreator_statystyk", names::Kreator_statystyk);
    connect(action(QStringLiteral("Baza")), &QAction::triggered, this,
            [this] { ui::guarded([this] { BazaClick(); }); });
    on("Usun_pliki", &TForm1::UsunPlikiClick);
    on("STOP", &TForm1::StopClick);
    on("Pomoc", &TForm1::PomocClick);
    on("O_programie", &TForm1::AboutClick);
    on("Sprawdz_aktualizacje", &TForm1::New_UpdateExecute);
    // UstawieniaClick takes an owner, so it does not fit on().
    for (const char* name : {"Ustawienia_aplikacji", "Ustawienia"})
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this] { ui::guarded([this] { UstawieniaClick(); }); });
    on("Wyslij_SMS", &TForm1::SmsClick);
    on("Status_SMS", &TForm1::SmsClick);
    on("Ukryj_wstege", &TForm1::Ukryj_wstegeClick);
    on("O_programie_menu", &TForm1::AboutClick);
    on("Zamknij", &TForm1::ZamknijClick);
    connect(ui->Zamknij_przycisk, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { ZamknijClick(); }); });
    connect(ui->Stop_laduj2, &QPushButton::clicked, this, [this] { StopClick(); });
    connect(A_Slowniki_, &TA_Slowniki::pulpit, this, &TForm1::PulpitClick);
    connect(A_Pocz_, &TA_Pocz::podsumowanie, this, [this](const QString& budzet, const QString& wykonano) {
        et_caly_budzet2_->setText(QStringLiteral("Budżet: ") + budzet);
        et_wykonano_budzet2_->setText(QStringLiteral("Wykonano: ") + wykonano);
    });
    // currentIndexChanged also fires on changes made by code. Timer1Timer and poNowymPlanie
    // therefore block the signals while they refill the list, or the data would be loaded for
    // passing values.
    connect(cmb_rok_, &QComboBox::currentIndexChanged, this,
            [this] { ui::guarded([this] { cmb_rokChange(); }); });
    connect(ui->Drzewo, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ui::guarded([this, item] { DrzewoClick(item); }); });
    connect(ui->rozwin, &QToolButton::clicked, this, [this] { rozwinDrzewo(true); });
    connect(ui->zwin, &QToolButton::clicked, this, [this] { rozwinDrzewo(false); });
    connect(ui->tool_szukaj, &QLineEdit::returnPressed, this, &TForm1::tool_szukajEnter);
    for (auto [header, body] :
         {std::pair{ui->Kategoria_opcje, ui->Opcje_tresc}, std::pair{ui->Kategoria_gmina, ui->Gmina_tresc},
          std::pair{ui->Kategoria_zamkniecie, ui->Zamkniecie_tresc}}) {
        // Opening a category goes through its header button: setKategoria just ticks or unticks
        // it, and this connection shows or hides the body and turns the arrow.
        connect(header, &QToolButton::toggled, body, [header, body](bool open) {
            body->setVisible(open);
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
    }
    connect(ctx, &BudgetContext::nameChanged, ui->nazwa, &QLabel::setText);
}

// ---- Accessors ----------------------------------------------------------------------------------

QStackedWidget* TForm1::PC1() const
{
    return ui->PC1;
}
QTreeWidget* TForm1::Drzewo() const
{
    return ui->Drzewo;
}
bool TForm1::ribbonTabsVisible() const
{
    // isHidden asks for the pages' own state, so the answer is right even while the window itself
    // is not on screen; isVisible would be false then.
    return !ribbonPages_->isHidden();
}
QAction* TForm1::action(const QString& name) const
{
    return findChild<QAction*>(name);
}
QLabel* TForm1::nazwa() const
{
    return ui->nazwa;
}
QProgressBar* TForm1::Pasek() const
{
    return ui->Pasek;
}
QLabel* TForm1::et_progress() const
{
    return ui->et_progress;
}
TAktualizacje* TForm1::aktualizacje() const
{
    return aktualizacje_.data();
}

bool TForm1::kategoriaRozwinieta(const QString& which) const
{
    const QToolButton* header = which == QLatin1String("opcje")   ? ui->Kategoria_opcje
                                : which == QLatin1String("gmina") ? ui->Kategoria_gmina
                                                                  : ui->Kategoria_zamkniecie;
    return header->isChecked() && header->isEnabled();
}

void TForm1::setKategoria(const QString& which, bool expanded, bool enabled)
{
    // Anything but "opcje" is taken as "gmina"; the closing category is not handled here, so
    // pokazLocked leaves it as it was.
    QToolButton* header = which == QLatin1String("opcje") ? ui->Kategoria_opcje : ui->Kategoria_gmina;
    header->setChecked(expanded);
    header->setEnabled(enabled);
    (which == QLatin1String("opcje") ? ui->Opcje_tresc : ui->Gmina_tresc)->setEnabled(enabled);
}

// ---- Start --------------------------------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!activated_) {
        activated_ = true;
        // After the window is drawn.
        QTimer::singleShot(0, this, [this] { ui::guarded([this] { FormActivate(); }); });
    }
}

// The look of the window when logowanie is false: no ribbon, no menu and both command categories
// shut. FormActivate returns after it, so Timer1 does not start and no data is loaded.
void TForm1::pokazLocked()
{
    A_Pocz_->pokazLocked();
    et_caly_budzet2_->setText(QStringLiteral("Budżet: "));
    et_wykonano_budzet2_->setText(QStringLiteral("Wykonano: "));
    Ribbon1_->hide();
    Ribbon1_->setEnabled(false);
    ui->Menu_aplikacji->setEnabled(false);
    setKategoria(QStringLiteral("opcje"), false, false);
    setKategoria(QStringLiteral("gmina"), false, false);
}

void TForm1::FormActivate()
{
    // Once a run: the settings, the update check and the loader; a modal window closing does not
    // start them again, so the year the user chose stays.
    if (!logowanie) {
        pokazLocked();
        return;
    }
    // The settings come first because the next step asks them whether to check for updates. Timer1
    // then puts the load off by 300 ms.
    Odczyt_Ustawien();
    if (ctx->Ust(UstAktualizacje) == 1)
        startUpdateCheck();
    Timer1_->start();
    setKategoria(QStringLiteral("opcje"), true, true);
    setKategoria(QStringLiteral("gmina"), true, true);
}

// Loads the account's data in six steps shown on the bar. Connection and name come first, then the
// years, since the summary needs the active year; groups, units and hints follow. A blank Head_ID
// ends it with a message before the database is asked for.
void TForm1::Timer1Timer()
{
    Timer1_->stop();
    ui::guarded([this] {
        if (ctx->Head_ID.trimmed().isEmpty()) {
            ui::messageBox(this, ui::applicationTitle(), QStringLiteral("Brak identyfikatora Gminy..."),
                           QMessageBox::NoIcon);
            return;
        }
        ui::WaitCursor wait;
        QProgressBar* bar = ui->Pasek;
        bar->show();
        bar->setRange(0, 6);
        bar->setValue(0);
        // Draws the bar now but leaves clicks and keys waiting, so that the user cannot start
        // another command in the middle of the load.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        bar->setValue(1);
        QSqlDatabase db = ctx->Polacz();
        const int head = ctx->headId();
        ctx->setNazwa(czytajNazweKonta(db, head));

        bar->setValue(2);
        const QStringList lata = czytajLata(db, head);
        {
            const QSignalBlocker block(cmb_rok_);
            cmb_rok_->clear();
            cmb_rok_->addItems(lata);
            // The last entry is the newest year: three years select index 2. An empty list selects
            // -1, and the active year becomes an empty text.
            cmb_rok_->setCurrentIndex(lata.isEmpty() ? -1 : int(lata.size()) - 1);
        }
        ctx->setRok(cmb_rok_->currentText());

        bar->setValue(3);
        Laduj_Statystyke(cmb_rok_->currentText());
        bar->setValue(4);
        Laduj_Slowniki(QString());
        bar->setValue(5);
        Ladowanie_jednostek();
        bar->setValue(6);
        for (const auto& [which, list] : {std::pair{Podpowiedz::Przeznaczenie, Lista::przeznaczenie},
                                          std::pair{Podpowiedz::Sprzedawca, Lista::sprzedawcy}}) {
            QStringList values = ctx->lista(list);
            dodajPodpowiedzi(values, czytajPodpowiedzi(db, head, which));
            ctx->setLista(list, values);
        }

        A_Pocz_->startLoaded();
        setKategoria(QStringLiteral("opcje"), true, true);
        bar->setValue(0);
        bar->hide();
        ui->Stop_laduj2->hide();
        showMaximized();
        ui->et_progress->clear();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void TForm1::Laduj_Statystyke(const QString& r)
{
    A_Pocz_->Laduj_Statystyke(r);
}

void TForm1::Laduj_Slowniki(const QString& param)
{
    A_Slowniki_->Laduj_Slowniki(param);
}

void TForm1::Ladowanie_jednostek()
{
    ctx->setLista(Lista::jednostki, czytajJednostki(ctx->Polacz(), ctx->headId()));
}

void TForm1::cmb_rokChange()
{
    ui::WaitCursor wait;
    // The year goes into the context before the loads, because Laduj_Slowniki is not passed it.
    // The groups are loaded again here just when their page is the one on show.
    ctx->setRok(cmb_rok_->currentText());
    Laduj_Statystyke(cmb_rok_->currentText());
    if (ui->PC1->currentIndex() == Strona::A_Slowniki)
        Laduj_Slowniki(QString());
}

// ---- Settings -----------------------------------------------------------------------------------

void TForm1::Odczyt_Ustawien()
{
    // There are three cases. A readable file replaces the defaults set by the constructor; a file
    // that cannot be read leaves them in force and is not overwritten; with no file the defaults
    // are written out as a new one.
    const QString path = programPath(settingsFileName);
    if (QFileInfo::exists(path)) {
        if (const std::optional<UstawieniaBudzetu> stored = readSettingsFile(path))
            ctx->setUstawienia(*stored);
        zastosujUstawienia();
        return;
    }
    // The first start writes the defaults and works with them at once.
    Zapisz_Ustawienia();
    zastosujUstawienia();
}

void TForm1::zastosujUstawienia()
{
    // Applies what is in force for this run, ust(), while Zapisz_Ustawienia stores wybrane(), the
    // user's choice. It runs at the start and again after the settings dialog, so the controls are
    // set for both values of a flag.
    const UstawieniaBudzetu& u = ctx->ust();
    if (!u.sciezka_skan.trimmed().isEmpty())
        QDir().mkpath(QDir(u.sciezka_skan).filePath(QStringLiteral("VORNB")));
    // The budget list's controls, once its page is there.
    QWidget* lista = ui->PC1->widget(Strona::A_Lista);
    // These controls belong to the list page, which may be the empty widget from buildPages; hence
    // the lookup by name with a test for null.
    for (const char* name : {"zwin_grupy", "bez_grup"})
        if (auto* w = lista->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(u.Ust[UstGrupowanie] == 1);
    // The switch offers what it would do to the grouping now in force.
    if (auto* b = lista->findChild<QAbstractButton*>(QStringLiteral("bez_grup")))
        b->setText(QStringLiteral("Bez grup"));
    if (auto* mode = lista->findChild<QComboBox*>(QStringLiteral("cmb_szukaj"))) {
        // The page's own handler does not hear of this change, so ustawPrecyzje is called by hand
        // to bring the dependent controls in line.
        const QSignalBlocker block(mode);
        mode->setCurrentIndex(u.Ust[UstSzukaj]);
        ustawPrecyzje(lista->findChild<QComboBox*>(QStringLiteral("cmb_opcje")),
                      lista->findChild<QWidget*>(QStringLiteral("et_precyzja")), u.Ust[UstSzukaj]);
    }
    const bool ribbon = u.Ust[UstWstega] == 1;
    ribbonPages_->setVisible(ribbon);
    // The caption doubles as the state that Ukryj_wstegeClick reads, so it must change together
    // with the visibility.
    action(QStringLiteral("Ukryj_wstege"))
        ->setText(ribbon ? QStringLiteral("Ukryj wstęgę") : QStringLiteral("Pokaż wstęgę"));
    rozwinDrzewo(u.Ust[UstDrzewo] != 0);
    if (u.Ust[UstDrzewo] != 0 && ui->Drzewo->topLevelItemCount() > 0)
        ui->Drzewo->setCurrentItem(ui->Drzewo->topLevelItem(0));
}

void TForm1::Zapisz_Ustawienia()
{
    // Expands the tree as a side effect, so a caller that wants the chosen tree state has to run
    // zastosujUstawienia afterwards. An empty error text means success; a failed write is just
    // reported and the values in memory stay in use.
    rozwinDrzewo(true);
    const QString error = writeSettingsFile(programPath(settingsFileName), ctx->wybrane());
    if (!error.isEmpty())
        ui::messageBox(this, QStringLiteral("Błąd zapisu..."),
                       QStringLiteral("Błąd zapisu do pliku! ") + error, QMessageBox::Critical);
}

void TForm1::rozwinDrzewo(bool expanded)
{
    ui->Drzewo->setUpdatesEnabled(false);
    if (expanded)
        ui->Drzewo->expandAll();
    else
        ui->Drzewo->collapseAll();
    ui->Drzewo->setUpdatesEnabled(true);
    ui->rozwin->setChecked(expanded);
    ui->zwin->setChecked(!expanded);
}

void TForm1::UstawieniaClick(QWidget* owner)
{
    TF_Ustawienia dialog(*this, owner);
    ui::runModal(&dialog);
}

// ---- Commands -----------------------------------------------------------------------------------

void TForm1::openWindow(const QString& name)
{
    // Commands reach other windows by registered name. The guard sits here, so callers connected
    // directly need none of their own.
    ui::guarded([&] { registry().open(name, *ctx, this); });
}

void TForm1::Nowy_budzet(int flaga)
{
    // The years are noted before the call, so that poNowymPlanie can tell whether the new plan
    // added one. flaga 0 makes a plan and 1 edits the active one; editing skips the year list.
    QStringList before;
    for (int i = 0; i < cmb_rok_->count(); ++i)
        before << cmb_rok_->itemText(i);
    registry().call(names::Nowy_budzet, *ctx, this, flaga);
    if (flaga == 0)
        poNowymPlanie(before);
}

void TForm1::poNowymPlanie(const QStringList& before)
{
    // Refills the year list after a new plan. With 2023 and 2024 listed and 2024 chosen, adding
    // 2025 gives three entries and makes 2025 active; adding 2022 leaves 2024 chosen and loads
    // nothing. No years, or the same ones as before, change nothing.
    const QStringList lata = czytajLata(ctx->Polacz(), ctx->headId());
    if (lata.isEmpty() || lata == before)
        return;
    const QString chosen = cmb_rok_->currentText();
    {
        const QSignalBlocker block(cmb_rok_);
        cmb_rok_->clear();
        cmb_rok_->addItems(lata);
        // The earlier choice is put back while signals are blocked, so the figures on show still
        // fit it; a year no longer listed gives -1, which selects nothing. The later change of
        // index runs unblocked and so loads the new year through cmb_rokChange.
        cmb_rok_->setCurrentIndex(int(lata.indexOf(chosen)));
    }
    // A new newest year becomes the active one, as at the start; a year chosen by hand stays
    // when the new plan is an older one.
    if (!before.contains(lata.last()))
        cmb_rok_->setCurrentIndex(int(lata.size()) - 1);
}

void TForm1::EdytujClick()
{
    if (ctx->rok().trimmed().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Brak budżetu..."),
                       QStringLiteral("Brak aktywnego budżetu na dany rok"), QMessageBox::Information);
        return;
    }
    Nowy_budzet(1);
}

void TForm1::BazaClick(bool fromTree)
{
    ui::WaitCursor wait;
    if (A_Slowniki_->Lista_slownik_L()->topLevelItemCount() == 0)
        Laduj_Slowniki(QString());
    ui->PC1->setCurrentIndex(Strona::A_Slowniki);
    A_Slowniki_->pokazany(fromTree);
    setNawigacja(navSlowniki);
}

void TForm1::PulpitClick()
{
    ui->PC1->setCurrentIndex(Strona::A_Pocz);
    setNawigacja(navPulpit);
}

void TForm1::setNawigacja(const QString& text)
{
    edt_nawigacja_->setText(text);
}

void TForm1::UsunPlikiClick()
{
    if (ui::messageBox(
            this, QStringLiteral("Czyszczenie..."),
            QStringLiteral("Czy chcesz aby Ardeno Budżet wyczyścił niepotrzebne pliki tymczasowe?"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    ui::WaitCursor wait;
    // The names are taken as a list before the first removal. QDir::System is included because
    // broken links are listed only with it, and isSymLink catches those, as isFile is false for
    // them; the link goes, not its target.
    const QDir folder(programPath(QStringLiteral("tmp_obj")));
    int usuniete = 0;
    // Files only: sub-folders are not entered.
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(folder.filePath(name)).isFile() || QFileInfo(folder.filePath(name)).isSymLink())
            usuniete += QFile::remove(folder.filePath(name)) ? 1 : 0;
    wait.release();
    if (usuniete > 0)
        ui::messageBox(this, QStringLiteral("Kompunikat..."),
                       QStringLiteral("Usunięto z powodzeniem: [") + QString::number(usuniete) +
                           QStringLiteral("] zbędnych plików tymczasowych"),
                       QMessageBox::Information);
}

void TForm1::PomocClick()
{
    // With vexpo present the page opens in it, and a missing page is reported. Otherwise the page
    // goes to shell::openWrittenFile, and a missing one is passed over without a message.
    const QString page = programPath(QStringLiteral("Help/budzet.htm"));
    const bool exists = QFileInfo(page).isFile();
    if (shell::vexpoPresent()) {
        if (exists)
            shell::start(shell::vexpoProgram(), {page});
        else
            ui::Okno_Komunikatu(QStringLiteral("Brak aplikacji..."),
                                QStringLiteral("Nie mogę odszukać modułu pomocy na Twoim dysku\r\n"
                                               "Ponowna instalacja Ardeno Werdan powinna naprawić problem"),
                                1);
    } else if (exists) {
        shell::openWrittenFile(page, this);
    }
}

void TForm1::SmsClick()
{
    ui::messageBox(this, QStringLiteral("Informacja"), QStringLiteral("Funkcja SMS w czasie realizacji..."),
                   QMessageBox::Information);
}

void TForm1::Ukryj_wstegeClick()
{
    QAction* a = action(QStringLiteral("Ukryj_wstege"));
    const bool hide = a->text() == QStringLiteral("Ukryj wstęgę");
    ribbonPages_->setVisible(!hide);
    a->setText(hide ? QStringLiteral("Pokaż wstęgę") : QStringLiteral("Ukryj wstęgę"));
}

void TForm1::StopClick()
{
    // Nothing is interrupted here: the flag in the context is a request that a running load has to
    // look for. Both stop controls go grey so that it is made once.
    ctx->Stop_ladowanie = true;
    action(QStringLiteral("STOP"))->setEnabled(false);
    ui->Stop_laduj2->setEnabled(false);
}

void TForm1::ZamknijClick()
{
    if (ui::Okno_Komunikatu(QStringLiteral("Zamknięcie..."),
                            QStringLiteral("Czy na pewno chcesz zamknąć Ardeno Budżet?"), 3) == 1)
        close();
}

void TForm1::AboutClick()
{
    TF_About about(this);
    ui::runModal(&about);
}

void TForm1::DrzewoClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The lower-cased caption is the command's key, so a caption changed in the form needs the
    // same change in this table. toLower also folds Polish letters, unlike foldAz: "Baza
    // słownikowa" and "BAZA SŁOWNIKOWA" both match.
    const QString caption = item->text(0).toLower();
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"nowa pozycja", [this] { openWindow(names::Nowa_pozycja); }},
        {"edytuj budżet", [this] { EdytujClick(); }},
        {"lista budżetowa", [this] { openWindow(names::Lista_budzetowa); }},
        {"szukaj...", [this] { openWindow(names::Szukaj); }},
        {"usuń budżet", [this] { openWindow(names::Usun_budzet); }},
        {"kreator raportów", [this] { openWindow(names::Kreator_raportow); }},
        {"ustawienia aplikacji", [this] { UstawieniaClick(); }},
        {"o programie", [this] { AboutClick(); }},
        {"pomoc", [this] { PomocClick(); }},
        {"kreator statystyk", [this] { openWindow(names::Kreator_statystyk); }},
        {"usuń pliki...", [this] { UsunPlikiClick(); }},
        {"sprawdź aktualizacje", [this] { New_UpdateExecute(); }},
        {"wyślij sms", [this] { SmsClick(); }},
        {"status-przedłuż sms", [this] { SmsClick(); }},
        {"baza słownikowa", [this] { BazaClick(true); }},
    };
    for (const auto& [text, command] : commands)
        if (caption == QString::fromUtf8(text)) {
            command();
            return;
        }
}

void TForm1::tool_szukajEnter()
{
    // The first node in tree order whose caption contains the text wins, whatever its level. An
    // empty text is contained in every caption, so it finds the first node.
    const QString typed = foldAz(ui->tool_szukaj->text());
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItem* node : nodesInOrder(ui->Drzewo))
        if (foldAz(node->text(0)).contains(typed)) {
            found = node;
            break;
        }
    // Nothing found chooses nothing: no node stays current, and the tree focused takes none by itself.
    ui->Drzewo->setCurrentItem(found);
    if (!found)
        ui->Drzewo->clearSelection();
    // A disabled widget takes no focus, so the tree is enabled first. With the focus there, Return
    // starts the node found, through FormKeyDown.
    ui->Drzewo->setEnabled(true);
    ui->Drzewo->setFocus();
    // The edit is done with: its prompt shows again.
    ui->tool_szukaj->clear();
}

// ---- Keys ---------------------------------------------------------------------------------------

bool TForm1::FormKeyDown(QObject* receiver, int key, Qt::KeyboardModifiers modifiers)
{
    // True tells eventFilter to swallow the key. F5 and F2 are swallowed on the pages where they
    // do nothing too; Escape leads back to the start page and, from there, asks about closing.
    const int page = ui->PC1->currentIndex();
    if (key == Qt::Key_S && modifiers == Qt::ControlModifier) {
        openWindow(names::Szukaj);
        return true;
    }
    // The numeric keypad's Enter comes with KeypadModifier, so that one is let through; with
    // Shift, Ctrl or Alt the keys below are left to the widgets.
    if (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier)
        return false;
    switch (key) {
    case Qt::Key_F1:
        PomocClick();
        return true;
    case Qt::Key_F5:
        if (page == Strona::A_Lista)
            openWindow(names::Odswiez_liste);
        else if (page == Strona::A_Pocz)
            ui::guarded([this] { A_Pocz_->OdswiezClick(); });
        return true;
    case Qt::Key_F2:
        if (page == Strona::A_Lista)
            openWindow(names::Nowa_pozycja);
        return true;
    case Qt::Key_Escape:
        if (page == Strona::A_Pocz)
            ZamknijClick();
        else
            PulpitClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only a Return the tree itself receives: one that a field let pass on after acting on it
        // (the tree search, which focuses the tree) reaches this filter again on its way up.
        if (receiver == ui->Drzewo) {
            ui::guarded([this] { DrzewoClick(ui->Drzewo->currentItem()); });
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys meant for other windows or typed under a modal dialog are left alone. A key press
        // also passes the filter at the QWindow, which is no QWidget, so the command runs when the
        // widget receives it and not twice.
        if (w && w->window() == this && !QApplication::activeModalWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (FormKeyDown(watched, key->key(), key->modifiers()))
                return true;
        }
        return false;
    }
    if (watched == Panel_Update_ && event->type() == QEvent::MouseButtonRelease) {
        ui::guarded([this] { New_UpdateExecute(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar comes straight here, without the question ZamknijClick asks. The
    // wait for the update check may take up to five seconds.
    stopUpdateCheck();
    ctx->closeConnection();
    event->accept();
}

// ---- The update check ---------------------------------------------------------------------------

void TForm1::startUpdateCheck()
{
    // The check runs once per window, in its own thread. It reports in two steps: probed says
    // whether there is a connection and, if so, starts the waiting timer, then answered brings the
    // result and ends the wait.
    if (updateCheckStarted_)
        return;
    updateCheckStarted_ = true;
    licznik_aktualizacji = 0;
    const Installation inst = Installation::current();
    captionBeforeProbe_ = windowTitle();
    setWindowTitle(QStringLiteral("Sprawdzanie połączenia z Internetem..."));
    aktualizacje_ =
        new TAktualizacje(net::FtpEndpoint::fromInstallation(inst),
                          inst.value(QStringLiteral("probe_host"), QStringLiteral("www.google.com")),
                          programPath(updateListLocal), ctx->obecna_wersja.toInt(), this);
    connect(aktualizacje_, &TAktualizacje::probed, this, [this](bool online) {
        setWindowTitle(captionBeforeProbe_);
        if (online)
            Timer_akt2_->start();
    });
    connect(aktualizacje_, &TAktualizacje::answered, this, &TForm1::updateAnswered);
    connect(aktualizacje_, &QThread::finished, aktualizacje_, &QObject::deleteLater);
    aktualizacje_->start();
}

void TForm1::updateAnswered(UpdateAnswer answer)
{
    // Failed ends the wait without a message, unlike silence, which Timer_akt2Timer reports after
    // ten ticks.
    if (answer == UpdateAnswer::Failed) {
        Timer_akt2_->stop();
        new_Aktualizacje_->hide();
        return;
    }
    // -1 marks the answer as received: the next tick sees it and stops the timer. Without it a
    // count up to 10 would raise the firewall message despite the answer.
    licznik_aktualizacji = -1;
    new_Aktualizacje_->setVisible(answer == UpdateAnswer::Newer);
}

void TForm1::stopUpdateCheck()
{
    // Called from closeEvent and again from the destructor; the second call finds aktualizacje_
    // null and returns.
    Timer_akt2_->stop();
    if (!aktualizacje_)
        return;
    // A transfer sees the stop within about 100 ms; the limit is for a resolver that hangs.
    if (!aktualizacje_->stopAndWait(5000)) {
        qWarning("The update check did not end in time; it is left to end on its own");
        // A thread still running must not call back into a window that is going away, nor be
        // deleted as its child, since destroying a running QThread ends the program. Just the
        // links to this window are cut; the deleteLater on finished remains.
        aktualizacje_->disconnect(this);
        aktualizacje_->setParent(nullptr);
    }
    aktualizacje_ = nullptr;
}

void TForm1::Timer_akt2Timer()
{
    if (licznik_aktualizacji == -1) {
        Timer_akt2_->stop();
        return;
    }
    // At one tick a second the tenth raises the message: the count goes from 0 to 10, so about ten
    // seconds pass after the probe.
    ++licznik_aktualizacji;
    if (licznik_aktualizacji < 10)
        return;
    // Stopped before the box opens, or the timer would go on ticking while it waits and open more
    // of them.
    Timer_akt2_->stop();
    const QString text = QStringLiteral(
        "W Ardeno Budżet masz ustawioną opcję: Sprawdzaj aktualizacje\r\n"
        "Wykryto problem z połączeniem się do serwera aktualizacji! Sprawdź czy Zapora ogniowa nie "
        "blokuje Ardeno Budżet lub wyłącz automatyczne aktualizacje\r\n"
        "Czy uruchomić okno Zapory ogniowej?");
    if (ui::Okno_Komunikatu(QStringLiteral("Nie można sprawdzić aktualizacji!"), text, 5) != 1)
        return;
    // For this run only; the file keeps the setting.
    UstawieniaBudzetu u = ctx->ust();
    u.Ust[UstAktualizacje] = 0;
    ctx->setUstawieniaNaTenBieg(u);
    // Values up to 32 count as failure. 31 has its own text and is tested first because it would
    // also meet the second condition. The check stays off for this run even then.
    const int result = UruchomApplet(QStringLiteral("firewall.cpl"));
    if (result == 31)
        ui::messageBox(this, QStringLiteral("Błąd uruchomienia..."),
                       QStringLiteral("Nie mogę uruchomić mudułu Zapory ogniowej Windows!"),
                       QMessageBox::Critical);
    else if (result <= 32)
        ui::messageBox(this, QStringLiteral("Błąd uruchomienia..."),
                       QStringLiteral("Próba otwarcia Zapory ogniowej zakończyła się niepowodzeniem!"),
                       QMessageBox::Critical);
}

void TForm1::New_UpdateExecute()
{
    // The updater is looked for before the question, so the user is not asked to agree to
    // something that cannot start. The window closes after a successful start alone.
    const QString updater = programExecutable(QStringLiteral("VORNB_Update.exe"));
    const auto missing = [this] {
        ui::messageBox(this, QStringLiteral("Brak aplikacji..."),
                       QStringLiteral("Nie mogę odszukać mudułu Aktualizacji na Twoin dysku"),
                       QMessageBox::Information);
    };
    if (!QFileInfo(updater).isFile()) {
        missing();
        return;
    }
    if (ui::messageBox(
            this, QStringLiteral("Aktualizacje..."),
            QStringLiteral("Aby sprawdzić i zaktualizować System, muszę przed tym zamknąć Ardeno Budżet\r\n"
                           "Czy chcesz sprawdzić aktualizację?"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!shell::start(updater, {ctx->obecna_wersja, ctx->Head_ID.trimmed()})) {
        // Ending the module would leave the user with neither program.
        missing();
        return;
    }
    close();
}

} // namespace vorn::budget
