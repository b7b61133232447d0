/*
 * Shows the plan lines of the active year as a list with optional group headers and footers, and
 * runs the search, sort, export and entry commands on it. Loads go through
 * Odswiez_Liste_budzetowa, which lets one run at a time and hands the filter to laduj; that builds
 * the rows with their raw figures stored in column 0. Grouping is drawn from marks on the rows:
 * oznaczGrupy sets them, ulozGrupy also hides collapsed rows, and it must run again after the
 * order, the grouping or the collapsed set changes. przeliczStatus sums whatever rows the list
 * holds.
 */
#include "budget/plans/A_Lista.h"

#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/kwoty.h"
#include "budget/core/registry.h"
#include "budget/core/szukanie.h"
#include "budget/plans/wykonanie.h"
#include "listtools/Frm_Export.h"
#include "listtools/Frm_SearchLV.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <algorithm>
#include <climits>

namespace vorn::budget {

namespace {

// brakBudzetu is the title of the box bezRoku shows; the other two are its texts, picked by the
// calling command.
const QString brakBudzetu = QStringLiteral("Brak budżetu...");
const QString brakNaDanyRok = QStringLiteral("Brak aktywnego budżetu na dany rok");
const QString brakNaRok = QStringLiteral("Brak aktywnego budżetu na rok...");

// Column numbers, in the order laduj gives its texts and the constructor its widths. KGrupa holds
// the subgroup's code; the group's own code is in the hidden KGrupaId.
enum Kolumna { KId, KGrupaId, KGrupaOpis, KGrupa, KOpis, KPoz, KWykonano, KProcent, KSaldo, KBudzet };

} // namespace

TA_Lista::TA_Lista(BudgetContext& context, QWidget* parent) : QWidget(parent), ctx(context)
{
    setupUi(this);
    Lista_alfabet->addItems({QStringLiteral("All"), QStringLiteral("A"), QStringLiteral("Ą"),
                             QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Ć"),
                             QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                             QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I"),
                             QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"),
                             QStringLiteral("Ł"), QStringLiteral("M"), QStringLiteral("N"),
                             QStringLiteral("Ń"), QStringLiteral("O"), QStringLiteral("P"),
                             QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("Ś"),
                             QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("W"),
                             QStringLiteral("Z"), QStringLiteral("Ź"), QStringLiteral("Ż")});
    QHeaderView* header = Lista_budzety->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    // The line's id stays out of sight in its 1 px column, below the style's least section size.
    header->setMinimumSectionSize(1);
    // One width per Kolumna value. The 350 for KOpis gives way to the stretch mode set below.
    const int widths[] = {1, 0, 0, 70, 350, 45, 95, 100, 98, 100};
    for (int c = 0; c < 10; ++c)
        Lista_budzety->setColumnWidth(c, widths[c]);
    header->setSectionHidden(KGrupaId, true);
    header->setSectionHidden(KGrupaOpis, true);
    // The subgroup description takes what the other columns leave.
    header->setSectionResizeMode(KOpis, QHeaderView::Stretch);
    ui::showGridLines(Lista_budzety);
    Panel_szukaj->hide();
    Panel_szukaj->setCurrentWidget(Strona_szukaj);
    et_precyzja->hide();
    cmb_opcje->hide();
    // No mode is chosen at first; laduj ignores a "FILTR" request until one is.
    cmb_szukaj->setCurrentIndex(-1);

    QAction* run = filtr_budzet->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                           QLineEdit::LeadingPosition);
    run->setToolTip(QStringLiteral("Szukaj..."));
    QAction* wipe = filtr_budzet->addAction(style()->standardIcon(QStyle::SP_DialogResetButton),
                                            QLineEdit::TrailingPosition);
    wipe->setToolTip(QStringLiteral("Czyść pole"));
    connect(run, &QAction::triggered, this, [this] { ui::guarded([this] { SzukajPanelClick(); }); });
    connect(wipe, &QAction::triggered, this, [this] {
        filtr_budzet->clear();
        filtr_budzet->setFocus();
    });
    // The phrase edit's right button is the toolkit's clear button (made by the form); it takes the
    // edit's hint. The toolkit names that action; without it the edit keeps a button without hint.
    if (auto* clear = edt_tool_szukaj->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setToolTip(QStringLiteral("Czyść edytor"));
    // The two edits are shaded while focused; the phrase edit's prompt shows only while it is empty.
    ui::shadeWhileFocused(filtr_budzet, ui::infoBackground);
    ui::shadeWhileFocused(edt_tool_szukaj, ui::infoBackground);
    ui::setSearchPrompt(edt_tool_szukaj, QStringLiteral("Znajdź na liście..."));
    Lista_budzety->installEventFilter(this);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Menu_lista"));
    // Pairs a menu text with a member function and runs it inside ui::guarded, as button does for
    // the tool buttons.
    const auto item = [this](const QString& text, void (TA_Lista::*handler)()) {
        connect(menu_->addAction(text), &QAction::triggered, this,
                [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    item(QStringLiteral("Nowa pozycja [F2]"), &TA_Lista::NowaClick);
    item(QStringLiteral("Szczegóły [Enter]"), &TA_Lista::SzczegolyClick);
    item(QStringLiteral("Szukaj [Ctrl+s]"), &TA_Lista::Szukaj_toolClick);
    item(QStringLiteral("Odśwież [F5]"), &TA_Lista::OdswiezMenuClick);
    item(QStringLiteral("Drukuj eksportuj listę"), &TA_Lista::EksportujClick);
    item(QStringLiteral("Info o kolorystyce"), &TA_Lista::InfoClick);
    // The position arrives in viewport coordinates, hence the mapping through the viewport and not
    // the list itself.
    connect(Lista_budzety, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(Lista_budzety->viewport()->mapToGlobal(at)); });

    const auto button = [this](QAbstractButton* b, void (TA_Lista::*handler)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    button(Nowa, &TA_Lista::NowaClick);
    button(Szczegoly, &TA_Lista::SzczegolyClick);
    button(Szukaj_tool, &TA_Lista::Szukaj_toolClick);
    button(Odswiez, &TA_Lista::OdswiezClick);
    button(Eksportuj, &TA_Lista::EksportujClick);
    button(zwin_grupy, &TA_Lista::ZwinClick);
    button(bez_grup, &TA_Lista::Bez_grupClick);
    button(Szukaj_panel, &TA_Lista::SzukajPanelClick);
    button(Zamknij_szukaj, &TA_Lista::ZamknijPanelClick);
    button(Zamknij_legenda, &TA_Lista::ZamknijPanelClick);
    connect(Pulpit_lista, &QPushButton::clicked, this, [this] {
        if (TForm1* w = form())
            w->PulpitClick();
    });
    connect(filtr_budzet, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { SzukajPanelClick(); }); });
    connect(edt_tool_szukaj, &QLineEdit::returnPressed, this,
            [this] { ui::guarded([this] { edt_tool_szukajEnter(); }); });
    connect(cmb_szukaj, &QComboBox::currentIndexChanged, this,
            [this] { ui::guarded([this] { cmb_szukajChange(); }); });
    connect(cmb_opcje, &QComboBox::currentIndexChanged, filtr_budzet, [this] { filtr_budzet->setFocus(); });
    connect(Lista_alfabet, &QListWidget::itemClicked, this,
            [this] { ui::guarded([this] { Lista_alfabetClick(); }); });
    connect(Lista_budzety, &QTreeWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { SzczegolyClick(); }); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int c) { kolumnaClick(c); });
    connect(Lista_budzety, &TListaBudzetowa::naglowekKlikniety, this,
            [this](int g) { zwinGrupe(g, !zwiniete_.contains(g)); });
}

