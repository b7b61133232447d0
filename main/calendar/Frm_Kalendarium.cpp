/*
 * Runs the notes calendar as a modal dialog over a month grid that reads its notes through the
 * shared context. The shown month comes from the date field Data and the year from rok_kalendarza,
 * which setYear keeps equal to the context's working year. Month, year and editing actions first
 * settle that state, then call LadujClick, which reloads the two note lists, the counts and the
 * grid. Selecting a cell builds a date text and looks it up in those lists, so a click needs no
 * new query for the note. The cell painter asks the window for each colour at paint time, so
 * colours follow the current month, year and cell text.
 */
#include "main/calendar/Frm_Kalendarium.h"
#include "main/core/names.h"

#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/calendar/Frm_Nowa_notatka.h"
#include "main/calendar/imieniny.h"
#include "main/calendar/inputbox.h"
#include "main/calendar/looks.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/base/clock.h"
#include "platform/shell/viewer.h"
#include "platform/text/dates.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <memory>

namespace vorn::calendar {

// Does not own the window: showCalendar holds it and points this at it for the length of the modal
// run.
TF_Kalendarium* F_Kalendarium = nullptr;

namespace {

// Both the entry's text and the marker cmb_rokChange compares against, so the list and the check
// must use this same constant. It is kept as the last entry of cmb_rok.
const QString otherYear = QStringLiteral("Inny rok...");
const QString noNote = QStringLiteral("Brak notatki...");
const QString noDay = QStringLiteral("Dzień nie istnieje...");
const QString nothingFound = QStringLiteral("Brak danych...");
// Fill of grid cells that hold no day, shared with the side panel's background.
const QColor emptyCell(235, 235, 235);

// Pads with a leading zero, so 7 gives "07" and 12 stays "12". The date texts built here must have
// this form to match the entries of lista_dat.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Fills every cell as its text and the day say, and writes the text at the cell's top left.
class CellPainter : public QStyledItemDelegate
{
public:
    // The window is also the QObject parent, because setItemDelegate does not take ownership of a
    // delegate.
    explicit CellPainter(TF_Kalendarium* window) : QStyledItemDelegate(window), window_(window) {}

    // Draws the whole cell itself without calling the base class, so selection highlighting and
    // item brushes have no effect here. Only the focus state adds something, an inner navy frame.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->fillRect(option.rect, window_->cellColour(index.row(), index.column()));
        painter->setPen(QColor(200, 200, 200));
        // A one pixel pen draws the right and bottom edges just outside the given rectangle, so it
        // is shrunk by one to keep the frame inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(navy, 2));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        QFont f = option.font;
        f.setBold(true);
        f.setPixelSize(13);
        painter->setFont(f);
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data().toString());
        painter->restore();
    }

private:
    TF_Kalendarium* window_;
};

} // namespace

// Builds the window, fills in the name days and blocks until the dialog closes. The grid itself is
// loaded later, by the first showEvent.
void showCalendar(core::MainContext& context, QWidget* owner)
{
    ui::WaitCursor wait;
    auto window = std::make_unique<TF_Kalendarium>(context, owner);
    F_Kalendarium = window.get();
    // Declared after the window, so it is destroyed first: the global pointer is already null when
    // the window's destructor runs, also when an exception leaves this function.
    struct Clear
    {
        ~Clear() { F_Kalendarium = nullptr; }
    } clear;
    // Must come before the dialog is shown. An empty key means the date in Data, which is still
    // today here; the first LadujClick moves it to the last day of the month.
    F_Kalendarium->Laduj_Imieniny(QString());
    F_Kalendarium->setWindowTitle(QStringLiteral("Terminarz - Kalendarium [Dzisiaj: ") +
                                  text::dateText(clock::today()) + QLatin1Char(']'));
    // Ends the wait cursor before the modal loop, which would otherwise keep it for as long as the
    // calendar is open.
    wait.release();
    ui::runModal(window.get());
}

