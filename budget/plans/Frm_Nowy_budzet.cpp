/*
 * A three-page wizard that plans a year's budget: the year is chosen first, then amounts are typed
 * into up to three group tables, then a summary tree is shown and saved. The tables hold the
 * working data. The tree is rebuilt from them on each step to the last page, and that rebuild sets
 * the two error flags that saving checks. With flaga 0 a new plan is made, and its tables are
 * filled once, on leaving the first page. Any other value edits the active year: a timer started
 * at the first show reads the stored lines and opens the second page directly.
 */
#include "budget/plans/Frm_Nowy_budzet.h"

#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/daty.h"
#include "budget/core/dane.h"
#include "platform/base/clock.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QRegularExpressionValidator>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

namespace vorn::budget {

namespace {

const QString kwotaPrefix = QStringLiteral("Kwota: ");
constexpr int RolaZastepczy = Qt::UserRole + 1; // the summary's stand-in row of an empty group
constexpr int RolaZapisanej = Qt::UserRole + 2; // a stored line's amount as read (grosze)

} // namespace

// cmb_rok may be null; lata() then reads the years from the database and dodajRok() does nothing.
// flaga is still unset by the opener here, so whatever depends on it waits for FormActivate().
TF_Nowy_budzet::TF_Nowy_budzet(BudgetContext& context, QWidget* owner, QComboBox* cmb_rok)
    : QDialog(owner), ctx(context), cmb_rok_(cmb_rok), sep_(QLocale().decimalPoint().at(0))
{
    setupUi(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Lets through zero to four digits, so an empty or short year can still be typed; DalejClick()
    // has sprawdzRok() judge the year before leaving the page.
    rok->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), rok));
    // Stays hidden until DalejClick() has built the summary, because ZapiszClick() relies on the
    // error flags set by that build.
    Zapisz->hide();
    et_zapis->hide();

    // The short single-shot delay lets the window paint its "Czekaj..." label before the edit's
    // read occupies the GUI thread.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });

    // One menu serves the three tables; menuList_ remembers which of them was last right-clicked,
    // and the action zeroes that one.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Menu_kwoty"));
    connect(menu_->addAction(QStringLiteral("Wyzeruj wartości")), &QAction::triggered, this,
            [this] { zerowanieClick(menuList_); });
    for (int k = 1; k <= 3; ++k) {
        QTableWidget* list = lista(k);
        list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
        list->horizontalHeader()->resizeSection(1, 120);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            menuList_ = list;
            menu_->popup(list->viewport()->mapToGlobal(at));
        });
        // Only the amount column feeds the sum. The handler changes the panel's title and no item,
        // so it does not trigger itself.
        connect(list, &QTableWidget::itemChanged, this, [this, k](QTableWidgetItem* item) {
            if (item->column() == 1)
                przeliczPanel(k);
        });
        connect(panel(k), &QGroupBox::toggled, this, [this] { ustawPanele(); });
    }

    // The panels take the dictionary's first three groups.
    const QStringList& groups = ctx.Lista_Grupy();
    // With two groups in the dictionary grup_ is 2: the third caption stays empty, its panel is
    // hidden, and the loops that load, summarise and save stop at 2.
    grup_ = int(std::min<qsizetype>(3, groups.size()));
    for (int k = 1; k <= 3; ++k) {
        cap_g[k - 1] = k <= grup_ ? groups.at(k - 1) : QString();
        panel(k)->setTitle(cap_g[k - 1]);
        panel(k)->setVisible(k <= grup_);
    }

    connect(rok, &QLineEdit::textChanged, this, [this] { rokChange(); });
    connect(rok, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { DalejClick(); }); });
    connect(Dalej, &QPushButton::clicked, this, [this] { ui::guarded([this] { DalejClick(); }); });
    connect(Cofnij, &QPushButton::clicked, this, [this] { CofnijClick(); });
    connect(Zapisz, &QPushButton::clicked, this, [this] { ui::guarded([this] { ZapiszClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(Rozwin, &QPushButton::clicked, this, [this] { RozwinClick(); });
    connect(Zwin, &QPushButton::clicked, this, [this] { ZwinClick(); });
    pokazStrone(0);
    rokChange();
}

QTableWidget* TF_Nowy_budzet::lista(int k) const
{
    return k == 1 ? Lista_G1 : k == 2 ? Lista_G2 : Lista_G3;
}

QGroupBox* TF_Nowy_budzet::panel(int k) const
{
    return k == 1 ? G1 : k == 2 ? G2 : G3;
}

// Ids of the stored plan lines behind group k's table, matched to its rows by position.
QList<int>& TF_Nowy_budzet::ids(int k)
{
    return k == 1 ? Lista_ID1 : k == 2 ? Lista_ID2 : Lista_ID3;
}

// The owner's year list is preferred when there is one; otherwise the years are read from the
// database.
QStringList TF_Nowy_budzet::lata() const
{
    if (!cmb_rok_)
        return czytajLata(ctx.Polacz(), ctx.headId());
    QStringList out;
    for (int i = 0; i < cmb_rok_->count(); ++i)
        out << cmb_rok_->itemText(i);
    return out;
}

// Activation runs on the first show only. A repeat on a later show would replace the typed year or
// reload an edit's tables over unsaved amounts.
void TF_Nowy_budzet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        ui::guarded([this] { FormActivate(); });
    }
}

void TF_Nowy_budzet::FormActivate()
{
    if (flaga == 0) {
        rok->show();
        rok->setText(proponowanyRok(lata(), clock::today()));
        rok->setFocus();
        return;
    }
    Label1->setText(QStringLiteral("Edycja. Czekaj..."));
    // The field is hidden in an edit but still filled, since the page captions and the check in
    // DalejClick() read the year from it.
    rok->setText(ctx.rok());
    rok->hide();
    setWindowTitle(QStringLiteral("Edycja budżetu na rok: [") + ctx.rok() + QStringLiteral("]"));
    Timer1->start();
}

// The step caption follows the typing only on the first page; the later pages have captions of
// their own, set by pokazStrone().
void TF_Nowy_budzet::rokChange()
{
    if (flaga == 0)
        setWindowTitle(QStringLiteral("Planowanie nowego budżetu na rok: [") + rok->text() + QStringLiteral("]"));
    if (PC->currentIndex() == 0)
        et->setText(QStringLiteral("Budżet na rok: ") + rok->text());
}

void TF_Nowy_budzet::Timer1Timer()
{
    Timer1->stop();
    Lista_ID1.clear();
    Lista_ID2.clear();
    Lista_ID3.clear();
    Laduj_Listy_Edit();
    Label1->clear();
}

// Takes an index from 0 to 2. It does not touch the save button, so callers that enter or leave
// the summary show or hide it themselves.
void TF_Nowy_budzet::pokazStrone(int index)
{
    PC->setCurrentIndex(index);
    QLabel* steps[] = {Krok1, Krok2, Krok3};
    for (int i = 0; i < 3; ++i) {
        const bool on = i == index;
        steps[i]->setFrameShadow(on ? QFrame::Sunken : QFrame::Raised);
        steps[i]->setStyleSheet(on ? QStringLiteral("color: navy; font-weight: bold; text-decoration: underline; "
                                                    "font-size: 10pt;")
                                   : QStringLiteral("color: black; font-size: 9pt;"));
    }
    Cofnij->setEnabled(index > 0);
    Dalej->setEnabled(index < 2);
    if (index == 0)
        et->setText(QStringLiteral("Budżet na rok: ") + rok->text());
    else if (index == 1)
        et->setText(QStringLiteral("Szczegóły kwotowe"));
    else
        et->setText(QStringLiteral("Podsumowanie i finalizacja budżetu na rok: ") + rok->text());
}

// Gives the height of closed panels to the open ones: with the second closed the stretches are 1,
// 0, 1. This needs A_Kwoty to have a box layout whose first three items are the panels, in order.
void TF_Nowy_budzet::ustawPanele()
{
    auto* layout = static_cast<QBoxLayout*>(A_Kwoty->layout());
    for (int k = 1; k <= 3; ++k) {
        const bool open = panel(k)->isChecked();
        lista(k)->setVisible(open);
        layout->setStretch(k - 1, open ? 1 : 0);
    }
}

// Moves one page forward. A refused year keeps the first page open with the focus back in the
// field; on the last page the call does nothing.
void TF_Nowy_budzet::DalejClick()
{
    if (PC->currentIndex() == 0) {
        const QString year = rok->text().trimmed();
        const BladRoku blad = sprawdzRok(rok->text(), flaga == 0, lata());
        if (blad != BladRoku::Brak) {
            ui::messageBox(this,
                           blad == BladRoku::Duplikat ? QStringLiteral("Duplikat roku...") : QStringLiteral("Wpisz rok..."),
                           bladRokuText(blad, year), QMessageBox::Information);
            rok->setFocus();
            return;
        }
        blad_liczby = false;
        za_duza_ = false;
        // Filled once: going back and forth keeps what was typed.
        if (!zaladowane_ && flaga == 0)
            Laduj_Listy();
        for (int k = 1; k <= 3; ++k)
            panel(k)->setChecked(true);
        pokazStrone(1);
        return;
    }
    if (PC->currentIndex() == 1) {
        // Built anew each time, so amounts changed after going back are both shown and checked
        // again before the save button appears.
        Laduj_Drzewo();
        pokazStrone(2);
        Zapisz->show();
    }
}

// The error flags belong to the summary being left; the next Laduj_Drzewo() works them out again.
void TF_Nowy_budzet::CofnijClick()
{
    blad_liczby = false;
    za_duza_ = false;
    Zapisz->hide();
    if (PC->currentIndex() > 0)
        pokazStrone(PC->currentIndex() - 1);
}

// Escape goes back one page and closes the window only from the first.
void TF_Nowy_budzet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (PC->currentIndex() == 0)
            reject();
        else
            CofnijClick();
        event->accept();
        return;
    }
    // QLineEdit passes Enter on to its parent after returnPressed, so the Enter that has just
    // moved the wizard off the year page also ends here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PC->currentIndex() != 0) {
        event->accept(); // Enter edits amounts, it does not press a button
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Nowy_budzet::Laduj_Listy()
{
    for (int k = 1; k <= grup_; ++k) {
        const Klucz g = rozdzielKlucz(cap_g[k - 1]);
        wpiszWiersze(k, czytajPodgrupyPlanu(ctx.Polacz(), g.kod));
    }
    // Set only after all groups are read: if a read throws, the next step forward loads again, and
    // wpiszWiersze() empties each table first.
    zaladowane_ = true;
}