bool TA_Lista::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista_budzety && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { SzczegolyClick(); });
            // True marks the key as handled, so the list does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Null while the page's top-level window is not a TForm1; callers check for that.
TForm1* TA_Lista::form() const
{
    return qobject_cast<TForm1*>(window());
}

// The setting in force counts, including the switch Bez_grupClick makes for this run.
bool TA_Lista::grupowanie() const
{
    return ctx.Ust(UstGrupowanie) == 1;
}

void TA_Lista::pokazStrone()
{
    if (auto* stack = qobject_cast<QStackedWidget*>(parentWidget()))
        stack->setCurrentWidget(this);
}

// True tells the caller to stop: there is no active year and the user has been told so.
bool TA_Lista::bezRoku(const QString& text)
{
    if (!ctx.rok().trimmed().isEmpty())
        return false;
    ui::messageBox(window(), brakBudzetu, text, QMessageBox::Information);
    return true;
}

// ---- Loading ------------------------------------------------------------------------------------

void TA_Lista::Odswiez_Liste_budzetowa(const QString& param)
{
    // A load asked for while the rows are coming in (the loop lets events run) waits its turn; of
    // several such, the last one asked for runs. A stop drops it, so the rows in by then stay.
    if (laduje_) {
        oczekuje_ = param;
        return;
    }
    std::optional<QString> next = param;
    // A load that throws drops the waiting request too, so it cannot resurface after some later
    // load.
    const auto forget = qScopeGuard([this] { oczekuje_.reset(); });
    while (next) {
        // Emptied before the load, so whatever is in it afterwards was asked for during this load.
        oczekuje_.reset();
        laduj(*next);
        next = ctx.Stop_ladowanie ? std::nullopt : oczekuje_;
    }
}

