/*
 * Builds a working-time settlement for a month or a range of days, over all kinds of action or
 * only the ticked ones, with an optional hourly rate. DrukujClick checks the input, has settle
 * gather the entries and settlementPage lay them out, and output then shows the page or converts
 * it to a Word document. SpeedButton1Click takes the same path after setting wordMode_, which
 * lasts for a single run. The list of kinds depends on the period but is not reloaded with it; a
 * blinking button reminds the user to refresh. The rate text is read from a file at the start and
 * written back on closing.
 */
#include "main/reports/Frm_Rozliczenie_czasu.h"

#include "main/core/context.h"
#include "main/core/polecenia.h"
#include "main/core/printout.h"
#include "main/core/terminy.h"
#include "main/core/wyglad.h"
#include "main/reports/eksport_word.h"
#include "main/reports/okna.h"
#include "platform/base/clock.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/userchoice.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <memory>

namespace vorn::reports {

// Set by showRozliczenieCzasu for as long as the window runs; it owns nothing.
TF_Rozliczenie_czasu* F_Rozliczenie_czasu = nullptr;

namespace {
// The page's name serves both outputs: it is what the viewer shows, and the intermediate file from
// which the Word document is made.
const QString pageName = QStringLiteral("rozliczenie_akcji.htm");
const QString docName = QStringLiteral("rozliczenie_akcji2.doc");
const QString noData = QStringLiteral("We wskazanym przedziale dat, nie znaleziono żadnych wpisów do rozliczenia czasu pracy\r\n"
                                      "lub nie wprowadzono żadnego uczesnika akcji - wyjazdu do rozliczenia");
} // namespace

TF_Rozliczenie_czasu::TF_Rozliczenie_czasu(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PopupMenu1 = new QMenu(this);
    zaz_wsz = PopupMenu1->addAction(QStringLiteral("Zaznacz wszystkie"));
    odz_wsz = PopupMenu1->addAction(QStringLiteral("Odznacz wszystkie"));
    PopupMenu1->addSeparator();
    ods_lista = PopupMenu1->addAction(QStringLiteral("Odśwież listę"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);

    // Wraps a handler in ui::guarded; the pointer is copied because the connection outlives the
    // constructor.
    auto run = [this](void (TF_Rozliczenie_czasu::*handler)()) {
        return [this, handler] { ui::guarded([&] { (this->*handler)(); }); };
    };
    connect(r_m, &QRadioButton::clicked, this, &TF_Rozliczenie_czasu::r_mClick);
    connect(r_d, &QRadioButton::clicked, this, run(&TF_Rozliczenie_czasu::r_dClick));
    connect(r_wsz_akcje, &QRadioButton::clicked, this, &TF_Rozliczenie_czasu::r_wsz_akcjeClick);
    connect(r_wybr_akcje, &QRadioButton::clicked, this, run(&TF_Rozliczenie_czasu::r_wybr_akcjeClick));
    // The user's choice of a month or a day changes the period; a fill or a browse of a calendar does not.
    ui::onListChosen(cmb_miesiac, [this] { periodChanged(); });
    for (QDateEdit* d : {D1, D2})
        core::onDayPicked(d, [this] { periodChanged(); });
    connect(Timer1, &QTimer::timeout, this, &TF_Rozliczenie_czasu::Timer1Timer);
    connect(ods, &QPushButton::clicked, this, run(&TF_Rozliczenie_czasu::odsClick));
    connect(ods_lista, &QAction::triggered, this, run(&TF_Rozliczenie_czasu::odsClick));
    connect(zaz_wsz, &QAction::triggered, this, [this] { markAll(true); });
    connect(odz_wsz, &QAction::triggered, this, [this] { markAll(false); });
    connect(lista_akcje, &QListWidget::itemDoubleClicked, this, &TF_Rozliczenie_czasu::lista_akcjeDblClick);
    connect(lista_akcje, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(lista_akcje->viewport()->mapToGlobal(at)); });
    connect(ch_roboczo_godzina, &QCheckBox::clicked, this, &TF_Rozliczenie_czasu::ch_roboczo_godzinaClick);
    connect(Drukuj, &QPushButton::clicked, this, run(&TF_Rozliczenie_czasu::DrukujClick));
    connect(SpeedButton1, &QPushButton::clicked, this, run(&TF_Rozliczenie_czasu::SpeedButton1Click));
    connect(pomoc, &QPushButton::clicked, this, &TF_Rozliczenie_czasu::pomocClick);
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    ui::shadeWhileFocused(Kwota, core::entryColour);
    ui::shadeWhileFocused(Memo2, Memo2->palette().color(QPalette::ToolTipBase));
    // Comes after the connections, so it blocks the signals of the fields it fills; the starting
    // values must not count as a change of period.
    FormCreate();
    // The styled captions measure a little short of what they paint.
    for (QRadioButton* r : {r_m, r_d, r_wsz_akcje, r_wybr_akcje})
        r->setMinimumWidth(r->sizeHint().width() + 8);
    // A fixed window, as its users know it; it grows only where its contents would otherwise be clipped.
    setFixedSize(QSize(519, 521).expandedTo(minimumSizeHint()));
}

TF_Rozliczenie_czasu::~TF_Rozliczenie_czasu()
{
    // Leaves the pointer alone if it already means another window.
    if (F_Rozliczenie_czasu == this)
        F_Rozliczenie_czasu = nullptr;
}

void TF_Rozliczenie_czasu::FormCreate()
{
    ui::guarded([this] { Kwota->setText(readRateFile()); });
    const QDate today = clock::today();
    {
        const QSignalBlocker quiet(cmb_miesiac);
        cmb_miesiac->addItems(monthNames());
        // The list counts months from 0 and dates from 1: March is month 3 and sits at index 2.
        // period() adds the 1 back.
        cmb_miesiac->setCurrentIndex(today.month() - 1);
    }
    for (QDateEdit* d : {D1, D2}) {
        const QSignalBlocker quiet(d);
        d->setDate(today);
    }
    colourChoice(r_m, r_d);
    colourChoice(r_wsz_akcje, r_wybr_akcje);
}

void TF_Rozliczenie_czasu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Runs at each showing, so the box is ticked again whenever the unit has a name, even if the user
// had unticked it before. Without a name unit_ keeps its former value, which does no harm because
// DrukujClick uses it only when the box is ticked and enabled.
void TF_Rozliczenie_czasu::FormActivate()
{
    const core::UnitData& unit = ctx_.unit();
    if (unit.nazwa.trimmed().isEmpty()) {
        ch1->setChecked(false);
        ch1->setEnabled(false);
        return;
    }
    ch1->setChecked(true);
    ch1->setEnabled(true);
    unit_ = {unit.nazwa, unit.adres, unit.kod + QLatin1Char(' ') + unit.miasto};
}

void TF_Rozliczenie_czasu::colourChoice(QRadioButton* chosen, QRadioButton* other)
{
    // The qualification is needed: inside the class the two-argument member hides the namespace
    // function of the same name.
    reports::colourChoice(chosen, other, QColor(Qt::blue));
}

// Fills in both the month and the dates whichever is chosen; the month flag says which part
// counts. The year is the program's working year, not the year of today's date.
SettlementPeriod TF_Rozliczenie_czasu::period() const
{
    SettlementPeriod p;
    p.month = r_m->isChecked();
    p.monthNo = cmb_miesiac->currentIndex() + 1;
    p.year = ctx_.rok_roboczy();
    p.d1 = D1->date();
    p.d2 = D2->date();
    return p;
}

void TF_Rozliczenie_czasu::r_mClick()
{
    cmb_miesiac->show();
    D1->hide();
    D2->hide();
    colourChoice(r_m, r_d);
}

// Besides swapping the fields this fills the kinds if they are wanted and none are listed. Kinds
// already listed stay, though they were read for the earlier period, until the user refreshes.
void TF_Rozliczenie_czasu::r_dClick()
{
    cmb_miesiac->hide();
    D1->show();
    D2->show();
    colourChoice(r_d, r_m);
    if (r_wybr_akcje->isChecked() && lista_akcje->count() == 0)
        Laduj_Akcje();
}

// Only hides the list; its ticks are kept and come back with r_wybr_akcjeClick.
void TF_Rozliczenie_czasu::r_wsz_akcjeClick()
{
    lista_akcje->hide();
    ods->hide();
    colourChoice(r_wsz_akcje, r_wybr_akcje);
}

void TF_Rozliczenie_czasu::r_wybr_akcjeClick()
{
    colourChoice(r_wybr_akcje, r_wsz_akcje);
    // Loads only into an empty list, so earlier ticks survive a change to all kinds and back. It
    // runs before the list is shown, so an exception in the query leaves the list hidden.
    if (lista_akcje->count() == 0)
        Laduj_Akcje();
    lista_akcje->show();
    ods->show();
}

void TF_Rozliczenie_czasu::periodChanged()
{
    // With all kinds chosen the list plays no part, so there is nothing to remind the user of.
    if (!r_wybr_akcje->isChecked())
        return;
    // The kinds listed belong to the old period until "Odśwież" reads them again.
    ods->show();
    // Another change during the blinking starts the count and the timer afresh, so the reminder
    // runs its full length from the last change.
    blinks_ = 0;
    Timer1->start();
}

void TF_Rozliczenie_czasu::Timer1Timer()
{
    QFont f = ods->font();
    f.setBold(!f.bold());
    ods->setFont(f);
    // Six ticks of 200 ms make 1.2 seconds: from normal type the button is bold after ticks 1, 3
    // and 5. The end sets normal type outright, since a restart in mid-blink can begin from bold.
    if (++blinks_ >= 6) {
        Timer1->stop();
        f.setBold(false);
        ods->setFont(f);
    }
}

void TF_Rozliczenie_czasu::odsClick()
{
    // The blink may stop while the type is bold, so the font is reset before loading.
    Timer1->stop();
    QFont f = ods->font();
    f.setBold(false);
    ods->setFont(f);
    Laduj_Akcje();
}

// Replaces the list with the kinds found for the current period, none ticked. Clearing comes
// first, so if the query throws, no kinds of an older period are left to choose from.
void TF_Rozliczenie_czasu::Laduj_Akcje()
{
    ui::WaitCursor wait;
    lista_akcje->clear();
    for (const QString& kind : settlementKinds(ctx_.Polacz_mysql(), ctx_.NIP_ID(), period())) {
        // Giving the list as parent already adds the item; no separate insertion follows, and the
        // list owns it.
        auto* item = new QListWidgetItem(kind, lista_akcje);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TF_Rozliczenie_czasu::markAll(bool on)
{
    for (int i = 0; i < lista_akcje->count(); ++i)
        lista_akcje->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TF_Rozliczenie_czasu::lista_akcjeDblClick()
{
    if (QListWidgetItem* item = lista_akcje->currentItem())
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// The item's text is itself the key passed to settle, so the captions must stay exactly as
// settlementKinds returned them.
QStringList TF_Rozliczenie_czasu::checkedKinds() const
{
    QStringList kinds;
    for (int i = 0; i < lista_akcje->count(); ++i)
        if (lista_akcje->item(i)->checkState() == Qt::Checked)
            kinds.append(lista_akcje->item(i)->text());
    return kinds;
}

// The amount field exists for the user only while the box is ticked, and the caption names its
// unit just as long. Hiding the field keeps the typed amount for the next tick.
void TF_Rozliczenie_czasu::ch_roboczo_godzinaClick()
{
    if (ch_roboczo_godzina->isChecked()) {
        ch_roboczo_godzina->setText(QStringLiteral("Dodaj ekwiwalent") + QString(24, QLatin1Char(' ')) + QStringLiteral("zł/h"));
        Kwota->show();
        Kwota->setFocus();
    } else {
        ch_roboczo_godzina->setText(QStringLiteral("Dodaj ekwiwalent"));
        Kwota->hide();
    }
}

bool TF_Rozliczenie_czasu::readRateChecked(Rate* rate)
{
    // Stays null for TooLarge alone, whose message comes from rateTooLargeText(); a new
    // RateProblem without a text here would show that message as well.
    const char* text = nullptr;
    const char* title = "Błędna wartość...";
    switch (readRate(Kwota->text(), rate)) {
    case RateProblem::None: return true;
    case RateProblem::Blank:
        text = "Pole: [Dodaj ekwiwalent...] nie może być puste. Wpisz liczbę rzeczywistą";
        title = "Wpisz kwotę...";
        break;
    case RateProblem::NotNumber: text = "W polu: [Dodaj ekwiwalent...] wpisano błędną wartość. Wpisz liczbę rzeczywistą"; break;
    case RateProblem::NotPositive: text = "Kwota ekwiwalentu nie może być liczbą mniejszą lub równą 0"; break;
    case RateProblem::TooLarge:
        break;
    }
    ui::messageBox(this, QString::fromUtf8(title), text ? QString::fromUtf8(text) : rateTooLargeText(),
                   QMessageBox::Warning);
    // The user lands back in the field to correct it, and the false result makes DrukujClick stop.
    Kwota->setFocus();
    return false;
}

void TF_Rozliczenie_czasu::DrukujClick()
{
    // The Word mode holds for one run, however it ends.
    const auto once = qScopeGuard([this] { wordMode_ = false; });
    // The input is checked before anything is touched: a refusal below returns with the previous
    // page file still in place and no progress panel shown.
    const bool chosenKinds = r_wybr_akcje->isChecked();
    if (chosenKinds && lista_akcje->count() == 0) {
        ui::messageBox(this, QStringLiteral("Brak interwencji..."),
                       QStringLiteral("Wybrano opcję: Tylko wybrane interwencje, natomiast na liście nie ma żadnej w wybraanym okresie"),
                       QMessageBox::Information);
        return;
    }
    if (chosenKinds && checkedKinds().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Brak wyboru..."),
                       QStringLiteral("Wybrano opcję: Tylko wybrane interwencje, natomiast nie zaznaczono żadnej interwencji"),
                       QMessageBox::Information);
        return;
    }
    // Empty means a settlement without an equivalent; it gets a value only when the box is ticked
    // and the amount has passed the check.
    std::optional<Rate> rate;
    if (ch_roboczo_godzina->isChecked()) {
        Rate r;
        if (!readRateChecked(&r))
            return;
        rate = r;
    }
    const SettlementPeriod p = period();
    // The dates matter only outside month mode. Equal dates pass and give a period of one day.
    if (!p.month && p.d2 < p.d1) {
        ui::messageBox(this, QStringLiteral("Zmień przedział..."), QStringLiteral("Nie poprawny przedział dat"),
                       QMessageBox::Warning);
        return;
    }

    ui::WaitCursor wait;
    Pasek->setValue(0);
    Panel_pas->show();
    // Covers the exits by exception as well as the normal one, so the progress panel is not left
    // standing.
    const auto hidePanel = qScopeGuard([this] {
        Panel_pas->hide();
        Pasek->setValue(0);
    });
    // settle runs on this thread, so without this the panel would not be painted before the work
    // begins.
    QApplication::processEvents();
    // The old page goes before the query, so that a run which fails or finds nothing does not
    // leave an earlier settlement behind under this name.
    QFile::remove(core::printoutPath(pageName));
    // No list at all means no filter by kind. A list given here holds at least one kind, because
    // an empty selection was refused above.
    const QList<SettlementEntry> entries =
        settle(ctx_.Polacz_mysql(), ctx_.NIP_ID(), p, chosenKinds ? std::optional(checkedKinds()) : std::nullopt);
    if (entries.isEmpty()) {
        // The message waits for the user and hidePanel acts only on leaving the method, so the
        // panel and the wait cursor are removed by hand first.
        Panel_pas->hide();
        wait.release();
        ui::messageBox(this, QStringLiteral("Brak danych..."), noData, QMessageBox::Information);
        return;
    }
    Pasek->setMaximum(int(entries.size()));
    SettlementPage in;
    in.logoData = ctx_.Logo_data;
    // The enabled state is tested too, since unit_ is current only when FormActivate has found a
    // unit name.
    if (ch1->isChecked() && ch1->isEnabled())
        in.unit = unit_;
    in.period = p.caption();
    in.rate = rate;
    in.summary = ch_suma->isChecked();
    // The trimmed comment is written back, so the field shows just what goes on the page.
    if (!Memo2->toPlainText().isEmpty())
        Memo2->setPlainText(Memo2->toPlainText().trimmed());
    in.comment = Memo2->toPlainText();
    const core::Printout page = settlementPage(entries, in);
    Pasek->setValue(int(entries.size()));
    // Must stay inside this method: the guard at its top clears wordMode_ on return, and output
    // still has to read it.
    output(page);
}

void TF_Rozliczenie_czasu::output(const core::Printout& page)
{
    // In the ordinary mode the page stays on disk for the viewer; the Word branch below treats it
    // as temporary.
    if (!wordMode_) {
        core::showPrintout(pageName, page);
        return;
    }
    const QString path = core::writePrintout(pageName, page.bytes());
    // Word saved the page as a document and the page went; a failed conversion opens nothing.
    const auto dropPage = qScopeGuard([path] { QFile::remove(path); });
    const QString doc = pageToWord(path, docName);
    shell::openWrittenFile(doc, this);
}

void TF_Rozliczenie_czasu::SpeedButton1Click()
{
    ui::WaitCursor wait;
    if (!wordPresent()) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Brak pakietu Office"),
                       QStringLiteral("Nie można wyeksportować do Microsoft Word, ponieważ nie masz zainstalowanego pakietu MS Office"),
                       QMessageBox::Warning);
        return;
    }
    // Released before DrukujClick, whose checks may open message boxes and which sets its own wait
    // cursor once they have passed.
    wait.release();
    // Set only after Word has been found and directly before the run, because only DrukujClick
    // resets it.
    wordMode_ = true;
    DrukujClick();
}

void TF_Rozliczenie_czasu::pomocClick() { shell::showHelp(QStringLiteral("akcje_rozlicz.htm"), shell::HelpForm::Short, this); }

// Saves the amount as typed, without judging it; it is checked when a settlement is printed. With
// the box unticked or the field blank the file keeps its former value.
void TF_Rozliczenie_czasu::FormClose()
{
    if (ch_roboczo_godzina->isChecked() && !Kwota->text().trimmed().isEmpty())
        ui::guarded([this] { writeRateFile(Kwota->text()); });
}

// Accepting and rejecting a dialog both end in done, so the rate is saved here whichever way the
// window closes.
void TF_Rozliczenie_czasu::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TF_Rozliczenie_czasu::keyPressEvent(QKeyEvent* event)
{
    // Keys that dialogKey does not take go on to QDialog, which keeps its usual handling.
    if (!dialogKey(this, event, [this] { pomocClick(); }))
        QDialog::keyPressEvent(event);
}

void showRozliczenieCzasu(core::MainContext& context, QWidget* owner)
{
    if (!core::unitReady(context, owner))
        return;
    // The window lives on this stack frame for the modal run; on return it is destroyed and its
    // destructor clears F_Rozliczenie_czasu. The pointer is set before runModal, which does not
    // return until the window is closed.
    auto window = std::make_unique<TF_Rozliczenie_czasu>(context, owner);
    F_Rozliczenie_czasu = window.get();
    ui::runModal(window.get());
}

} // namespace vorn::reports
