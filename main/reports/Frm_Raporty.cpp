/*
 * A two-page wizard turns the choices on its first page into a report on its second. DalejClick
 * reads the widgets into a ReportChoice, Zaladuj_raport queries the rows and fills the Lista tree,
 * and export and print work from that tree instead of asking for the rows again. kind_ follows the
 * radio buttons while loadedKind_ remembers what the tree was filled for, so printing depends on a
 * load having come first. The working year lives in the shared context: changing it here changes
 * it for the program and sends the wizard back to its first page.
 */
#include "main/reports/Frm_Raporty.h"

#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/reports/okna.h"
#include "main/core/terminy.h"
#include "platform/ui/userchoice.h"
#include "main/reports/wydruki.h"
#include "listtools/Frm_Export.h"
#include "platform/base/clock.h"
#include "platform/shell/viewer.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/textcolour.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>

namespace vorn::reports {

// A plain pointer that owns nothing; the destructor clears it when its window goes.
TF_Raporty* F_Raporty = nullptr;

namespace {

// Ground of the parts that do not apply to the chosen kind.
const char* const grey = "#E2E2E2";

// Left is also the fallback for a value not named here; vertical centring is added in each case
// because a bare horizontal flag would leave it out.
Qt::Alignment alignmentOf(listtools::ListColumn::Align a)
{
    switch (a) {
    case listtools::ListColumn::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case listtools::ListColumn::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Replaces the widget's whole sheet, and having no selector it reaches the child widgets too. A
// widget whose sheet carries other rules needs them joined in, as setMembersEnabled does for
// Lista_prac.
void paint(QWidget* w, const char* colour)
{
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(QString::fromLatin1(colour)));
}

} // namespace

// The order matters: widgets first, then menus, then connections, then FormCreate, and the
// day-pick handlers last, so that the starting dates are set before anything listens for a picked
// day.
TF_Raporty::TF_Raporty(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    Lista_prac->setColumnCount(2);
    Lista_prac->setHeaderLabels({QString(), QStringLiteral("Nazwisko Imię")});
    Lista_prac->header()->resizeSection(0, 19);
    Lista_prac->header()->resizeSection(1, 300);
    ui::showGridLines(Lista_prac);

    menu_prac = new QMenu(this);
    Zaznaczwszystkich1 = menu_prac->addAction(QStringLiteral("Zaznacz wszystkich"));
    Odznaczwszystkich1 = menu_prac->addAction(QStringLiteral("Odznacz wszystkich"));
    Odwrzaznaczenie1 = menu_prac->addAction(QStringLiteral("Odwróć zaznaczenie"));
    Odswiezliste1 = menu_prac->addAction(QStringLiteral("Odśwież listę"));
    Menu = new QMenu(this);
    Eksportuj1 = Menu->addAction(QStringLiteral("Eksportuj - Drukuj"));
    Drukuj1 = Menu->addAction(QStringLiteral("Drukuj"));

    // Wraps a member handler so that it runs inside ui::guarded. The inner lambda copies the
    // handler pointer because the connection outlives this constructor.
    auto run = [this](auto handler) { return [this, handler] { ui::guarded([&] { (this->*handler)(); }); }; };
    QRadioButton* kinds[6] = {r1, r2, r3, r4, r5, r6};
    // The radio buttons are connected by clicked, which setChecked does not emit. Code that checks
    // one itself must therefore call the matching handler as well. Index k is 0 to 5 while kinds
    // are numbered 1 to 6.
    for (int k = 0; k < 6; ++k)
        connect(kinds[k], &QRadioButton::clicked, this, [this, k] { rClick(k + 1); });
    connect(r_wsz, &QRadioButton::clicked, this, &TF_Raporty::r_wszClick);
    connect(r_daty, &QRadioButton::clicked, this, &TF_Raporty::r_datyClick);
    connect(r_wsz_prac, &QRadioButton::clicked, this, &TF_Raporty::r_wsz_pracClick);
    connect(r_wybr_prac, &QRadioButton::clicked, this, run(&TF_Raporty::r_wybr_pracClick));
    connect(Zaznaczwszystkich1, &QAction::triggered, this, [this] { markAll(1); });
    connect(Odznaczwszystkich1, &QAction::triggered, this, [this] { markAll(0); });
    connect(Odwrzaznaczenie1, &QAction::triggered, this, [this] { markAll(-1); });
    connect(Odswiezliste1, &QAction::triggered, this, run(&TF_Raporty::Odswiezliste1Click));
    connect(Lista_prac, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_prac->popup(Lista_prac->viewport()->mapToGlobal(at)); });
    connect(Lista_prac, &QTreeWidget::itemDoubleClicked, this, &TF_Raporty::Lista_pracDblClick);
    // Bold type follows the check box from here, whether the tick came from a click, a double
    // click or markAll.
    connect(Lista_prac, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { markBold(item); });
    connect(Lista, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Menu->popup(Lista->viewport()->mapToGlobal(at)); });
    connect(Dalej, &QPushButton::clicked, this, run(&TF_Raporty::DalejClick));
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Cofnij, &QPushButton::clicked, this, &TF_Raporty::CofnijClick);
    connect(Eksport, &QPushButton::clicked, this, run(&TF_Raporty::EksportClick));
    connect(Eksportuj1, &QAction::triggered, this, run(&TF_Raporty::EksportClick));
    connect(Drukuj, &QPushButton::clicked, this, run(&TF_Raporty::DrukujClick));
    connect(Drukuj1, &QAction::triggered, this, run(&TF_Raporty::DrukujClick));
    ui::onListChosen(cmb, [this] { cmbChange(); });
    connect(pomoc, &QPushButton::clicked, this, &TF_Raporty::pomocClick);
    Label1->installEventFilter(this);
    FormCreate();
    // Only a day the user picks chooses the period; the dates set above, a browse of the calendar
    // or a refused key leave "Cały rok".
    for (QDateEdit* d : {d1, d2}) {
        // Checking r_daty from code emits no clicked, so r_datyClick is called by hand to enable
        // the pickers and recolour the captions. When r_daty is already checked there is nothing
        // to switch.
        core::onDayPicked(d, [this] {
            if (!r_daty->isChecked()) {
                r_daty->setChecked(true);
                r_datyClick();
            }
        });
    }
}