// Runs one load. "FILTR" takes mode, precision and phrase from the search panel, "FILTR_Ł" asks
// for the letter "Ł", and any other text, such as "", loads the whole year. Callers go through
// Odswiez_Liste_budzetowa, which keeps two loads from overlapping.
void TA_Lista::laduj(const QString& param)
{
    FiltrListy filtr;
    if (param == QLatin1String("FILTR")) {
        // Leaves before anything is cleared, so the rows on show stay.
        if (cmb_szukaj->currentIndex() < 0)
            return;
        filtr.rodzaj = FiltrListy::Rodzaj::Szukaj;
        filtr.tryb = cmb_szukaj->currentIndex();
        filtr.precyzja = cmb_opcje->currentIndex();
        filtr.wartosc = filtr_budzet->text().trimmed();
        filtr_budzet->setText(filtr.wartosc);
    } else if (param.startsWith(QLatin1String("FILTR_"))) {
        filtr.rodzaj = FiltrListy::Rodzaj::Litera;
        filtr.litera = param.mid(6);
        filtr_budzet->setText(filtr_budzet->text().trimmed());
    }

    // Set ahead of the first processEvents, so a refresh asked for from there on waits in
    // oczekuje_.
    laduje_ = true;
    ui::WaitCursor wait;
    // The bar, the label and the stop controls belong to the main window and may each be absent,
    // so every use is checked.
    TForm1* w = form();
    QProgressBar* bar = w ? w->Pasek() : nullptr;
    QLabel* et = w ? w->et_progress() : nullptr;
    QWidget* stop = w ? w->findChild<QWidget*>(QStringLiteral("Stop_laduj2")) : nullptr;
    QAction* stopAction = w ? w->action(QStringLiteral("STOP")) : nullptr;
    const auto setStop = [&](bool on) {
        if (stop)
            stop->setEnabled(on);
        if (stopAction)
            stopAction->setEnabled(on);
    };

    Status_Budzet->setText(QStringLiteral("Obliczanie. Proszę czekać..."));
    Lista_budzety->setUpdatesEnabled(false);
    Lista_budzety->clear();
    // These are keyed by group code and belong to the old rows; emptying zwiniete_ also means a
    // fresh list starts with its groups open.
    stopki_.clear();
    podtytuly_.clear();
    zwiniete_.clear();
    ctx.global_wykonano = 0;
    ctx.global_procent = 0;
    ctx.global_saldo = 0;
    if (et)
        et->setText(QStringLiteral("Ładowanie. Proszę czekać..."));
    if (bar) {
        // A range of 0 to 0 makes the bar a busy indicator while the number of rows is unknown.
        bar->setRange(0, 0);
        bar->show();
    }
    if (stop)
        stop->show();
    QApplication::processEvents();

    // Redrawing is suspended while the rows come in, so they join the list in one go at the end, also
    // when the load stops early or fails.
    QList<QTreeWidgetItem*> nowe;
    // The order counts: marks go on before the rows are inserted, and przeliczStatus reads the
    // rows back from the list, so it follows addTopLevelItems. The items have no owner until that
    // insertion.
    const auto done = qScopeGuard([&] {
        oznaczGrupy(nowe);
        Lista_budzety->addTopLevelItems(nowe);
        Lista_budzety->doItemsLayout();
        przeliczStatus();
        Lista_budzety->setUpdatesEnabled(true);
        if (bar) {
            bar->setRange(0, 100);
            bar->setValue(0);
            bar->hide();
        }
        if (stop)
            stop->hide();
        if (et)
            et->clear();
        pokazStrone();
        setStop(false);
        // Last, so a refresh triggered by the steps above is queued and not started amid them.
        laduje_ = false;
    });

    setStop(true);
    const QList<WierszListy> rows = czytajListe(ctx.Polacz(), ctx.headId(), ctx.rok().toInt(), filtr);
    // Skipped without grouping or rows; stopki_ then stays empty, and Bez_grupClick takes that as
    // the sign to read the figures when groups are switched on.
    const QHash<int, FiguryGrupy> grupy =
        grupowanie() && !rows.isEmpty() ? czytajFiguryGrup(ctx.Polacz(), ctx.headId(), ctx.rok().toInt())
                                        : QHash<int, FiguryGrupy>();
    // An empty result would give the range 0 to 0, the busy indicator again, hence at least 1.
    if (bar)
        bar->setRange(0, std::max<int>(1, rows.size()));
    // Image 16 of the module's pictures: a budget subgroup.
    const QIcon icon = QIcon::fromTheme(QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirClosedIcon));
    int last = INT_MIN;
    for (int i = 0; i < rows.size(); ++i) {
        if (bar)
            bar->setValue(i + 1);
        // Lets a press of stop or another command in between rows; the flag is tested before the
        // row is built, so a stop leaves whole rows only.
        QApplication::processEvents();
        if (ctx.Stop_ladowanie)
            break;
        const WierszListy& r = rows.at(i);
        if (r.Grupa != last) {
            last = r.Grupa;
            // Kept even without grouping, so switching groups on later finds the subtitles.
            podtytuly_.insert(r.Grupa, r.Opis_Grupa);
            if (grupowanie())
                stopki_.insert(r.Grupa, stopkaGrupy(grupy.value(r.Grupa)));
        }
        const FiguryPozycji f = figuryPozycji(r.pozycji, r.wykonano, r.kwota);
        ctx.global_pozycji = f.pozycji;
        ctx.global_wykonano = f.wykonano;
        ctx.global_procent = f.procent;
        ctx.global_saldo = f.saldo;
        auto* item = new QTreeWidgetItem(
            {QString::number(r.id), QString::number(r.Grupa), r.Opis_Grupa, QString::number(r.PGrupa),
             r.Opis_PGrupa, QString::number(f.pozycji), kwotaText(f.wykonano),
             liczbaText(f.procent, QStringLiteral("0.00")) + QStringLiteral(" %"), kwotaText(f.saldo),
             kwotaText(r.kwota)});
        item->setIcon(KGrupa, icon);
        item->setTextAlignment(KPoz, Qt::AlignCenter);
        item->setTextAlignment(KWykonano, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(KProcent, Qt::AlignCenter);
        item->setTextAlignment(KSaldo, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(KBudzet, Qt::AlignRight | Qt::AlignVCenter);
        // The plain numbers behind the masked texts: grouping, the group order in sorting and the
        // status sums use these and parse no cell.
        item->setData(0, TListaBudzetowa::RolaGrupa, r.Grupa);
        item->setData(0, TListaBudzetowa::RolaPlan, r.kwota);
        item->setData(0, TListaBudzetowa::RolaWykonano, f.wykonano);
        const QColor colour = kolorWiersza(r.kwota, f.wykonano);
        for (int c = 0; c < 10; ++c)
            item->setForeground(c, colour);
        nowe.append(item);
    }
}

// Marks the first row of each run of equal group codes with header, subtitle and collapsed state,
// the last with the footer. For groups 600, 600, 750 row 0 gets header 600, row 1 its footer, row
// 2 both for 750. It works on a plain list, so laduj can use it before insertion. Rows of a group
// must stand together, or each run gets its own header.
void TA_Lista::oznaczGrupy(const QList<QTreeWidgetItem*>& rows) const
{
    const bool on = grupowanie();
    const auto grupa = [&rows](qsizetype i) { return rows.at(i)->data(0, TListaBudzetowa::RolaGrupa).toInt(); };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = rows.at(i);
        const int g = grupa(i);
        // The index tests come first, which keeps grupa(i - 1) and grupa(i + 1) in range.
        const bool first = i == 0 || grupa(i - 1) != g;
        const bool last = i == rows.size() - 1 || grupa(i + 1) != g;
        // Rows that carry no mark get an invalid QVariant, which wipes one left from an earlier
        // order.
        item->setData(0, TListaBudzetowa::RolaNaglowek, on && first ? QVariant(QString::number(g)) : QVariant());
        item->setData(0, TListaBudzetowa::RolaPodtytul, on && first ? QVariant(podtytuly_.value(g)) : QVariant());
        item->setData(0, TListaBudzetowa::RolaStopka, on && last ? QVariant(stopki_.value(g)) : QVariant());
        item->setData(0, TListaBudzetowa::RolaZwinieta, on && first && zwiniete_.contains(g));
    }
}

