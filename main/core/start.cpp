#include "main/core/start.h"
#include "main/core/names.h"

#include "main/core/Frm_Jednostki_OSP.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/Unit1.h"
#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/context.h"
#include "main/core/jednostki_osp.h"
#include "main/core/logowanie.h"
#include "main/core/polacz.h"
#include "main/core/registry.h"
#include "main/core/ustawienia.h"
#include "platform/base/appdir.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

namespace vorn::core::start {
namespace {

// What a failed start switches off: the menus, then the tool bar's commands. Without the local file,
// with one that cannot be read, or with a start stopped by that file or by the account, the
// administration menu stays for the entries that mend or replace the file; its entries of the
// account and its settings go off.
const char* const menusWithoutFile[] = {"Plik1", "Sowniki1", "Raporty1"};
const char* const actionsWithoutFile[] = {"Ustawienia1", "wszystkie_przypomnienia", "Zmierok1", "KanayRSS1",
                                          "Powiadomieniaemail1"};
const char* const menusWithoutConnection[] = {"Plik1", "Sowniki1", "Raporty1", "Administracja1"};
const char* const toolButtons[] = {"raporty", "ustawienia", "terminarz", "sprzet", "Jednostka", "Zarzad", "czas_pracy"};
// Until the account's password was given, besides those: the budget module and the unit identifier.
const char* const accountCommands[] = {"Budzet", "Budzet1", "IDJednostkiOSP1"};

TA_Polacz* connectingPage(TForm1& form) { return qobject_cast<TA_Polacz*>(form.PC1()->widget(A_Polacz)); }

template <std::size_t N> void disableMenus(TForm1& form, const char* const (&names)[N])
{
    for (const char* name : names)
        if (auto* menu = form.findChild<QMenu*>(QString::fromLatin1(name)))
            form.switchOffForStart(menu->menuAction());
}

template <std::size_t N> void disableActions(TForm1& form, const char* const (&names)[N])
{
    for (const char* name : names)
        form.switchOffForStart(form.findChild<QAction*>(QString::fromLatin1(name)));
}

// The tool bar shows the year panel through an action of its own.
QAction* etRokAction(TForm1& form)
{
    if (auto* tools = form.findChild<QToolBar*>(QStringLiteral("ToolBar1")))
        for (QAction* a : tools->actions())
            if (tools->widgetForAction(a) == form.et_rok())
                return a;
    return nullptr;
}

// The menus and tool buttons that need both databases.
void databaseCommandsOff(TForm1& form)
{
    disableMenus(form, menusWithoutConnection);
    disableActions(form, toolButtons);
}

void fileCommandsOff(TForm1& form)
{
    disableMenus(form, menusWithoutFile);
    disableActions(form, actionsWithoutFile);
    disableActions(form, toolButtons);
}

// A database that could not be opened: the caption's mark, the red line, no progress, the side column off.
void connectionFailed(TForm1& form, int stan, const QString& text)
{
    MainContext& ctx = form.context();
    ctx.czy_polaczono = false;
    ctx.stan_startu = stan;
    form.markStartFailedCaption();
    if (TA_Polacz* page = connectingPage(form)) {
        page->GroupBox1()->hide();
        page->pokazStan(text, false);
    }
    if (auto* side = form.findChild<QWidget*>(QStringLiteral("Panel_L")))
        for (QWidget* control : side->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            form.hideForStart(control);
}

void connected(TForm1& form, const QString& text)
{
    MainContext& ctx = form.context();
    ctx.stan_startu = 0;
    ctx.czy_polaczono = true;
    if (TA_Polacz* page = connectingPage(form)) {
        page->pokazStan(text, true);
        page->GroupBox1()->show();
    }
}

// No command reaches the account, its units or its settings before its password was given; the
// news page stays shut too, so the program keeps the connecting page that tells why it stopped.
void lockAccount(TForm1& form)
{
    fileCommandsOff(form);
    disableActions(form, accountCommands);
    form.switchOffForStart(etRokAction(form));
}

// The start stopped before the login: the connecting page says so in the words of its message.
void startStopped(TForm1& form, const QString& text)
{
    if (TA_Polacz* page = connectingPage(form)) {
        page->GroupBox1()->hide();
        QString shown = text;
        page->pokazStan(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), false);
    }
}

// One step of the loader on the connecting page.
void krok(TForm1& form, int step, const QString& subject)
{
    if (TA_Polacz* page = connectingPage(form)) {
        page->et_akcja()->setText(QStringLiteral("Akcja: Ładowanie danych [%1] z [9]").arg(step));
        page->et_akcja2()->setText(subject);
        page->Pasek()->setMaximum(9);
        page->Pasek()->setValue(step);
        page->Pasek2()->setValue(0);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QProgressBar* rowsBar(TForm1& form)
{
    TA_Polacz* page = connectingPage(form);
    return page ? page->Pasek2() : nullptr;
}

// The login over the main window; true once the right password was given. An account deleted
// while it was asked for stops the start as an account that cannot be read does; run again, the start
// finds the installation without its account.
bool zaloguj(TForm1& form)
{
    MainContext& ctx = form.context();
    TF_Logowanie login(ctx, &form);
    login.flaga = QStringLiteral("1");
    login.kontoInstalacji = storedPassword(ctx).konto;
    const int result = ui::runModal(&login);
    if (result == TF_Logowanie::KontoUsuniete) {
        startStopped(form, accountGone());
        ui::Okno_Komunikatu(QStringLiteral("Logowanie..."), accountGone(), 2);
    }
    return result == QDialog::Accepted;
}

} // namespace

void bladBazyLokalnej(TForm1& form)
{
    connectionFailed(form, 2, QStringLiteral("BŁĄD! Nie udało się połączyć z bazą danych..."));
    // The administration menu stays, so that the file can be mended or another one imported.
    lockAccount(form);
}

bool Polaczenie_do_bazy_JET(TForm1& form)
{
    MainContext& ctx = form.context();
    if (!QFile::exists(programPath(QStringLiteral("VORN.db")))) {
        ctx.stan_startu = 2;
        ctx.czy_polaczono = false;
        form.markStartFailedCaption();
        form.hideForStart(etRokAction(form));
        if (TA_Polacz* page = connectingPage(form)) {
            page->GroupBox1()->hide();
            page->pokazStan(QStringLiteral("BŁĄD! Brak bazy Ardeno na Twoim dysku! Zainstaluj ponownie aplikację..."), false);
        }
        fileCommandsOff(form);
        return false;
    }
    try {
        // Also refuses a file that opens but cannot be read (another kind, damaged, locked).
        ctx.openLocal();
    } catch (const sql::DbError&) {
        bladBazyLokalnej(form);
        return false;
    }
    connected(form, QStringLiteral("Połączenie do lokalnej bazy danych wykonano z powodzeniem"));
    return true;
}

bool Polaczenie_do_MySQL(TForm1& form)
{
    try {
        form.context().openShared();
    } catch (const sql::DbError&) {
        connectionFailed(form, 3, QStringLiteral("BŁĄD! Nie udało się połączyć ze zdalną bazą danych..."));
        databaseCommandsOff(form);
        return false;
    }
    connected(form, QStringLiteral("Połączenie do zdalnej bazy danych wykonano z powodzeniem"));
    return true;
}

QString headIdOfKey(QSqlDatabase local)
{
    sql::Query q(local, QStringLiteral("SELECT HEAD_ID FROM VORN_Key WHERE id = 1"));
    q.exec();
    if (!q.next())
        throw sql::DbError(QStringLiteral("Brak wiersza klucza instalacji (VORN_Key) w lokalnej bazie danych"));
    const QVariant id = q.value(0);
    return id.isNull() ? QString() : QString::number(id.toLongLong());
}

std::optional<KontoGlowne> readHeadAccount(QSqlDatabase shared, const QString& headId)
{
    sql::Query q(shared, QStringLiteral("SELECT Nazwa, Adres, Kod, Miasto, e_mail, NIP, Wojewodztwo, Haslo "
                                        "FROM Jednostki_Head WHERE id = :id"));
    q.bind(QStringLiteral(":id"), headId.trimmed().toLongLong()).exec();
    if (!q.next())
        return std::nullopt;
    KontoGlowne k;
    k.nazwa = q.text(QStringLiteral("Nazwa"));
    k.adres = q.text(QStringLiteral("Adres"));
    k.kod = q.text(QStringLiteral("Kod"));
    k.miasto = q.text(QStringLiteral("Miasto"));
    k.mail = q.text(QStringLiteral("e_mail"));
    k.NIP = q.text(QStringLiteral("NIP"));
    k.Wojewodztwo = q.text(QStringLiteral("Wojewodztwo"));
    k.haslo = q.text(QStringLiteral("Haslo"));
    return k;
}

QStringList readMemberKinds(QSqlDatabase shared)
{
    QStringList kinds;
    sql::Query q(shared, QStringLiteral("SELECT Rodzaj FROM Rodzaje_straz"));
    q.exec();
    while (q.next()) {
        const QString kind = Popraw_polskie_znaki(q.text(0));
        if (!kinds.contains(kind))
            kinds << kind;
    }
    return kinds;
}

QStringList readActionKinds(QSqlDatabase shared)
{
    QStringList kinds;
    sql::Query q(shared, QStringLiteral("SELECT Akcja FROM Akcje_slowniki"));
    q.exec();
    while (q.next())
        kinds << Popraw_polskie_znaki(q.text(0));
    return kinds;
}

QString statements::workingYear()
{
    return QStringLiteral("SELECT Rok FROM Archiwa WHERE NIP_ID = :NIP_ID AND Rok = :Rok ORDER BY Rok");
}

void zapiszRokRoboczy(MainContext& context)
{
    const QString rok = context.rok_roboczy();
    sql::Query q(context.Polacz_mysql(), statements::workingYear());
    q.bind({{QStringLiteral(":NIP_ID"), context.NIP_ID()}, {QStringLiteral(":Rok"), rok}}).exec();
    QStringList found;
    while (q.next())
        found << q.text(0).trimmed();
    if (found.isEmpty()) {
        Dodaj_rok_archiwum(context, rok);
        found << rok;
    }
    for (const QString& year : found)
        if (!context.Lista_lat().contains(year))
            context.addToLista(Lista::lat, year);
}

bool Ladowanie_danych(TForm1& form)
{
    MainContext& ctx = form.context();
    krok(form, 1, QStringLiteral("Jednostka OSP"));
    ctx.HEAD_ID = headIdOfKey(ctx.Polacz());
    if (ctx.HEAD_ID.isEmpty())
        ctx.stan_startu = 1;

    // Until the account's row was read, its password is unknown: a failed read is not "no account".
    bool kontoOdczytane = ctx.HEAD_ID.isEmpty();
    try {
        QSqlDatabase shared = ctx.Polacz_mysql();
        if (!ctx.HEAD_ID.isEmpty()) {
            const std::optional<KontoGlowne> konto = readHeadAccount(shared, ctx.HEAD_ID);
            kontoOdczytane = true;
            // The account's password is the one asked for, an empty one included, whatever its name.
            if (konto)
                ctx.haslo = konto->haslo;
            if (konto && !konto->nazwa.isEmpty()) {
                UnitData data;
                data.nazwa = konto->nazwa;
                data.adres = konto->adres;
                data.miasto = konto->miasto;
                data.kod = konto->kod;
                data.mail = konto->mail;
                data.NIP = konto->NIP;
                data.Wojewodztwo = konto->Wojewodztwo;
                ctx.czy_dane_jednostki = true;
                ctx.stan_startu = 0;
                ctx.setUnitData(data);
            } else {
                ctx.stan_startu = 1;
                ctx.czy_dane_jednostki = false;
                if (auto* name = form.findChild<QLabel*>(QStringLiteral("et_OSP")))
                    name->setText(QStringLiteral("Brak danych..."));
            }
        }

        krok(form, 2, QStringLiteral("Słowniki Rodzaje członków OSP"));
        const QStringList memberKinds = readMemberKinds(shared);
        if (QProgressBar* bar = rowsBar(form)) {
            bar->setMaximum(qMax(1, int(memberKinds.size())));
            bar->setValue(int(memberKinds.size()));
        }
        ctx.setLista(Lista::rodzaje_straz, memberKinds);

        krok(form, 5, QStringLiteral("Ładowanie szablonów"));
        registry().call(names::Zaladuj_szablony, ctx, rowsBar(form));

        krok(form, 8, QStringLiteral("Ładowanie rodzajów Interwencji"));
        const QStringList actionKinds = readActionKinds(shared);
        ctx.setLista(Lista::rodzaje_akcji, actionKinds);
        if (auto* combo = form.findChild<QComboBox*>(QStringLiteral("Lista_typy_akcji"))) {
            const QSignalBlocker quiet(combo);
            combo->clear();
            combo->addItem(QStringLiteral("Wszystkie akcje..."));
            combo->addItems(actionKinds);
            combo->setCurrentIndex(0);
        }
    } catch (const std::exception& e) {
        form.defaultCursor();
        const QString text = QStringLiteral("Wystąpił niespodziewany błąd: \r\n") + QString::fromUtf8(e.what());
        if (!kontoOdczytane)
            startStopped(form, text);
        ui::Okno_Komunikatu(QStringLiteral("Błąd zapytania..."), text, 2);
    }
    if (TA_Polacz* page = connectingPage(form)) {
        page->Pasek()->setValue(0);
        page->Pasek2()->setValue(0);
    }
    return kontoOdczytane;
}

void komunikatStanu(int stan_startu)
{
    if (stan_startu == 2)
        ui::Okno_Komunikatu(brakBazyTytul, brakBazyTekst, 2);
    else if (stan_startu == 3)
        ui::Okno_Komunikatu(brakSieciTytul, brakSieciTekst, 2);
}

void Timer1Timer(TForm1& form)
{
    MainContext& ctx = form.context();
    ctx.start_przerwany = true;
    form.Timer1()->stop();
    // A start run again begins from what a first start finds: every command on, no account read.
    form.undoStartMarks();
    ctx.HEAD_ID.clear();
    ctx.haslo.clear();
    ctx.loginPassed = false;
    // A unit of a run before (one that lost its local file) is chosen again after the password,
    // among the units of the account this run reads.
    if (ctx.hasActiveUnit())
        applyUnitChoice(ctx, UnitChoice{});
    if (auto* choice = qobject_cast<TF_Jednostki_OSP*>(registry().window(names::F_Jednostki_OSP)))
        choice->Wyczysc_liste();

    if (Polaczenie_do_bazy_JET(form) && Polaczenie_do_MySQL(form)) {
        ctx.stan_startu = 0;
        // The commands stay off until the password was given: a start that stops on the way
        // leaves nothing of the account open without it.
        ctx.czy_polaczono = false;
        lockAccount(form);

        try {
            Odczyt_Ustawien(ctx, &form);
            // Without the account's row its password is unknown: the start stops here, and the
            // unit banner runs it again.
            if (!Ladowanie_danych(form)) {
                form.defaultCursor();
                return;
            }
        } catch (const std::exception& e) {
            // The key row or the settings could not be read: the start stops in the same way.
            startStopped(form, QString::fromUtf8(e.what()));
            form.defaultCursor();
            ui::showDefaultError(e);
            return;
        }

        if (!ctx.haslo.isEmpty()) {
            form.defaultCursor();
            if (!zaloguj(form))
                return; // the user left the program at the login
        }
        ctx.loginPassed = true;
        ctx.czy_polaczono = true;
        form.undoStartMarks();

        if (form.Panel_Head()->text() == noUnitBanner && !ctx.HEAD_ID.trimmed().isEmpty()) {
            form.defaultCursor();
            registry().open(names::zmien_jednostkeClick, ctx, &form);
        }

        if (ctx.hasActiveUnit()) {
            if (ctx.ust().Ust_Przypomnienia != 0)
                registry().call(names::Szukaj_przypomnien, ctx);
            registry().call(names::Laduj_Statystyke_wyjazdow, ctx);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            form.setStatusPanel(2, QString());

            if (QWidget* card = registry().window(names::F_Nowy_czlonek))
                if (auto* kinds = card->findChild<QComboBox*>(QStringLiteral("cmb_rodzaj")))
                    if (kinds->count() == 0)
                        kinds->addItems(ctx.Lista_rodzaje_straz());

            const QString year = QStringLiteral("Rok: ") + ctx.rok_roboczy();
            form.setStatusPanel(0, year);
            form.et_rok()->setText(year);
            zapiszRokRoboczy(ctx);
        }
    }

    if (ctx.czy_polaczono) {
        form.showMaximized();
        form.PC1()->setCurrentIndex(A_Pulpit);
        if (ctx.ust().Ust_sprawdzaj_aktualizacje == 1 && ctx.hasActiveUnit())
            registry().call(names::Sprawdz_aktualizacje, form);
    }

    form.defaultCursor();
    switch (ctx.stan_startu) {
    case 1:
        registry().open(names::JednostkaOSP1Click, ctx, &form);
        break;
    case 2:
    case 3:
        komunikatStanu(ctx.stan_startu);
        break;
    default:
        if (auto* tools = form.findChild<QToolBar*>(QStringLiteral("ToolBar1")))
            tools->setFocus();
        break;
    }
}

} // namespace vorn::core::start