TF_Raporty::~TF_Raporty()
{
    // Clears the pointer only if it still means this window, so that another instance registered
    // since then is not forgotten.
    if (F_Raporty == this)
        F_Raporty = nullptr;
}

void TF_Raporty::FormCreate()
{
    // One year for the whole wizard: the working year, listed even when the unit has no such year.
    r_wsz->setText(yearCaption(ctx_.rok_roboczy()));
    d1->setDate(clock::today());
    d2->setDate(clock::today());
    r_wsz->setChecked(true);
    d1->setEnabled(false);
    d2->setEnabled(false);
    QStringList years;
    // The list is assigned only once unitYears has returned, so an exception in the query leaves
    // it empty and the working year is added to it below.
    ui::guarded([&] { years = unitYears(ctx_.Polacz_mysql(), ctx_.NIP_ID()); });
    if (!ctx_.rok_roboczy().isEmpty())
        years.append(ctx_.rok_roboczy());
    // The working year may already be among the unit's years: 2023 and 2024 with 2024 appended
    // give 2023, 2024, 2024, and the second 2024 is dropped. The sort is by text, which matches
    // the numeric order for years of equal length.
    years.removeDuplicates();
    years.sort();
    {
        // Filling and preselecting must not look like the user choosing a year, so the combo's
        // signals are held back for this block.
        const QSignalBlocker quiet(cmb);
        cmb->addItems(years);
        // With no working year findText gives -1 and the combo shows no selection.
        cmb->setCurrentIndex(cmb->findText(ctx_.rok_roboczy()));
    }
    PC->setCurrentIndex(0);
    colourCaptions(r_wsz, r_daty);
    colourCaptions(r_wsz_prac, r_wybr_prac);
}

// The unit's data is read again at each showing, so it follows changes made since the window was
// built.
void TF_Raporty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Without unit data the box is unticked as well as disabled, because DrukujClick looks only at the
// tick when it decides whether to print the unit block. With data the tick is left as it was.
void TF_Raporty::FormActivate()
{
    if (ctx_.czy_dane_jednostki) {
        Jedn_nazwa->setText(ctx_.unit().nazwa);
        jedn_Adres->setText(ctx_.unit().adres);
        jedn_Miasto->setText(ctx_.unit().miasto);
        ch1->setEnabled(true);
        Label1->setEnabled(true);
    } else {
        ch1->setChecked(false);
        ch1->setEnabled(false);
        Label1->setEnabled(false);
    }
}