void TA_Lista::ulozGrupy()
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < Lista_budzety->topLevelItemCount(); ++i)
        rows.append(Lista_budzety->topLevelItem(i));
    oznaczGrupy(rows);
    const bool on = grupowanie();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int g = rows.at(i)->data(0, TListaBudzetowa::RolaGrupa).toInt();
        const bool first = i == 0 || rows.at(i - 1)->data(0, TListaBudzetowa::RolaGrupa).toInt() != g;
        // The first row of a collapsed group stays visible because it carries the header: of three
        // rows in a collapsed group 600 one is left. Without grouping every row is shown again.
        rows.at(i)->setHidden(on && zwiniete_.contains(g) && !first);
    }
    Lista_budzety->doItemsLayout();
    Lista_budzety->viewport()->update();
}

void TA_Lista::zwinGrupe(int grupa, bool zwin)
{
    if (zwin)
        zwiniete_.insert(grupa);
    else
        zwiniete_.remove(grupa);
    ulozGrupy();
}

// Collapsed rows are still top-level items, so they count in the sums. Adding whole grosze keeps
// the totals exact.
void TA_Lista::przeliczStatus()
{
    qint64 wykonano = 0;
    qint64 plan = 0;
    for (int i = 0; i < Lista_budzety->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Lista_budzety->topLevelItem(i);
        wykonano += item->data(0, TListaBudzetowa::RolaWykonano).toLongLong();
        plan += item->data(0, TListaBudzetowa::RolaPlan).toLongLong();
    }
    Status_Budzet->setText(statusListy(ctx.rok(), wykonano, plan));
}