void TF_Nowy_budzet::Laduj_Listy_Edit()
{
    const int year = ctx.rok().toInt();
    // The upper bound is at least 1 because a QProgressBar with the range 0 to 0 turns into a busy
    // indicator.
    Pasek->setRange(0, std::max(1, grup_));
    for (int k = 1; k <= grup_; ++k) {
        Pasek->setValue(k);
        const Klucz g = rozdzielKlucz(cap_g[k - 1]);
        wpiszWiersze(k, czytajPlanGrupy(ctx.Polacz(), ctx.headId(), year, g.kod));
    }
    Pasek->setValue(0);
    zaladowane_ = true;
    for (int k = 1; k <= 3; ++k)
        panel(k)->setChecked(true);
    pokazStrone(1);
}

// Replaces group k's table and its id list together, as grupyPlanu() pairs them by row index.
void TF_Nowy_budzet::wpiszWiersze(int k, const QList<WierszPlanu>& rows)
{
    QTableWidget* list = lista(k);
    {
        // Without the block each inserted amount would fire itemChanged and sum the panel again;
        // the sum is made once, after the block ends.
        const QSignalBlocker block(list);
        list->setRowCount(0);
        ids(k).clear();
        for (const WierszPlanu& w : rows) {
            const int row = list->rowCount();
            list->insertRow(row);
            auto* key = new QTableWidgetItem(w.klucz);
            // The key is read back from this cell at the save, so it must not be edited.
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
            list->setItem(row, 0, key);
            auto* value = new QTableWidgetItem(w.wartosc);
            // Kept beside the visible text and handed back by grupyPlanu(), so the save still has
            // the amount as read after the cell was edited.
            if (w.zapisana)
                value->setData(RolaZapisanej, *w.zapisana);
            list->setItem(row, 1, value);
            // Rows without an id add nothing here, so they may only follow the rows that have one;
            // otherwise later ids would shift to the wrong rows.
            if (w.id > 0)
                ids(k).append(w.id);
        }
    }
    przeliczPanel(k);
}