void TF_Raporty::colourCaptions(QRadioButton* chosen, QRadioButton* other)
{
    colourChoice(chosen, other, QColor(0, 128, 128));
}

// Enables or greys the member choice without changing which radio button is checked; DalejClick
// therefore tests the kind again before it reads the ticks.
void TF_Raporty::setMembersEnabled(bool on)
{
    r_wsz_prac->setEnabled(on);
    r_wybr_prac->setEnabled(on);
    Lista_prac->setEnabled(on);
    paint(Panel5, on ? "white" : grey);
    // The list's ground alone: its sheet carries the grid lines too.
    Lista_prac->setStyleSheet(ui::gridLineSheet() + QStringLiteral(" QTreeView { background-color: %1; }")
                                                        .arg(QString::fromLatin1(on ? "white" : grey)));
}

// Adapts the first page to a kind. Wyszkolenie takes no period and cannot be printed, so the
// period box turns grey and both ways to print disappear; choosing another kind brings them back.
void TF_Raporty::rClick(int kind)
{
    kind_ = kind;
    QRadioButton* kinds[6] = {r1, r2, r3, r4, r5, r6};
    for (int k = 0; k < 6; ++k)
        ui::setTextColour(kinds[k], k + 1 == kind ? QColor(Qt::blue) : QColor(Qt::black), {QPalette::WindowText});
    Dalej->setEnabled(true);
    const bool level = kind == Wyszkolenie;
    Lista->setStyleSheet(level ? ui::gridLineSheet(ui::gridLineColour, ui::GridEdges::All) : QString());
    Drukuj->setVisible(!level);
    Drukuj->setEnabled(!level);
    Drukuj1->setVisible(!level);
    Drukuj1->setEnabled(!level);
    GroupBox_okres->setTitle(level ? QStringLiteral(" Przedział raportowania - NIEAKTYWNY")
                                   : QStringLiteral(" Przedział raportowania "));
    GroupBox_okres->setStyleSheet(level ? QStringLiteral("QGroupBox { background-color: %1; } QGroupBox::title { color: red; }")
                                              .arg(QString::fromLatin1(grey))
                                        : QStringLiteral("QGroupBox { background-color: white; } QGroupBox::title { color: navy; }"));
    // Both pickers too, whichever period is chosen: a date changed then chooses the period.
    for (QWidget* w : std::initializer_list<QWidget*>{r_wsz, r_daty, d1, d2})
        w->setEnabled(!level);
    // Any earlier choice of single members is dropped for this kind. The handler is called
    // directly because setChecked alone would leave the member panel open.
    if (kind == Akcje) {
        r_wsz_prac->setChecked(true);
        r_wsz_pracClick();
    }
    // Relies on the order of the kind constants: those up to Wyposazenie can be limited to
    // members, later ones cannot. DalejClick uses the same comparison, so the two must change
    // together.
    setMembersEnabled(kind <= Wyposazenie);
}

void TF_Raporty::r_wszClick()
{
    d1->setEnabled(false);
    d2->setEnabled(false);
    colourCaptions(r_wsz, r_daty);
}

void TF_Raporty::r_datyClick()
{
    d1->setEnabled(true);
    d2->setEnabled(true);
    colourCaptions(r_daty, r_wsz);
}

void TF_Raporty::r_wsz_pracClick()
{
    Panel_lista->hide();
    colourCaptions(r_wsz_prac, r_wybr_prac);
}

// Reads the members only while the list is empty, so switching between all and chosen members
// keeps the ticks. An explicit refresh is the way to read them again.
void TF_Raporty::r_wybr_pracClick()
{
    if (Lista_prac->topLevelItemCount() == 0)
        Odswiezliste1Click();
    Panel_lista->show();
    colourCaptions(r_wybr_prac, r_wsz_prac);
}

// Rebuilds the list with nothing ticked; earlier ticks are lost. It is cleared before the query,
// so a failed query leaves it empty and the next r_wybr_pracClick tries again.
void TF_Raporty::Odswiezliste1Click()
{
    ui::WaitCursor wait;
    Lista_prac->clear();
    const QSignalBlocker quiet(Lista_prac);
    for (const ListedMember& m : membersToChoose(ctx_.Polacz_mysql(), ctx_.NIP_ID())) {
        // Column 0 carries the member's id as text beside the check box, and DalejClick turns it
        // back into a number. Changing this text would change which members are reported.
        auto* item = new QTreeWidgetItem(QStringList{QString::number(m.id), m.name});
        item->setCheckState(0, Qt::Unchecked);
        Lista_prac->addTopLevelItem(item);
    }
}