TF_Kalendarium::TF_Kalendarium(core::MainContext& context, QWidget* parent) : QDialog(parent), ctx(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    whiteWindow(this);

    paint(Panel_L, Qt::black, emptyCell);
    paint(wazne, navy, emptyCell);
    setBold(wazne, true);
    paint(Memo1, Qt::black, emptyCell);
    setBold(Memo1, true);
    for (QLabel* l : {et_mies, et_wsz}) {
        paint(l, QColor(255, 255, 128), grey);
        // The labels turn bold before their font is measured below, so the measured width is that
        // of the bold text.
        setBold(l, true);
    }
    // The counts show whole in this platform's font, the longest month's name among them: the left
    // column is as wide as they need, and no narrower than it was drawn.
    const QFontMetrics bold(et_mies->font());
    const int counts = qMax(bold.horizontalAdvance(QStringLiteral("Notatek PAŹDZIETRNIK: 999")),
                            bold.horizontalAdvance(QStringLiteral("Wszystkich notatek: 9999")));
    for (QLabel* l : {et_mies, et_wsz})
        l->setMinimumWidth(counts + 2 * l->margin());
    // Comes after the labels got their minimum widths, since the panel's size hint is derived from
    // them.
    Panel_L->setMinimumWidth(qMax(Panel_L->minimumWidth(), Panel_L->minimumSizeHint().width()));
    // Raises the maximum along with the minimum, so the minimum just set is never above it.
    Panel_L->setMaximumWidth(qMax(Panel_L->maximumWidth(), Panel_L->minimumWidth()));
    for (QLabel* day : {Pn, Wt, Sr, Czw, Pt})
        paint(day, Qt::white, grey);
    paint(So, Qt::black, QColor(215, 215, 255));
    paint(nie, Qt::black, QColor(255, 202, 202));
    paint(Panel_usun_tytul, Qt::red, navy);
    setBold(Panel_usun_tytul, true);
    paint(fraza, grey, Qt::white);

    // Colours and text layout of the grid come from this delegate, which calls back into
    // cellColour for each cell it paints.
    SG1->setItemDelegate(new CellPainter(this));
    SG1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SG1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SG1->horizontalHeader()->setDefaultSectionSize(110);
    SG1->verticalHeader()->setDefaultSectionSize(70);
    SG1->horizontalHeader()->setMinimumSectionSize(60);
    SG1->verticalHeader()->setMinimumSectionSize(40);
    // Every cell gets an item up front, because setCell does nothing where there is no item.
    for (int r = 0; r < gridRows; ++r)
        for (int c = 0; c < gridColumns; ++c)
            SG1->setItem(r, c, new QTableWidgetItem());
    // Lets eventFilter see the grid's key presses first, so that Enter can open the note editor.
    SG1->installEventFilter(this);
    // Entered and left only as its user moves between the window's fields: the found-notes window, a
    // box or the edit's own menu keep the phrase typed.
    ui::onEnterLeave(fraza, [this] { fraza_enter(); }, [this] { fraza_exit(); });

    menu_not = new QMenu(this);
    menu_not->setObjectName(QStringLiteral("menu_not"));
    const auto action = [this](const char* name, const QString& text) {
        auto* a = menu_not->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Notatka1 = action("Notatka1", QStringLiteral("Notatka"));
    Odwiekalendarium1 = action("Odwiekalendarium1", QStringLiteral("Odśwież kalendarium"));
    Usunotatk1 = action("Usunotatk1", QStringLiteral("Usuń notatkę"));
    kreator_usuwania = action("kreator_usuwania", QStringLiteral("Kreator usuwania notatek"));
    menu_not->addSeparator();
    Pomoc = action("Pomoc", QStringLiteral("Pomoc [F1]"));
    // This edition is a viewer of notes: editing from the grid's menu and the wizard stay hidden.
    Notatka1->setVisible(false);
    Usunotatk1->setVisible(false);
    kreator_usuwania->setVisible(false);

    // Wraps a handler so that it runs through ui::guarded. The wrapper takes no arguments, so Qt
    // drops those of the signal, such as the clicked row or the checked state.
    const auto run = [](auto handler) { return [handler] { ui::guarded(handler); }; };
    connect(Notatka1, &QAction::triggered, this, run([this] { Notatka1Click(); }));
    connect(Odwiekalendarium1, &QAction::triggered, this, run([this] { LadujClick(); }));
    connect(Usunotatk1, &QAction::triggered, this, run([this] { Usunotatk1Click(); }));
    connect(kreator_usuwania, &QAction::triggered, this, run([this] { kreator_usuwaniaClick(); }));
    connect(Pomoc, &QAction::triggered, this, run([this] { PomocClick(); }));
    connect(SG1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menu_notPopup();
        menu_not->popup(SG1->viewport()->mapToGlobal(at));
    });
    connect(Laduj, &QPushButton::clicked, this, run([this] { LadujClick(); }));
    // itemClicked comes only from the user's click, so setCurrentRow in this constructor or
    // elsewhere does not start a reload.
    connect(cmb_miesiace, &QListWidget::itemClicked, this, run([this] { cmb_miesiaceClick(); }));
    // activated is sent for the user's choice only, also when the same entry is picked again.
    // selectYearEntry can therefore change the index without coming back into cmb_rokChange.
    connect(cmb_rok, &QComboBox::activated, this, run([this] { cmb_rokChange(); }));
    // Follows the current cell, so moving with the arrow keys updates the preview as a click does,
    // while clicking the cell that is already current does nothing.
    connect(SG1, &QTableWidget::currentCellChanged, this, run([this] { SG1Click(); }));
    connect(SG1, &QTableWidget::cellDoubleClicked, this, run([this] { SG1DblClick(); }));
    connect(szukaj, &QPushButton::clicked, this, run([this] { szukajClick(); }));
    connect(fraza, &QLineEdit::returnPressed, this, run([this] { szukajClick(); }));
    connect(znajdz, &QPushButton::clicked, this, run([this] { znajdzClick(); }));
    connect(wszystkie, &QPushButton::clicked, this, run([this] { wszystkieClick(); }));
    connect(usun_kreator, &QPushButton::clicked, this, run([this] { kreator_usuwaniaClick(); }));
    connect(r1, &QRadioButton::clicked, this, run([this] { r1Click(); }));
    connect(r2, &QRadioButton::clicked, this, run([this] { r2Click(); }));
    connect(Usun_notatki, &QPushButton::clicked, this, run([this] { Usun_notatkiClick(); }));
    connect(Anuluj_usun, &QPushButton::clicked, this, run([this] { Anuluj_usunClick(); }));

    // Creation: the working year, today, the unit's years.
    rok_kalendarza = ctx.rok_roboczy();
    const QDate today = clock::today();
    // Zero-based to match the rows of cmb_miesiace: May is 4 here, while QDate counts it as 5.
    miesiac_dzisiaj = today.month() - 1;
    Data->setDate(today);
    cmb_rok->addItem(rok_kalendarza);
    cmb_miesiace->setCurrentRow(miesiac_dzisiaj);
    Statystyka_miesiac(-1);
    // The working year is already in the list, so years that are present are skipped. This also
    // keeps a working year without notes selectable.
    for (const QString& year : noteYears(ctx.Polacz_mysql(), ctx.NIP_ID()))
        if (cmb_rok->findText(year) < 0)
            cmb_rok->addItem(year);
    cmb_rok->addItem(otherYear);
    selectYearEntry(rok_kalendarza);
}