// ---- Commands -----------------------------------------------------------------------------------

void TA_Lista::ListaBudzetowaClick()
{
    if (bezRoku(brakNaDanyRok))
        return;
    // A stop left over from an earlier load would end the next one at its first row.
    ctx.Stop_ladowanie = false;
    // A filled list is only brought to the front, not read again; a fresh read takes OdswiezClick.
    if (Lista_budzety->topLevelItemCount() > 0)
        pokazStrone();
    else
        Odswiez_Liste_budzetowa(QString());
    if (TForm1* w = form())
        w->setNawigacja(QStringLiteral("Jesteś w: Lista budżetowa"));
}

void TA_Lista::OdswiezClick()
{
    ctx.Stop_ladowanie = false;
    if (bezRoku(brakNaRok))
        return;
    Odswiez_Liste_budzetowa(QString());
}

void TA_Lista::OdswiezMenuClick()
{
    ctx.Stop_ladowanie = false;
    Odswiez_Liste_budzetowa(QString());
}

void TA_Lista::SzukajClick()
{
    if (bezRoku(brakNaDanyRok))
        return;
    pokazStrone();
    // Szukaj_toolClick would close a panel that is already open for searching, so that case only
    // moves the focus. With the legend showing and the button up, it turns the panel to the search
    // page.
    if (Szukaj_tool->isChecked() && panelOtwarty())
        filtr_budzet->setFocus();
    else
        Szukaj_toolClick();
}