// Sums the amount texts as they stand, a missing cell counting as empty text, and puts the result
// in the panel's title, which Laduj_Drzewo() reuses as the group's heading.
void TF_Nowy_budzet::przeliczPanel(int k)
{
    QTableWidget* list = lista(k);
    QStringList values;
    for (int r = 0; r < list->rowCount(); ++r)
        values << (list->item(r, 1) ? list->item(r, 1)->text() : QString());
    panel(k)->setTitle(podpisPanelu(cap_g[k - 1], sumaPanelu(values, sep_)));
}

void TF_Nowy_budzet::zerowanieClick(QTableWidget* list)
{
    if (!list)
        return;
    if (ui::messageBox(this, QStringLiteral("Wyxerowanie..."),
                       QStringLiteral("Czy na pewno chcesz wyzerować wszystkie wartości?"), QMessageBox::Question,
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Each setText fires itemChanged, which refreshes the panel's sum. The amounts remembered as
    // read stay untouched, and nothing reaches the database before the save.
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 1))
            list->item(r, 1)->setText(QStringLiteral("0"));
}

// Builds the summary from the tables and validates it on the way: an amount that does not fit is
// shown bold and red and raises one of the two flags that block ZapiszClick().
void TF_Nowy_budzet::Laduj_Drzewo()
{
    Drzewo->clear();
    blad_liczby = false;
    za_duza_ = false;
    QFont bold = Drzewo->font();
    bold.setBold(true);
    QFont root = bold;
    root.setPointSize(10);
    for (int k = 1; k <= grup_; ++k) {
        auto* top = new QTreeWidgetItem(Drzewo, {QStringLiteral(">") + panel(k)->title()});
        top->setFont(0, root);
        QTableWidget* list = lista(k);
        if (list->rowCount() == 0) {
            // An empty group still shows one row; it saves nothing.
            auto* row = new QTreeWidgetItem(top, {QString()});
            auto* amount = new QTreeWidgetItem(row, {kwotaPrefix});
            amount->setData(0, RolaZastepczy, true);
            continue;
        }
        for (int r = 0; r < list->rowCount(); ++r) {
            auto* row = new QTreeWidgetItem(top, {list->item(r, 0)->text()});
            const QString value = list->item(r, 1) ? list->item(r, 1)->text() : QString();
            auto* amount = new QTreeWidgetItem(row, {kwotaPrefix + value});
            const text::NumberFit fit = ocenaKwotyPlanu(value, sep_);
            if (fit != text::NumberFit::Fits) {
                amount->setFont(0, bold);
                amount->setForeground(0, QColor(Qt::red));
                // A number too large for the column is told apart from a text that is no number.
                (fit == text::NumberFit::TooLarge ? za_duza_ : blad_liczby) = true;
            }
        }
    }
    Drzewo->expandAll();
    if (Drzewo->topLevelItemCount() > 0)
        Drzewo->scrollToItem(Drzewo->topLevelItem(0));
    Rozwin->setChecked(true);
    Zwin->setChecked(false);
}