TF_Kalendarium::~TF_Kalendarium()
{
    lista_dat.clear();
    lista_notatek.clear();
    // Guards against leaving a dangling pointer when the window dies while still registered,
    // without clearing a pointer to another window.
    if (F_Kalendarium == this)
        F_Kalendarium = nullptr;
}

void TF_Kalendarium::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing triggers the load; a later hide and show keeps the grid as it is.
    if (!activated_) {
        activated_ = true;
        // Runs once control is back in the event loop, after this show event is finished. With the
        // window as context object the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

void TF_Kalendarium::FormActivate()
{
    ui::guarded([this] { LadujClick(); });
}

// An index outside the grid, such as -1 for no current cell, has no item and gives an empty text,
// the same as a cell without a day.
QString TF_Kalendarium::cell(int row, int column) const
{
    const QTableWidgetItem* item = SG1->item(row, column);
    return item ? item->text() : QString();
}

// Takes the column first, the reverse of cell and cellColour. Swapping the two compiles without a
// warning.
void TF_Kalendarium::setCell(int column, int row, const QString& text)
{
    if (QTableWidgetItem* item = SG1->item(row, column))
        item->setText(text);
}

bool TF_Kalendarium::todayCell(const QString& text) const
{
    const QDate today = clock::today();
    // A day number alone occurs in each month, so the selected month and the shown year must be
    // today's as well.
    return cellDay(text) == today.day() && cmb_miesiace->currentRow() == miesiac_dzisiaj &&
           rok_kalendarza == QString::number(today.year());
}

// The order of the tests is the priority: today's cell keeps its own colour even when it has a
// note, and the note colour is for the other days.
QColor TF_Kalendarium::cellColour(int row, int column) const
{
    const QString text = cell(row, column);
    if (text.isEmpty())
        return emptyCell;
    if (todayCell(text))
        return QColor(255, 221, 187);
    if (cellHasNote(text))
        return QColor(128, 255, 128);
    return palette().color(QPalette::ToolTipBase);
}

void TF_Kalendarium::LadujClick()
{
    ui::WaitCursor wait;
    // Notatki_Miesiac appends, so without clearing both lists first the old month's notes would
    // stay and be found by date.
    lista_dat.clear();
    lista_notatek.clear();
    Notatki_Miesiac();
    Statystyka_miesiac(-1);
    Statystyka_miesiac(cmb_miesiace->currentRow() + 1);
    // Only the month is taken from Data; the year comes from rok_kalendarza. Picking a listed year
    // therefore needs no change to Data before the reload.
    const int month = Data->date().month();
    const int year = rok_kalendarza.toInt();
    const MonthGrid grid = monthGrid(year, month, lista_dat, lista_notatek);
    for (int r = 0; r < gridRows; ++r)
        for (int c = 0; c < gridColumns; ++c)
            setCell(c, r, grid.cells[r][c]);
    // Moves the date to the month's last day, for instance 2024-02-29. It stays in the same month,
    // so a repeated load shows the same grid, and znajdzClick starts its search from this date.
    Data->setDate(QDate(year, month, daysInMonth(year, month)));
    // Cell colours also depend on the selected month and year, so a full repaint is needed even
    // where the text did not change.
    SG1->viewport()->update();
}

// Appends each date and text as a pair, which keeps the two lists aligned by index. Callers clear
// them first.
void TF_Kalendarium::Notatki_Miesiac()
{
    for (const Note& n : monthNotes(ctx.Polacz_mysql(), ctx.NIP_ID(), rok_kalendarza, Data->date().month())) {
        lista_dat.append(n.Data);
        lista_notatek.append(n.Notatka);
    }
}

// With -1 updates the year's total only; otherwise month is 1 to 12. The month's name is read from
// the list's current entry, so the argument must belong to the selected row.
void TF_Kalendarium::Statystyka_miesiac(int month)
{
    if (month == -1) {
        et_wsz->setText(QStringLiteral("Wszystkich notatek: ") +
                        QString::number(yearCount(ctx.Polacz_mysql(), ctx.NIP_ID(), ctx.rok_roboczy())));
        return;
    }
    const QListWidgetItem* entry = cmb_miesiace->currentItem();
    et_mies->setText(QStringLiteral("Notatek ") + (entry ? entry->text() : QString()) + QStringLiteral(": ") +
                     QString::number(monthCount(ctx.Polacz_mysql(), ctx.NIP_ID(), ctx.rok_roboczy(), month)));
}

void TF_Kalendarium::Laduj_Imieniny(const QString& key)
{
    // A given key has the form "-05-07", without a year; an empty one is replaced by the key of
    // the date in Data.
    const QString k = key.isEmpty() ? dayKey(Data->date()) : key;
    Memo1->clear();
    // If there is no entry for the day, the names are already cleared but the heading keeps its
    // previous text.
    const std::optional<NameDay> day = nameDay(ctx.Polacz(), k);
    if (!day)
        return;
    if (!day->Urudzeni.isEmpty()) {
        wazne->setText(day->Urudzeni);
        paint(wazne, Qt::red);
    } else {
        // The key starts with a dash, so putting the year before it gives a full date: "2024" and
        // "-05-07" make "2024-05-07".
        wazne->setText(QStringLiteral("Imieniny - ") +
                       (key.isEmpty() ? text::dateText(Data->date()) : ctx.rok_roboczy() + key));
        paint(wazne, navy);
    }
    Memo1->setPlainText(nameLines(day->Kogo_Imieniny));
}

void TF_Kalendarium::showNotePreview(const QString& date, const QString& text)
{
    Panel_wiad->setText(QStringLiteral("Notatka na dzień: ") + date);
    paint(Panel_wiad, Qt::darkGreen, Qt::white);
    Memo_wiad->setPlainText(text);
}

void TF_Kalendarium::showNoNote()
{
    Panel_wiad->setText(noNote);
    paint(Panel_wiad, Qt::black);
    Memo_wiad->clear();
}

void TF_Kalendarium::forgetNote(const QString& date)
{
    // Both lists lose the same index, or every later date would show its neighbour's note. An
    // unknown date changes nothing.
    const qsizetype i = lista_dat.indexOf(date);
    if (i < 0)
        return;
    lista_dat.removeAt(i);
    lista_notatek.removeAt(i);
}

void TF_Kalendarium::cmb_miesiaceClick()
{
    showNoNote();
    // Must precede LadujClick, which reads the month from Data. Day 1 exists in every month, so
    // the date is valid whichever row was picked.
    Data->setDate(QDate(ctx.rok_roboczy().toInt(), cmb_miesiace->currentRow() + 1, 1));
    LadujClick();
}

void TF_Kalendarium::selectYearEntry(const QString& year)
{
    const int i = cmb_rok->findText(year);
    if (i >= 0)
        cmb_rok->setCurrentIndex(i);
}

// Changes both copies of the year together. The grid and its notes use rok_kalendarza, while the
// counts and the phrase search use the context's year, so setting one alone would mix two years.
void TF_Kalendarium::setYear(const QString& year)
{
    rok_kalendarza = year;
    ctx.setRok_roboczy(year);
}

void TF_Kalendarium::cmb_rokChange()
{
    const QString chosen = cmb_rok->currentText();
    if (chosen != otherYear) {
        setYear(chosen);
        LadujClick();
        return;
    }
    QString typed;
    const bool given = inputBox(this, QStringLiteral("Wpisz rok..."), QStringLiteral("Wpisz rok dla notatki..."), typed);
    QStringList listed;
    for (int i = 0; i < cmb_rok->count(); ++i)
        listed.append(cmb_rok->itemText(i));
    // A closed input box counts as Cancelled without checking the text. Each refusal selects the
    // old year again, since the combo box is still standing on the "other year" entry.
    switch (given ? checkTypedYear(typed, listed) : TypedYear::Cancelled) {
    case TypedYear::Cancelled:
        selectYearEntry(rok_kalendarza);
        return;
    case TypedYear::Wrong:
        ui::messageBox(this, QStringLiteral("Błędny rok..."), QStringLiteral("Wpisany rok jest błędny. Wpisz 4-cyfrowy rok"),
                       QMessageBox::Warning);
        selectYearEntry(rok_kalendarza);
        return;
    case TypedYear::Duplicate:
        ui::messageBox(this, QStringLiteral("Duplikat roku..."), QStringLiteral("Wpisany rok jest już na liście"),
                       QMessageBox::Information);
        selectYearEntry(rok_kalendarza);
        return;
    case TypedYear::Accepted:
        break;
    }
    setYear(typed);
    // The special entry is taken out before sorting and put back last. With 2022 and 2024 listed,
    // typing 2023 gives 2022, 2023, 2024 and then that entry. Sorting as text orders years
    // correctly while they have the same number of digits.
    listed.removeAll(otherYear);
    listed.append(typed);
    listed.sort();
    listed.append(otherYear);
    cmb_rok->clear();
    cmb_rok->addItems(listed);
    // Refilling the list lost the selection, so the new year has to be picked again.
    selectYearEntry(typed);
    Data->setDate(sameDayInYear(Data->date(), typed.toInt()));
    LadujClick();
}

void TF_Kalendarium::SG1Click()
{
    const int row = SG1->currentRow(), column = SG1->currentColumn();
    // Qt reports -1 when the grid has no current cell.
    if (row < 0 || column < 0)
        return;
    const QString text = cell(row, column);
    if (text.isEmpty()) {
        wazne->setText(noDay);
        paint(wazne, navy);
        Memo1->clear();
        Panel_wiad->setText(noDay);
        paint(Panel_wiad, grey);
        Memo_wiad->clear();
        return;
    }
    ui::WaitCursor wait;
    const QString d = twoDigits(cellDay(text));
    const QString mm = twoDigits(cmb_miesiace->currentRow() + 1);
    // Day 7 with row 4 selected in the month list gives the key "-05-07"; the year is added
    // separately for the note's date.
    Laduj_Imieniny(QLatin1Char('-') + mm + QLatin1Char('-') + d);
    const QString date = rok_kalendarza + QLatin1Char('-') + mm + QLatin1Char('-') + d;
    // Compares text exactly, so the date must be padded as in lista_dat. The first entry of a date
    // wins, the same one forgetNote removes.
    const qsizetype i = lista_dat.indexOf(date);
    if (i >= 0) {
        showNotePreview(date, lista_notatek.at(i));
        return;
    }
    if (!cellHasNote(text) && date == text::dateText(clock::today())) {
        Panel_wiad->setText(QStringLiteral("Brak notatki - Dzisiejszy dzień [") + date + QLatin1Char(']'));
        paint(Panel_wiad, navy);
        Memo_wiad->clear();
        return;
    }
    showNoNote();
}

void TF_Kalendarium::SG1DblClick()
{
    const int row = SG1->currentRow(), column = SG1->currentColumn();
    const QString text = cell(row, column);
    if (row < 0 || column < 0 || text.isEmpty())
        return;
    const int day = cellDay(text);
    auto editor = std::make_unique<TF_Nowa_notatka>(ctx, this);
    // Published before the modal run, so the open editor can be reached through the global
    // pointer, and cleared once it is destroyed.
    F_Nowa_notatka = editor.get();
    editor->Data = rok_kalendarza + QLatin1Char('-') + twoDigits(Data->date().month()) + QLatin1Char('-') + twoDigits(day);
    editor->SG_Liczba = QString::number(day);
    editor->aCol = QString::number(column);
    editor->ARow = QString::number(row);
    // "1" tells the editor that the cell already has a note, "0" that it has none.
    editor->Flaga = cellHasNote(text) ? QStringLiteral("1") : QStringLiteral("0");
    ui::runModal(editor.get());
    editor.reset();
    F_Nowa_notatka = nullptr;
    // Reloads however the editor was closed, so the lists, counts and cells agree with the stored
    // notes again.
    LadujClick();
}

// Expects at least one note: the callers show a message for an empty result instead. The calendar
// reloads after the window closes.
void TF_Kalendarium::showFound(const QList<Note>& notes)
{
    auto found = std::make_unique<TF_Kalendarium_fraza>(ctx, this);
    F_Kalendarium_fraza = found.get();
    found->Wypelnij(notes);
    ui::runModal(found.get());
    found.reset();
    F_Kalendarium_fraza = nullptr;
    LadujClick();
}

void TF_Kalendarium::szukajClick()
{
    const QString phrase = fraza->text();
    if (!phraseSearchable(phrase))
        return;
    ui::WaitCursor wait;
    const QList<Note> notes = phraseNotes(ctx.Polacz_mysql(), ctx.NIP_ID(), ctx.rok_roboczy(), phrase);
    // Released before the message box or the results window, so that neither opens under a wait
    // cursor.
    wait.release();
    if (notes.isEmpty()) {
        ui::messageBox(this, nothingFound, QStringLiteral("Niczego nie znaleziono według wpisanej frazy"),
                       QMessageBox::Information);
        return;
    }
    showFound(notes);
}

void TF_Kalendarium::znajdzClick()
{
    ui::WaitCursor wait;
    // Starts from the date in Data, not from the selected cell. After March 2024 was loaded that
    // is 2024-03-31.
    const std::optional<Note> next = nextNote(ctx.Polacz_mysql(), ctx.NIP_ID(), text::dateText(Data->date()));
    wait.release();
    if (!next) {
        ui::messageBox(this, nothingFound, QStringLiteral("Nie znaleziono żadnej następnej notatki"),
                       QMessageBox::Information);
        return;
    }
    showFound({*next});
}

void TF_Kalendarium::wszystkieClick()
{
    const QList<Note> notes = yearNotes(ctx.Polacz_mysql(), ctx.NIP_ID(), ctx.rok_roboczy());
    if (notes.isEmpty()) {
        ui::messageBox(this, nothingFound, QStringLiteral("Nie znaleziono żadnej notatki"), QMessageBox::Information);
        return;
    }
    showFound(notes);
}

void TF_Kalendarium::kreator_usuwaniaClick()
{
    // Blocks the grid, the months and the search panel while the wizard is open. Anuluj_usunClick
    // must enable the same three widgets again, so change both lists together.
    for (QWidget* w : {static_cast<QWidget*>(SG1), static_cast<QWidget*>(cmb_miesiace), static_cast<QWidget*>(Panel1)})
        w->setEnabled(false);
    Panel_usun->show();
}

void TF_Kalendarium::r1Click() { Usun_notatki->setEnabled(true); }

void TF_Kalendarium::r2Click() { Usun_notatki->setEnabled(true); }

void TF_Kalendarium::Anuluj_usunClick()
{
    for (QWidget* w : {static_cast<QWidget*>(SG1), static_cast<QWidget*>(cmb_miesiace), static_cast<QWidget*>(Panel1)})
        w->setEnabled(true);
    Panel_usun->hide();
}

// Called through the registry by name after notes were deleted, so that the reminders are worked
// out from what is left.
void TF_Kalendarium::rebuildReminders()
{
    core::registry().call(core::names::Szukaj_przypomnien, ctx);
}

void TF_Kalendarium::Usun_notatkiClick()
{
    const QString today = text::dateText(clock::today());
    const bool pastYears = r1->isChecked();
    // With neither option chosen nothing is deleted and the wizard stays open.
    if (!pastYears && !r2->isChecked())
        return;
    ui::WaitCursor wait;
    // The first option passes just the year, "2024" from "2024-05-07", and the second the whole
    // date. Both return the number of deleted notes for the message.
    const int n = pastYears ? deleteOlderYears(ctx.Polacz_mysql(), ctx.NIP_ID(), today.left(4))
                            : deletePastDays(ctx.Polacz_mysql(), ctx.NIP_ID(), today);
    rebuildReminders();
    wait.release();
    ui::messageBox(this, QStringLiteral("Komunikat..."),
                   QStringLiteral("Usunięto z powodzeniem [") + QString::number(n) +
                       (pastYears ? QStringLiteral("] starych notatek z zeszłych lat") : QStringLiteral("] starych notatek")),
                   QMessageBox::Information);
    // Closes the wizard and enables the widgets before the grid and the counts are loaded again.
    Anuluj_usunClick();
    LadujClick();
}

void TF_Kalendarium::menu_notPopup()
{
    const bool topLeft = SG1->currentRow() == 0 && SG1->currentColumn() == 0;
    Notatka1->setEnabled(!topLeft);
    Usunotatk1->setEnabled(!topLeft);
}

void TF_Kalendarium::Notatka1Click() { SG1DblClick(); }

void TF_Kalendarium::Usunotatk1Click()
{
    const int row = SG1->currentRow(), column = SG1->currentColumn();
    const QString text = cell(row, column);
    if (text.trimmed().isEmpty())
        return;
    const int day = cellDay(text);
    const QListWidgetItem* month = cmb_miesiace->currentItem();
    if (!cellHasNote(text)) {
        ui::messageBox(this, QStringLiteral("Brak notatki"),
                       QStringLiteral("Na wybrany dzień: [") + QString::number(day) + QLatin1Char(' ') +
                           (month ? month->text() : QString()) + QStringLiteral("]. Nie znaleziono żadnej notatki"),
                       QMessageBox::Warning);
        return;
    }
    const QString date = rok_kalendarza + QLatin1Char('-') + twoDigits(cmb_miesiace->currentRow() + 1) +
                         QLatin1Char('-') + twoDigits(day);
    if (ui::messageBox(this, QStringLiteral("Usunięcie notatki..."),
                       QStringLiteral("Czy napewno chcesz na stałe usunąć notatkę z dnia [") + date + QStringLiteral("]?"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    ui::WaitCursor wait;
    deleteNote(ctx.Polacz_mysql(), ctx.NIP_ID(), date);
    // Updates the cell, the lists and the preview in place instead of reloading the month. The
    // cell gets its bare day text, which also takes away the note colour.
    setCell(column, row, cellText(QString::number(day), nullptr));
    // Without this a later click on the day would still find the deleted text in the lists.
    forgetNote(date);
    showNoNote();
    rebuildReminders();
}

void TF_Kalendarium::PomocClick()
{
    shell::showHelp(QStringLiteral("Kalendarz.htm"), shell::HelpForm::Short, this);
}

void TF_Kalendarium::fraza_enter()
{
    // Removes the placeholder, which is real text in the field, and with it any phrase left there.
    fraza->clear();
    paint(fraza, Qt::black, lightYellow);
    setBold(fraza, true);
    paint(Panel1_caption, Qt::blue);
    for (QWidget* w : {static_cast<QWidget*>(znajdz), static_cast<QWidget*>(wszystkie), static_cast<QWidget*>(usun_kreator)})
        paint(w, Qt::black);
}

void TF_Kalendarium::fraza_exit()
{
    fraza->setText(phrasePlaceholder);
    paint(fraza, grey, Qt::white);
    setBold(fraza, false);
    paint(Panel1_caption, Qt::black);
}

void TF_Kalendarium::keyPressEvent(QKeyEvent* event)
{
    // Escape closes just the wizard while it is open. Returning here keeps the key from QDialog,
    // which would close the whole calendar.
    if (event->key() == Qt::Key_Escape && Panel_usun->isVisible()) {
        Anuluj_usunClick();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        PomocClick();
        return;
    }
    if (!dialogKey(this, event))
        QDialog::keyPressEvent(event);
}

bool TF_Kalendarium::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SG1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // This path does not go through the connect wrapper, so the handler is guarded here.
            ui::guarded([this] { SG1DblClick(); });
            // Stops the key here; passed on, Enter could reach the dialog and press its default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::calendar