// A closed panel opens on the search page, one showing the legend turns to the search page, and
// one showing the search page closes.
void TA_Lista::Szukaj_toolClick()
{
    if (ctx.rok().trimmed().isEmpty()) {
        Szukaj_tool->setChecked(panelOtwarty());
        bezRoku(brakNaRok);
        return;
    }
    if (panelOtwarty() && Panel_szukaj->currentWidget() == Strona_legenda) {
        Panel_szukaj->setCurrentWidget(Strona_szukaj);
        Szukaj_tool->setChecked(true);
        return;
    }
    if (!panelOtwarty()) {
        const int mode = cmb_szukaj->currentIndex();
        ustawPrecyzje(cmb_opcje, et_precyzja, mode);
        // ustawPrecyzje preselects the second item; a panel being opened starts from the first,
        // with wildcards on both sides.
        if (mode == 2) {
            const QSignalBlocker block(cmb_opcje);
            cmb_opcje->setCurrentIndex(0);
        }
        Panel_szukaj->setCurrentWidget(Strona_szukaj);
        Panel_szukaj->show();
        Szukaj_tool->setChecked(true);
        filtr_budzet->setFocus();
        return;
    }
    zamknijPanel();
}

// Clears the phrase but not the list: rows found by the last search stay.
void TA_Lista::zamknijPanel()
{
    filtr_budzet->clear();
    Panel_szukaj->hide();
    Szukaj_tool->setChecked(false);
}

void TA_Lista::InfoClick()
{
    Panel_szukaj->setCurrentWidget(Strona_legenda);
    Panel_szukaj->show();
}

void TA_Lista::ZamknijPanelClick()
{
    zamknijPanel();
}

void TA_Lista::Lista_alfabetClick()
{
    const QListWidgetItem* item = Lista_alfabet->currentItem();
    if (!item || bezRoku(brakNaRok))
        return;
    ctx.Stop_ladowanie = false;
    ui::WaitCursor wait;
    if (item->text() == QLatin1String("All"))
        Odswiez_Liste_budzetowa(QString());
    else
        Odswiez_Liste_budzetowa(QStringLiteral("FILTR_") + item->text());
}

void TA_Lista::cmb_szukajChange()
{
    const int mode = cmb_szukaj->currentIndex();
    // Item 5 is a command and not a mode: it closes the panel and loads the whole year, then the
    // default mode from the settings returns to the combo.
    if (mode == 5) {
        ctx.Stop_ladowanie = false;
        zamknijPanel();
        Odswiez_Liste_budzetowa(QString());
        if (Lista_budzety->topLevelItemCount() > 0)
            Lista_budzety->setFocus();
        // Without the block, putting the mode back would call this handler again.
        const QSignalBlocker block(cmb_szukaj);
        cmb_szukaj->setCurrentIndex(ctx.Ust(UstSzukaj));
        // The precision follows the mode put back, so a search in it has its choices.
        ustawPrecyzje(cmb_opcje, et_precyzja, ctx.Ust(UstSzukaj));
        return;
    }
    ustawPrecyzje(cmb_opcje, et_precyzja, mode, QStringLiteral("Szukaj dokładnie tego co wpiszę"));
    filtr_budzet->setFocus();
}