// Both buttons are set explicitly, so clicking the one already pressed leaves it pressed.
void TF_Nowy_budzet::RozwinClick()
{
    Drzewo->expandAll();
    Rozwin->setChecked(true);
    Zwin->setChecked(false);
}

void TF_Nowy_budzet::ZwinClick()
{
    Drzewo->collapseAll();
    Rozwin->setChecked(false);
    Zwin->setChecked(true);
}

// Collects the tables into the form both save functions take, with groups in panel order and rows
// in table order.
QList<GrupaPlanu> TF_Nowy_budzet::grupyPlanu() const
{
    QList<GrupaPlanu> out;
    for (int k = 1; k <= grup_; ++k) {
        GrupaPlanu g;
        g.grupa = cap_g[k - 1];
        QTableWidget* list = lista(k);
        const QList<int>& lineIds = k == 1 ? Lista_ID1 : k == 2 ? Lista_ID2 : Lista_ID3;
        for (int r = 0; r < list->rowCount(); ++r) {
            const QTableWidgetItem* value = list->item(r, 1);
            // A row beyond the id list gets id 0: with two ids, the third row has none.
            WierszPlanu w{list->item(r, 0)->text(), value ? value->text() : QString(),
                          r < lineIds.size() ? lineIds.at(r) : 0};
            // The role is set only on lines that came with a stored amount; for the others the
            // variant is invalid and w.zapisana stays empty.
            if (value && value->data(RolaZapisanej).isValid())
                w.zapisana = value->data(RolaZapisanej).toLongLong();
            g.wiersze.append(w);
        }
        out.append(g);
    }
    return out;
}