void TF_Raporty::markBold(QTreeWidgetItem* item)
{
    const bool on = item->checkState(0) == Qt::Checked;
    for (int c = 0; c < 2; ++c) {
        QFont f = item->font(c);
        // setFont emits itemChanged, which calls markBold again. Writing only on a difference ends
        // that recursion: after a tick, the nested call finds column 0 already bold, sets column
        // 1, and the next one changes nothing.
        if (f.bold() != on) {
            f.setBold(on);
            item->setFont(c, f);
        }
    }
}

void TF_Raporty::markAll(int how)
{
    for (int r = 0; r < Lista_prac->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = Lista_prac->topLevelItem(r);
        // Inverting looks at each item's own state, so with A ticked and B not, the result is B
        // ticked and A not. Otherwise 1 ticks and every other non-negative value unticks.
        const bool on = how < 0 ? item->checkState(0) != Qt::Checked : how == 1;
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_Raporty::Lista_pracDblClick()
{
    if (QTreeWidgetItem* item = Lista_prac->currentItem())
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TF_Raporty::DalejClick()
{
    // Enter in a date field gets here without the button, so the case of no kind chosen is caught
    // here too.
    if (kind_ == 0)
        return;
    ReportChoice choice;
    choice.kind = kind_;
    // Both forms of the period are handed over; wholeYear tells which one the user chose.
    choice.wholeYear = r_wsz->isChecked();
    choice.year = ctx_.rok_roboczy();
    choice.d1 = d1->date();
    choice.d2 = d2->date();
    // r_wybr_prac can stay checked under a kind that takes no members, hence the second test. An
    // empty selection is refused, so choice.members is empty only when the report is not limited
    // to chosen members.
    if (r_wybr_prac->isChecked() && kind_ <= Wyposazenie) {
        for (int r = 0; r < Lista_prac->topLevelItemCount(); ++r)
            if (Lista_prac->topLevelItem(r)->checkState(0) == Qt::Checked)
                choice.members.append(Lista_prac->topLevelItem(r)->text(0).toInt());
        if (choice.members.isEmpty()) {
            ui::messageBox(this, QStringLiteral("Wybierz..."),
                           QStringLiteral("Nie zaznaczono żadnego członka do raportowania"), QMessageBox::Information);
            return;
        }
    }
    ui::WaitCursor wait;
    Lista->clear();
    naglowek->setText(reportTitle(choice, clock::today()));
    Zaladuj_raport(choice);
    // The page changes only after the load has succeeded; an exception above leaves the user on
    // the first page with the choices intact.
    wait.release();
    Panel_wynik->show();
    PC->setCurrentIndex(1);
}

void TF_Raporty::Zaladuj_raport(const ReportChoice& choice)
{
    ui::WaitCursor wait;
    Lista->setUpdatesEnabled(false);
    // Restores painting and resets the bar on every way out, including an exception from the
    // query; otherwise the list would stay frozen.
    const auto cleanUp = qScopeGuard([this] {
        Lista->setUpdatesEnabled(true);
        Pasek->setValue(0);
    });
    Lista->clear();
    const QList<listtools::ListColumn> columns = reportColumns(choice.kind);
    Lista->setColumnCount(int(columns.size()));
    QTreeWidgetItem* header = Lista->headerItem();
    for (int c = 0; c < columns.size(); ++c) {
        header->setText(c, columns.at(c).caption);
        header->setTextAlignment(c, alignmentOf(columns.at(c).align));
        // A width of 0 means a hidden column. Its text is still stored in the items, so shownRows
        // returns it along with the visible ones.
        Lista->header()->setSectionHidden(c, columns.at(c).width == 0);
        if (columns.at(c).width > 0)
            Lista->header()->resizeSection(c, columns.at(c).width);
    }
    // Kept apart from kind_, which moves as soon as another radio button is clicked, so that
    // DrukujClick formats the rows by the kind they were loaded as.
    loadedKind_ = choice.kind;
    const QList<ReportRow> rows = reportRows(ctx_.Polacz_mysql(), ctx_.NIP_ID(), choice);
    // At least 1, because a progress bar with both limits at 0 shows an endless busy animation
    // instead of an empty bar.
    Pasek->setMaximum(qMax(1, int(rows.size())));
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        auto* item = new QTreeWidgetItem(rows.at(r));
        for (int c = 0; c < columns.size(); ++c)
            item->setTextAlignment(c, alignmentOf(columns.at(c).align));
        // Groups stand out; the training level has a caption on every row.
        if (!rows.at(r).value(0).isEmpty() && choice.kind != Wyszkolenie) {
            QFont f = item->font(0);
            f.setBold(true);
            for (int c = 0; c < columns.size(); ++c)
                item->setFont(c, f);
        }
        items.append(item);
        Pasek->setValue(r + 1);
    }
    // The items are collected first and added in one call, after which the tree owns them.
    Lista->addTopLevelItems(items);
    // The widths are the least a column gets; bold group rows may need more in this font.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).width == 0)
            continue;
        // Fit to the contents first, then raise to the minimum: with a width of 80, contents
        // needing 95 keep 95, and contents needing 60 are widened to 80.
        Lista->resizeColumnToContents(c);
        if (Lista->header()->sectionSize(c) < columns.at(c).width)
            Lista->header()->resizeSection(c, columns.at(c).width);
    }
}

// Reads the report back from the tree. Top-level items are enough because Zaladuj_raport adds
// every row at that level, groups included.
QList<ReportRow> TF_Raporty::shownRows() const
{
    QList<ReportRow> rows;
    for (int r = 0; r < Lista->topLevelItemCount(); ++r) {
        ReportRow row;
        for (int c = 0; c < Lista->columnCount(); ++c)
            row.append(Lista->topLevelItem(r)->text(c));
        rows.append(row);
    }
    return rows;
}

void TF_Raporty::EksportClick()
{
    if (Lista->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."), QStringLiteral("Nie ma czego eksportować. Lista jest pusta"),
                       QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(this, naglowek->text(), *Lista);
}

void TF_Raporty::DrukujClick()
{
    if (Lista->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."), QStringLiteral("Nie ma czego drukować. Lista jest pusta"),
                       QMessageBox::Information);
        return;
    }
    ui::WaitCursor wait;
    // Stays empty unless the box is ticked, and then takes the texts as they stand in the fields.
    std::optional<UnitBlock> unit;
    if (ch1->isChecked())
        unit = UnitBlock{Jedn_nazwa->text(), jedn_Adres->text(), jedn_Miasto->text()};
    core::Printout page(ctx_.Logo_data);
    for (const QString& line :
         reportBody(loadedKind_, shownRows(), naglowek->text(), unit, ctx_.Polacz_mysql(), ctx_.NIP_ID()))
        page.add(line);
    // The page is closed before its text is copied to Memo1 and shown.
    page.end();
    Memo1->setPlainText(page.text());
    core::showPrintout(QStringLiteral("reports.htm"), page);
}

void TF_Raporty::cmbChange()
{
    const QString year = cmb->currentText();
    // Choosing the current year again must not throw away the report on screen.
    if (year.isEmpty() || year == ctx_.rok_roboczy())
        return;
    // The main window follows the working year: its status panel and year button, not its lists.
    ctx_.setRok_roboczy(year);
    r_wsz->setText(yearCaption(year));
    // The report on the second page belongs to the previous year, so the user returns to the first
    // page and loads it anew.
    PC->setCurrentIndex(0);
    Panel_wynik->hide();
}

void TF_Raporty::CofnijClick()
{
    Panel_wynik->hide();
    PC->setCurrentIndex(0);
}

void TF_Raporty::pomocClick()
{
    shell::showHelp(QStringLiteral("Raporty.htm"), shell::HelpForm::Short, this);
}

bool TF_Raporty::eventFilter(QObject* watched, QEvent* event)
{
    // Lets a click on the caption work like a click on the box. The event is still passed on, so
    // the label behaves as usual.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease && ch1->isEnabled())
        ch1->toggle();
    return QDialog::eventFilter(watched, event);
}

void TF_Raporty::keyPressEvent(QKeyEvent* event)
{
    // Escape goes back one page from the report and closes the wizard only from the first page;
    // QDialog's own handling would close it from both.
    if (event->key() == Qt::Key_Escape) {
        if (PC->currentIndex() == 1)
            CofnijClick();
        else
            reject();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        pomocClick();
        return;
    }
    // Enter in a date field works as Dalej. It is guarded here because this call does not pass
    // through the wrapped button connection.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (d1->hasFocus() || d2->hasFocus())) {
        ui::guarded([&] { DalejClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vorn::reports
