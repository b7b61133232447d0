/*
 * Shows a unit's management board for editing and lists its terms, which a context menu shows,
 * re-dates or deletes. ZarzadClick loads the board and the list; the constructor only builds the
 * page and reads no data. id_zarzad names the board in the edits, and when it is empty the next
 * save adds a new one. shown_ holds the edits as they were after the last load or save, so that a
 * save can tell what the user changed, while shownTerm_ is filled only when a closed term is on
 * view.
 */
#include "main/competitions/A_Zarzad.h"
#include "main/core/zapis_wiersza.h"
#include "main/core/names.h"

#include "main/competitions/Frm_Zarzad_daty.h"
#include "main/competitions/pomocnicze.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/notatki.h"
#include "main/core/wyglad.h"
#include "main/core/formats.h"
#include "main/core/icons.h"
#include "main/core/printout.h"
#include "main/core/page.h"
#include "main/core/registry.h"
#include "platform/base/clock.h"
#include "platform/text/dates.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/rowplace.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <memory>
#include <tuple>

namespace vorn::competitions {
namespace {

// Turns null by itself when the page is destroyed, so zarzadPage returns either a living page or
// null.
QPointer<A_Zarzad> page_;

const QString currentBoard = QStringLiteral("Obecny Zarząd OSP");

QString termHeading(const QString& od, const QString& doDnia)
{
    return QStringLiteral("Zarząd OSP w latach od: ") + od + QStringLiteral(" do: ") + doDnia;
}

// The list's order, as its load gives it: by the start of the term.
bool startsEarlier(const QTreeWidgetItem& a, const QTreeWidgetItem& b)
{
    // The dates are compared as text, which gives the order of time for dates written year first:
    // "2019-05-01" comes before "2020-01-01".
    return a.text(1) < b.text(1);
}

} // namespace

A_Zarzad* zarzadPage()
{
    return page_.data();
}

void ZarzadClick(core::MainContext& context, QWidget* owner)
{
    // Without a connection the command ends silently; a missing unit is reported, since the user
    // can correct that by choosing one.
    if (!context.czy_polaczono)
        return;
    if (!context.hasActiveUnit()) {
        ui::messageBox(owner, QStringLiteral("Zaloguj się..."),
                       QStringLiteral("Musisz połączyć się z którąś z Jednostek OSP"), QMessageBox::Warning);
        return;
    }
    if (A_Zarzad* page = zarzadPage())
        page->ZarzadClick();
}

A_Zarzad::A_Zarzad(core::MainContext& context, QWidget* parent) : QWidget(parent), ctx_(context)
{
    setupUi(this);
    page_ = this;
    core::useProgramFormats(this);
    ToolButton6->setIcon(core::icon(42));
    // The id columns are one pixel wide: they carry data, not meant to be seen.
    Lista_zarzad->header()->setMinimumSectionSize(1);
    Lista_zarzad->setColumnWidth(0, 1);
    Lista_zarzad->setColumnWidth(1, 80);
    Lista_zarzad->setColumnWidth(2, 80);
    Lista_zarzad->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    Lista_zarzad->headerItem()->setTextAlignment(2, Qt::AlignCenter);

    Menu_zarzad = new QMenu(this);
    Menu_zarzad->setObjectName(QStringLiteral("Menu_zarzad"));
    const auto action = [this](const char* name, const QString& text) {
        QAction* a = Menu_zarzad->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    PokazaznaczonyZarzd1 = action("PokazaznaczonyZarzd1", QStringLiteral("Pokaż zaznaczony Zarząd"));
    Odiwlist1 = action("Odiwlist1", QStringLiteral("Odśwież listę"));
    Zmiedaty1 = action("Zmiedaty1", QStringLiteral("Zmień daty"));
    Uwuwpis1 = action("Uwuwpis1", QStringLiteral("Usuń dane Zarządu"));

    // Turns a member function into a slot that runs through ui::guarded. The handler is captured
    // by value because the slot lives on after the constructor has returned.
    const auto run = [this](void (A_Zarzad::*handler)()) {
        return [this, handler] { ui::guarded([&] { (this->*handler)(); }); };
    };
    connect(ToolButton6, &QToolButton::clicked, this, [this] {
        ui::guarded([&] { core::registry().open(core::names::Cofnij_Pulpit1Click, ctx_, window()); });
    });
    connect(Nowy_zarzad, &QToolButton::clicked, this, run(&A_Zarzad::Nowy_zarzadClick));
    connect(Zapisz_zarzad, &QToolButton::clicked, this, run(&A_Zarzad::Zapisz_zarzadClick));
    connect(Drukuj_zarzad, &QToolButton::clicked, this, run(&A_Zarzad::Drukuj_zarzadClick));
    connect(PokazaznaczonyZarzd1, &QAction::triggered, this, run(&A_Zarzad::PokazaznaczonyZarzd1Click));
    // The signal's item and column are dropped: the handler works on the selected row, just as it
    // does for the menu action.
    connect(Lista_zarzad, &QTreeWidget::itemDoubleClicked, this, run(&A_Zarzad::PokazaznaczonyZarzd1Click));
    connect(Odiwlist1, &QAction::triggered, this, run(&A_Zarzad::Odiwlist1Click));
    connect(Zmiedaty1, &QAction::triggered, this, run(&A_Zarzad::Zmiedaty1Click));
    connect(Uwuwpis1, &QAction::triggered, this, run(&A_Zarzad::Uwuwpis1Click));
    connect(Lista_zarzad, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The actions are enabled or disabled before the menu opens, so they fit the row selected
        // at that moment.
        Menu_zarzadPopup();
        Menu_zarzad->popup(Lista_zarzad->viewport()->mapToGlobal(at));
    });
    for (QLineEdit* e : roleEdits()) {
        ui::shadeWhileFocused(e, core::entryColour);
        // Labels are found by name: the edit Prezes belongs to the label et_Prezes. An edit
        // without such a label only gets its shading.
        if (auto* label = findChild<QLabel*>(QStringLiteral("et_") + e->objectName()))
            ui::colourLabelWhileFocused(e, label, Qt::blue, Qt::black);
    }
    ui::shadeWhileFocused(memo_zarzad, palette().color(QPalette::ToolTipBase));
    ui::limitText(memo_zarzad, 0, ui::textColumnBytes);
}

A_Zarzad::~A_Zarzad() = default;

QList<QLineEdit*> A_Zarzad::roleEdits() const
{
    // This order ties the edits to Sklad::role: index 0 is Prezes, 2 is naczelnik, 14 is
    // czlonek_komisja2. Both sklad() and fill() go by it, so moving an entry here alone would
    // store people under the wrong role.
    return {Prezes,         wcPrezes,         naczelnik,  ZaNaczelnik,      sekretarz,
            Skarbnik,       Gospodarz,        Kronikarz,  czlonek_zarzad,   czlonek_zarzad2,
            Przewodniczacy, zaPrzewodniczacy, Sekretarz2, czlonek_komisja1, czlonek_komisja2};
}

Sklad A_Zarzad::sklad() const
{
    Sklad s;
    const QList<QLineEdit*> edits = roleEdits();
    // roleCount must not exceed the number of edits, because at() needs a valid index.
    for (int i = 0; i < roleCount; ++i)
        s.role[i] = edits.at(i)->text();
    s.Uwagi = core::notesValue(memo_zarzad->toPlainText());
    return s;
}

core::TForm1* A_Zarzad::mainWindow() const
{
    return core::mainWindowOf(this);
}

void A_Zarzad::setStatus(int panel, const QString& text) const
{
    core::setMainStatus(this, panel, text);
}

// Empties the widgets only. id_zarzad and shown_ keep their values, so the callers set both
// afterwards.
void A_Zarzad::clearEdits()
{
    for (QLineEdit* e : roleEdits())
        e->clear();
    memo_zarzad->clear();
}

void A_Zarzad::fill(const Sklad& s)
{
    const QList<QLineEdit*> edits = roleEdits();
    // value() yields an empty text for a role that is missing from s, which clears its edit
    // instead of failing.
    for (int i = 0; i < roleCount; ++i)
        edits.at(i)->setText(s.role.value(i));
    memo_zarzad->setPlainText(core::notesText(s.Uwagi));
}

void A_Zarzad::ZarzadClick()
{
    ui::WaitCursor wait;
    // Always the current board's heading, so no print carries an archived term's years over it.
    Panel1->setText(currentBoard);
    shownTerm_.clear();
    clearEdits();
    // A unit may have no board yet. The edits then stay empty, printing is off, and id_zarzad is
    // cleared below, so the first save adds a board.
    const std::optional<Zarzad> board = readZarzad(ctx_.Polacz_mysql(), ctx_.NIP_ID());
    Drukuj_zarzad->setEnabled(board.has_value());
    Zapisz_zarzad->setEnabled(true);
    if (board) {
        id_zarzad = QString::number(board->id);
        fill(board->sklad);
    } else {
        id_zarzad.clear();
    }
    // Read back from the edits, not copied from the board, so that a text the widgets or the notes
    // conversion alter does not later count as a change by the user. It also covers the empty page
    // of a unit without a board.
    shown_ = sklad();
    Laduj_daty_zarzad();
    Nowy_zarzad->setEnabled(true);
    if (core::TForm1* main = mainWindow())
        main->PC1()->setCurrentIndex(core::A_Zarzad);
    Prezes->setFocus();
    setStatus(1, QStringLiteral("Jesteś w: Zarząd OSP"));
}

void A_Zarzad::Laduj_daty_zarzad()
{
    // Clearing deletes the row items, so no pointer to a row may be kept across this call, and the
    // selection is lost.
    Lista_zarzad->clear();
    for (const Okres& o : readOkresy(ctx_.Polacz_mysql(), ctx_.NIP_ID())) {
        auto* row = new QTreeWidgetItem(Lista_zarzad, QStringList{o.id_zarzad, o.Data_od, o.Data_do});
        row->setTextAlignment(1, Qt::AlignCenter);
        row->setTextAlignment(2, Qt::AlignCenter);
    }
}

QString A_Zarzad::Znajdz_Stary_ID() const
{
    // Searches the list on the page, not the database, so Laduj_daty_zarzad must have run before.
    // An empty result means that no listed term is open.
    for (int i = 0; i < Lista_zarzad->topLevelItemCount(); ++i)
        if (Lista_zarzad->topLevelItem(i)->text(2) == openTerm)
            return Lista_zarzad->topLevelItem(i)->text(0);
    return QString();
}

void A_Zarzad::Nowy_zarzadClick()
{
    // The open term's id is kept for the coming save, which gets it together with the empty
    // id_zarzad of a new board.
    stary_id = Znajdz_Stary_ID();
    id_zarzad.clear();
    const auto answer = ui::messageBox(
        this, QStringLiteral("Zapytanie..."),
        QStringLiteral("Czy przed wprowadzaniem nowego Zarządu OSP wyczyścić wszystkie pola?"), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes empties the role edits; No keeps the names as a starting point for the new board.
    if (answer == QMessageBox::Yes)
        for (QLineEdit* e : roleEdits())
            e->clear();
    // While a new board is being entered the button stays off; a completed save or a fresh
    // ZarzadClick enables it again.
    if (answer == QMessageBox::Yes || answer == QMessageBox::No)
        Nowy_zarzad->setEnabled(false);
    memo_zarzad->clear();
    Prezes->setFocus();
}

void A_Zarzad::Zapisz_zarzadClick()
{
    // A new board writes both roles; an edit only those the user changed, so a role another program
    // left empty stops no save of another.
    const core::WrittenColumns written = id_zarzad.isEmpty()
                                             ? core::WrittenColumns::everything()
                                             : core::WrittenColumns{false, zarzadChanges(shown_, sklad()).changedColumns()};
    // The second entry of each line is the column name looked up in the written columns. If only
    // the Skarbnik edit was changed, neither column is among them and an empty Prezes does not
    // stop the save.
    const std::tuple<QLineEdit*, const char*, const char*> required[] = {
        {Prezes, "Prezes", "Pole: Prezes OSP nie może być puste"},
        {naczelnik, "Naczelnik", "Pole: Naczelnik OSP nie może być puste"}};
    for (const auto& [edit, column, message] : required) {
        // A text of spaces alone counts as empty. The first field that fails gets the focus and
        // ends the save before anything is written.
        if (written.has(QString::fromLatin1(column)) && edit->text().trimmed().isEmpty()) {
            ui::messageBox(this, QStringLiteral("Puste pole..."), QString::fromUtf8(message),
                           QMessageBox::Information);
            edit->setFocus();
            return;
        }
    }
    ui::WaitCursor wait;
    // Both cases share the save call and part afterwards: an edit leaves the page through the
    // registry, a new board stays on view and the list of terms is reloaded.
    const bool editing = !id_zarzad.isEmpty();
    const Zarzad saved = saveZarzad(ctx_.Polacz_mysql(), ctx_.NIP_ID(), sklad(), shown_, stary_id, id_zarzad,
                                    Data_zarzad->date(), clock::today());
    // The page shows the board as stored; a later save writes only what changes after this one.
    fill(saved.sklad);
    shown_ = sklad();
    // The old term is closed now; a later save must not close it and drop the board again.
    stary_id.clear();
    if (editing) {
        Nowy_zarzad->setEnabled(true);
        // Released by hand, since the hourglass would otherwise last until the opener below has
        // returned.
        wait.release();
        core::registry().open(core::names::Cofnij_Pulpit1Click, ctx_, window());
        return;
    }
    // From here on the added board counts as an existing one, so pressing save again edits it
    // instead of adding another.
    id_zarzad = QString::number(saved.id);
    Panel1->setText(currentBoard);
    shownTerm_.clear();
    Laduj_daty_zarzad();
    Nowy_zarzad->setEnabled(true);
}

void A_Zarzad::Drukuj_zarzadClick()
{
    // Prints the edits as they stand, unsaved changes included, under the text of Panel1. That
    // heading must therefore be kept in step with the board shown.
    core::showPrintout(QStringLiteral("zarzad.htm"), zarzadPrintout(ctx_.Logo_data, Panel1->text(), sklad()));
}

QTreeWidgetItem* A_Zarzad::selectedRow() const
{
    return selectedItem(Lista_zarzad);
}

void A_Zarzad::PokazaznaczonyZarzd1Click()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // The id comes from the narrow first column, and the term is read afresh, so changes made
    // since the list was loaded are seen.
    const std::optional<Kadencja> term = readKadencja(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt());
    if (!term) {
        // Deleted meanwhile: the page keeps the board it shows.
        showTermGone(this);
        return;
    }
    clearEdits();
    id_zarzad = QString::number(term->id);
    fill(term->sklad);
    shown_ = sklad();
    // A closed term can be viewed but not saved, and its id is remembered so that Zmiedaty1Click
    // can renew the heading. The open term is the current board and stays editable.
    if (term->Data_do != openTerm) {
        Panel1->setText(termHeading(term->Data_od, term->Data_do));
        shownTerm_ = row->text(0);
        Zapisz_zarzad->setEnabled(false);
    } else {
        Panel1->setText(currentBoard);
        shownTerm_.clear();
        Zapisz_zarzad->setEnabled(true);
    }
}

void A_Zarzad::Odiwlist1Click()
{
    Laduj_daty_zarzad();
}

void A_Zarzad::Menu_zarzadPopup()
{
    const QTreeWidgetItem* row = selectedRow();
    const bool selected = row != nullptr;
    PokazaznaczonyZarzd1->setEnabled(selected);
    Zmiedaty1->setEnabled(selected);
    // The open term's dates may be changed, but only a closed term can be deleted.
    Uwuwpis1->setEnabled(selected && row->text(2) != openTerm);
}

void A_Zarzad::Uwuwpis1Click()
{
    QTreeWidgetItem* row = selectedRow();
    // Repeats the menu's condition, because this public handler can also be called without the
    // menu having been opened.
    if (!row || row->text(2) == openTerm)
        return;
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy napewno czcesz na stałe usunąć dane archiwalne Zarządu OSP?"), 4) != 1)
        return;
    ui::WaitCursor wait;
    // The row leaves the list only after the deletion has returned; if that throws, the list still
    // shows the term. Deleting the item also takes it out of the tree.
    deleteKadencja(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt());
    delete row;
}

void A_Zarzad::Zmiedaty1Click()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // The dialog gets the list itself and, below, the row's index and id. The row pointer is used
    // again after the dialog closes, so the list must not be rebuilt while it is open.
    const auto dialog = std::make_unique<TF_Zarzad_daty>(ctx_, Lista_zarzad, mainWindow());
    // Sized before the move, because the position is worked out from the dialog's width.
    dialog->adjustSize();
    if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect area = screen->availableGeometry();
        // Places the dialog 10 pixels from the right edge: with right() at 1919 and a width of
        // 300, its left side is at 1919 - 10 - 300 = 1609. qMax keeps its top inside the area when
        // the pointer is within the first 10 pixels. With the pointer on no screen, the dialog is
        // not moved.
        dialog->move(area.right() - 10 - dialog->width(), qMax(area.top(), QCursor::pos().y() - 10));
    }
    dialog->pokazDaty(row->text(1), row->text(2));
    dialog->item = QString::number(Lista_zarzad->indexOfTopLevelItem(row));
    dialog->id = row->text(0);
    ui::runModal(dialog.get());
    // The row shows the term as stored now: in its place by its start, and over the page when shown.
    ui::moveToPlace(Lista_zarzad, row, startsEarlier);
    // Compared by id, so new dates for another term leave the heading alone. A term that is open
    // now gets no heading with years.
    if (!shownTerm_.isEmpty() && shownTerm_ == row->text(0) && row->text(2) != openTerm)
        Panel1->setText(termHeading(row->text(1), row->text(2)));
}

} // namespace vorn::competitions