void TF_Nowy_budzet::dodajRok(const QString& year)
{
    if (!cmb_rok_ || cmb_rok_->findText(year) >= 0)
        return;
    // The year joins the list in order, not selected: the active year stays what it was.
    const QSignalBlocker block(cmb_rok_);
    const int current = cmb_rok_->currentIndex();
    int at = 0;
    // Compares as text, which matches numeric order for years of four digits.
    while (at < cmb_rok_->count() && cmb_rok_->itemText(at) < year)
        ++at;
    cmb_rok_->insertItem(at, year);
    // With 2022 and 2024 listed and 2024 active (index 1), 2023 goes in at 1 and the index becomes
    // 2, still 2024. An index of -1 is put back because QComboBox selects the first item added to
    // an empty list.
    cmb_rok_->setCurrentIndex(current < 0 ? -1 : (at <= current ? current + 1 : current));
}

// Saves only when the last summary raised no error flag. A failure that is caught here leaves the
// window open with the typed amounts; success closes it with accept().
void TF_Nowy_budzet::ZapiszClick()
{
    if (blad_liczby || za_duza_) {
        QString text = QStringLiteral("W polach [Kwoty] są błędy! - Tutaj odznaczone na czerwono\r\n");
        if (blad_liczby)
            text += QStringLiteral("W tych polach musi być liczba rzeczywista lub 0\r\n");
        if (za_duza_)
            text += kwotaPlanuZaDuza(sep_) + QStringLiteral("\r\n");
        ui::Okno_Komunikatu(QStringLiteral("Popraw błędne wartości..."),
                            text + QStringLiteral("Przed zapisaem popraw błędy"), 1);
        return;
    }
    if (flaga != 0) {
        ui::WaitCursor wait;
        try {
            zapiszEdycjePlanu(ctx.Polacz(), ctx.headId(), grupyPlanu(), sep_);
        } catch (const std::exception& e) {
            // The wait cursor is dropped before the message, so the user does not answer it under
            // an hourglass.
            wait.release();
            ui::showDefaultError(e);
            return;
        }
        accept();
        return;
    }
    et_zapis->show();
    Pasek->setRange(0, 3);
    ui::WaitCursor wait;
    // Taken once before writing; the progress callback refers to this same list, with k counted
    // from 1.
    const QList<GrupaPlanu> grupy = grupyPlanu();
    try {
        zapiszNowyPlan(ctx.Polacz(), ctx.headId(), rok->text().toInt(), clock::today().toString(QStringLiteral("yyyy-MM-dd")), grupy,
                       sep_, [this, &grupy](int k, int row) {
                           Pasek->setValue(k);
                           // An empty group gets the range 0 to 1, again to avoid the busy
                           // indicator.
                           pasek2->setRange(0, std::max<int>(1, grupy.at(k - 1).wiersze.size()));
                           pasek2->setValue(row);
                       });
    } catch (const BladZapisuPlanu& e) {
        // Only plan-write errors are handled here; other exceptions pass to the guard around the
        // button's handler.
        pasek2->setValue(0);
        wait.release();
        ui::Okno_Komunikatu(QStringLiteral("Błąd zapisu - transakcji (%1)").arg(e.grupa()),
                            QStringLiteral("Błąd zapisu do bazy!\r\n") + e.text() + QStringLiteral("\r\n") +
                                QStringLiteral("Operacja zapisu została przerwana"),
                            2);
        return;
    }
    pasek2->setValue(0);
    // Reached only after the plan was written, so a failed save adds no year to the owner's list.
    dodajRok(rok->text());
    Pasek->setValue(0);
    et_zapis->hide();
    accept();
}

// An owner that is not a TForm1 gives a null year list. flaga must be set before runModal(),
// because the first show reads it to choose between a new plan and an edit.
void Nowy_budzet(BudgetContext& context, QWidget* owner, int flaga)
{
    auto* form = qobject_cast<TForm1*>(owner);
    TF_Nowy_budzet wizard(context, owner, form ? form->cmb_rok() : nullptr);
    wizard.flaga = flaga;
    ui::runModal(&wizard);
}

} // namespace vorn::budget