void TA_Lista::SzukajPanelClick()
{
    ctx.Stop_ladowanie = false;
    const QString value = filtr_budzet->text().trimmed();
    if (value.isEmpty())
        return;
    const int mode = cmb_szukaj->currentIndex();
    // Group code, subgroup code and amount are checked before the load; a description or register
    // number goes on without a check.
    if (mode == 0 || mode == 1 || mode == 3) {
        filtr_budzet->setText(value);
        const BladWartosci blad = sprawdzWartosc(mode, value);
        if (blad != BladWartosci::Brak) {
            ui::messageBox(window(), QStringLiteral("Błędna wartość..."), bladWartosciText(blad, mode),
                           QMessageBox::Warning);
            filtr_budzet->setFocus();
            return;
        }
    }
    Odswiez_Liste_budzetowa(QStringLiteral("FILTR"));
    if (Lista_budzety->topLevelItemCount() > 0)
        Lista_budzety->setFocus();
}

QString TA_Lista::grupaWiersza() const
{
    const QTreeWidgetItem* item = Lista_budzety->currentItem();
    // An item can stay current without being selected; that counts as no row, and the new entry
    // gets no preset group.
    if (!item || !item->isSelected())
        return QString();
    return item->text(KGrupaId) + QStringLiteral(" - ") + item->text(KGrupaOpis);
}

void TA_Lista::NowaClick()
{
    if (bezRoku(brakNaDanyRok))
        return;
    registry().call(names::Nowy_wpis, ctx, window(), grupaWiersza());
}

void TA_Lista::SzczegolyClick()
{
    if (bezRoku(brakNaRok))
        return;
    const QTreeWidgetItem* item = Lista_budzety->currentItem();
    // With no row selected, or a row without entries, there are no details to show, so the entry
    // form opens instead.
    if (!item || !item->isSelected() || item->text(KPoz) == QLatin1String("0")) {
        registry().call(names::Nowy_wpis, ctx, window(), grupaWiersza());
        return;
    }
    SzczegolyPozycji s;
    s.Grupa = item->text(KGrupaId).toInt();
    // Column KGrupa again holds the subgroup. Codes 600 and 4210 with "Paliwo" give the caption
    // "Szczegóły: 600 - 4210: Paliwo".
    s.PGrupa = item->text(KGrupa).toInt();
    s.caption = QStringLiteral("Szczegóły: ") + item->text(KGrupaId) + QStringLiteral(" - ") +
                item->text(KGrupa) + QStringLiteral(": ") + item->text(KOpis);
    s.Panel_Grupa = item->text(KGrupaId) + QStringLiteral(" - ") + item->text(KGrupaOpis);
    s.Panel_PGrupa = item->text(KGrupa) + QStringLiteral(" - ") + item->text(KOpis);
    registry().call(names::Szczegoly_pozycji, ctx, window(), s);
}

void TA_Lista::EksportujClick()
{
    if (Lista_budzety->topLevelItemCount() == 0) {
        ui::messageBox(window(), QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"),
                       QMessageBox::Information);
        return;
    }
    ui::WaitCursor wait;
    // Every plan line goes out, those of collapsed groups too.
    QTreeWidget plaska;
    plaska.setColumnCount(Lista_budzety->columnCount());
    plaska.setHeaderItem(Lista_budzety->headerItem()->clone());
    for (int c = 0; c < Lista_budzety->columnCount(); ++c) {
        plaska.header()->setSectionHidden(c, Lista_budzety->header()->isSectionHidden(c));
        plaska.header()->resizeSection(c, Lista_budzety->header()->sectionSize(c));
    }
    // The clones belong to plaska and go with it when the method returns. Hiding is kept by the
    // view, not the item, so clones of collapsed rows are visible.
    for (int i = 0; i < Lista_budzety->topLevelItemCount(); ++i)
        plaska.addTopLevelItem(Lista_budzety->topLevelItem(i)->clone());
    const QString title =
        tytulEksportu(panelOtwarty(), cmb_szukaj->currentIndex(), filtr_budzet->text(), ctx.rok());
    wait.release();
    listtools::showExportWizard(window(), title, plaska, listtools::Program::Budget);
}

void TA_Lista::edt_tool_szukajEnter()
{
    // Trimming serves the blank test alone; the search gets the phrase as typed.
    const QString phrase = edt_tool_szukaj->text().trimmed();
    if (phrase.isEmpty())
        return;
    // The search thins the rows of every group; open groups keep the list one flat run.
    zwiniete_.clear();
    ulozGrupy();
    listtools::showPhraseSearch(window(), *Lista_budzety, edt_tool_szukaj->text());
    // The first and last row of a group may have changed, so its marks are set anew before the
    // sums are taken over the rows left.
    ulozGrupy();
    przeliczStatus();
}

void TA_Lista::ZwinClick()
{
    if (zwin_grupy->text() == QStringLiteral("Zwiń")) {
        for (int i = 0; i < Lista_budzety->topLevelItemCount(); ++i)
            zwiniete_.insert(Lista_budzety->topLevelItem(i)->data(0, TListaBudzetowa::RolaGrupa).toInt());
        zwin_grupy->setText(QStringLiteral("Rozwiń"));
    } else {
        zwiniete_.clear();
        zwin_grupy->setText(QStringLiteral("Zwiń"));
    }
    ulozGrupy();
}

void TA_Lista::Bez_grupClick()
{
    // A copy of the settings in force, so the other flags stay as they are; the change holds for
    // this run and is not stored.
    UstawieniaBudzetu u = ctx.ust();
    const bool off = bez_grup->text() == QLatin1String("Bez grup");
    u.Ust[UstGrupowanie] = off ? 0 : 1;
    ctx.setUstawieniaNaTenBieg(u);
    // Collapsing needs groups. zwiniete_ is kept, so groups collapsed before return collapsed when
    // grouping comes back.
    zwin_grupy->setEnabled(!off);
    bez_grup->setText(off ? QStringLiteral("Grupuj") : QStringLiteral("Bez grup"));
    if (!off && stopki_.isEmpty() && Lista_budzety->topLevelItemCount() > 0) {
        // Loaded without groups: their figures come now.
        const QHash<int, FiguryGrupy> grupy = czytajFiguryGrup(ctx.Polacz(), ctx.headId(), ctx.rok().toInt());
        for (auto it = grupy.cbegin(); it != grupy.cend(); ++it)
            stopki_.insert(it.key(), stopkaGrupy(it.value()));
    }
    ulozGrupy();
}

void TA_Lista::kolumnaClick(int column)
{
    // Each header click flips the direction, whichever column it hits. After the flip true sorts
    // upwards, so from the starting value false the first click gives ascending order.
    ctx.sort_desc = !ctx.sort_desc;
    ctx.index_column = column;
    const bool ascending = ctx.sort_desc;
    const bool byGroup = grupowanie();
    QTreeWidgetItem* current = Lista_budzety->currentItem();
    // takeChildren detaches the items without deleting them, so current stays valid; rows holds
    // them until they are added back.
    QList<QTreeWidgetItem*> rows = Lista_budzety->invisibleRootItem()->takeChildren();
    const QLocale locale;
    // Group codes ascend in both directions, which keeps each group's rows together as oznaczGrupy
    // needs. Equal cells keep their former order.
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        if (byGroup) {
            const int ga = a->data(0, TListaBudzetowa::RolaGrupa).toInt();
            const int gb = b->data(0, TListaBudzetowa::RolaGrupa).toInt();
            if (ga != gb)
                return ga < gb;
        }
        const int c = porownajKomorki(a->text(column), b->text(column), locale);
        return ascending ? c < 0 : c > 0;
    });
    Lista_budzety->addTopLevelItems(rows);
    if (current) {
        Lista_budzety->setCurrentItem(current);
        current->setSelected(true);
    }
    // Detached rows lose their hidden state, and the first and last row of a group may differ now.
    ulozGrupy();
}

} // namespace vorn::budget
