/*
 * Shows one dictionary as a two-column tree, the entry's id in the first column and its text in
 * the second, and lets the user add, change and delete entries where the dictionary allows it. Typ
 * picks the dictionary and must be set before the window is shown: the first showing starts a
 * one-shot timer, and its tick sets the actions and loads the rows. Adding and editing share one
 * panel; id tells them apart, and OKClick writes, refreshes the context's list and reloads. Keys
 * on the list and the edit field arrive through eventFilter and end in the same handlers as the
 * actions.
 */
#include "main/core/Frm_Slowniki.h"

#include "main/core/context.h"
#include "main/core/listrules.h"
#include "main/core/slowniki.h"
#include "platform/shell/viewer.h"
#include "platform/text/cp1250.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Slowniki.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

namespace vorn::core {
namespace {

// Type-ahead in this list takes "a" to "ż" of Windows-1250.
constexpr int typeAheadLow = 0x61;
constexpr int typeAheadHigh = 0xBF;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TF_Slowniki::TF_Slowniki(MainContext& context, QWidget* parent)
    : QDialog(parent), ui(new Ui::TF_Slowniki), ctx(context)
{
    ui->setupUi(this);
    ui->PageControl1->setCurrentWidget(ui->A_Pocz);
    ui->Panel_edit->hide();
    // The entry's id stays out of sight in its 1 px column, below the style's least section size.
    ui->Lista->header()->setMinimumSectionSize(1);
    ui->Lista->setColumnWidth(0, 1);
    ui->Lista->setColumnWidth(1, 500);
    followListRules(ui->Lista, ctx, sort_);
    // Set on the first header click and never cleared, so showSaved re-sorts only a list the user
    // has sorted.
    connect(ui->Lista->header(), &QHeaderView::sectionClicked, this, [this] { sortedByUser_ = true; });
    ui::showGridLines(ui->Lista);

    count_ = new QLabel(QStringLiteral("Pozycji: 0"), ui->StatusBar1);
    count_->setObjectName(QStringLiteral("StatusBar1_0"));
    ui->StatusBar1->addWidget(count_, 1);

    // The load waits for this timer, so it runs from the event loop after showEvent has returned,
    // not inside it.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(100);
    connect(Timer1_, &QTimer::timeout, this, &TF_Slowniki::Timer1Timer);

    for (QAction* a : {ui->Nowy, ui->Nowy1})
        connect(a, &QAction::triggered, this, &TF_Slowniki::NowyClick);
    for (QAction* a : {ui->Edytuj, ui->Edytuj1})
        connect(a, &QAction::triggered, this, &TF_Slowniki::EdytujClick);
    for (QAction* a : {ui->Odswiez, ui->Odswiez1})
        connect(a, &QAction::triggered, this, [this] { ui::guarded([this] { Zaladuj(); }); });
    for (QAction* a : {ui->Usun, ui->Usun1})
        connect(a, &QAction::triggered, this, &TF_Slowniki::UsunClick);
    connect(ui->Pomoc, &QAction::triggered, this, &TF_Slowniki::PomocClick);
    connect(ui->Zamknij, &QAction::triggered, this, &QDialog::reject);
    connect(ui->OK, &QPushButton::clicked, this, &TF_Slowniki::OKClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TF_Slowniki::AnulujClick);
    connect(ui->Lista, &QTreeWidget::itemDoubleClicked, this, [this] { EdytujClick(); });
    connect(ui->Lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addActions({ui->Nowy1, ui->Edytuj1, ui->Odswiez1, ui->Usun1});
        menu.exec(ui->Lista->viewport()->mapToGlobal(at));
    });
    ui->Lista->installEventFilter(this);
    ui->Edit1->installEventFilter(this);
}

TF_Slowniki::~TF_Slowniki() { delete ui; }

QTreeWidget* TF_Slowniki::Lista() const { return ui->Lista; }
QLineEdit* TF_Slowniki::Edit1() const { return ui->Edit1; }
QWidget* TF_Slowniki::Panel_edit() const { return ui->Panel_edit; }
QLabel* TF_Slowniki::StatusBar() const { return count_; }

const Slownik* TF_Slowniki::dictionary() const { return slownik(Typ); }

bool TF_Slowniki::editable() const
{
    const Slownik* s = dictionary();
    return s && s->editable;
}

void TF_Slowniki::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event comes again whenever the window is shown anew, so the flag keeps the caption
    // and the first load to one run.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TF_Slowniki::FormActivate()
{
    if (const Slownik* s = dictionary()) {
        setWindowTitle(QString::fromUtf8(s->caption));
        ui->Lista->headerItem()->setText(1, QString::fromUtf8(s->columnCaption));
    }
    Timer1_->start();
}

void TF_Slowniki::Timer1Timer()
{
    // The Enter, Delete and double-click paths don't go through the actions, so their handlers
    // test this same enabled state themselves.
    const bool on = editable();
    for (QAction* a : {ui->Nowy, ui->Edytuj, ui->Usun, ui->Nowy1, ui->Edytuj1, ui->Usun1})
        a->setEnabled(on);
    ui::guarded([this] {
        Zaladuj();
        ui->PageControl1->setCurrentWidget(ui->A_Wynik);
    });
}

void TF_Slowniki::Zaladuj()
{
    const Slownik* s = dictionary();
    if (!s)
        return;
    const ui::WaitCursor wait;
    // clear() deletes the row items, so a QTreeWidgetItem pointer taken before this call must not
    // be used after it.
    ui->Lista->clear();
    const QList<SlownikEntry> entries = loadEntries(ctx.Polacz_mysql(), *s);
    for (const SlownikEntry& e : entries)
        new QTreeWidgetItem(ui->Lista, {QString::number(e.id), e.shown});
    // Of the context's lists only this one is renewed by a mere load, from the entries just read;
    // after a write OKClick and UsunClick call refreshContextList for whichever dictionary is
    // open.
    if (contextList(*s) == Lista::rodzaje_straz)
        ctx.setLista(Lista::rodzaje_straz, contextTexts(*s, entries));
    showCount();
}

void TF_Slowniki::showCount()
{
    count_->setText(QStringLiteral("Pozycji: ") + QString::number(ui->Lista->topLevelItemCount()));
}

void TF_Slowniki::setEditing(bool on)
{
    ui->Panel_edit->setVisible(on);
    // With the list and toolbar off, the current row can't be switched by click or key while the
    // panel is open, so id and shown_ keep matching the text being edited.
    ui->Lista->setEnabled(!on);
    ui->ToolBar1->setEnabled(!on);
    if (on)
        ui->Edit1->setFocus();
}

QStringList TF_Slowniki::listedTexts() const
{
    // Texts keep the row order, so an index into this list is also a top-level row number;
    // typeAhead relies on it.
    QStringList texts;
    for (int i = 0; i < ui->Lista->topLevelItemCount(); ++i)
        texts << ui->Lista->topLevelItem(i)->text(1);
    return texts;
}

void TF_Slowniki::NowyClick()
{
    if (!ui->Nowy->isEnabled())
        return;
    ui->Edit1->clear();
    id = QStringLiteral("-1");
    ui->et_naglowek->setText(QStringLiteral("  Nowy element..."));
    setEditing(true);
}

void TF_Slowniki::EdytujClick()
{
    QTreeWidgetItem* row = ui->Lista->currentItem();
    // A row can be current without being selected, and an empty list has no current row; both
    // cases do nothing.
    if (!ui->Edytuj->isEnabled() || !row || !row->isSelected())
        return;
    ui->et_naglowek->setText(QStringLiteral("  Edycja elementu..."));
    id = row->text(0);
    shown_ = row->text(1);
    ui->Edit1->setText(shown_);
    setEditing(true);
}

void TF_Slowniki::OKClick()
{
    const Slownik* s = dictionary();
    if (!s || !s->editable)
        return;
    // Blanks around an entry would make it a second "same" kind that only looks alike.
    const QString text = ui->Edit1->text().trimmed();
    if (text.isEmpty()) {
        ui::messageBox(this, QStringLiteral("Wpisz dane..."), QStringLiteral("Nie mam czego zapisać. Nic w polu nie wpisano"),
                       QMessageBox::Information);
        return;
    }
    const bool isNew = id == QLatin1String("-1");
    // Only a new entry is compared with the listed texts: an edited one would meet its own row, so
    // saving it unchanged would be refused as a duplicate.
    if (isNew && isDuplicate(text, listedTexts())) {
        ui::messageBox(this, QStringLiteral("Duplikat elementu"), QStringLiteral("Wpisany element jest już zarejestrowany"),
                       QMessageBox::Information);
        return;
    }
    // The write comes first: if it throws, the steps after it are skipped and the panel stays open
    // with the typed text. For a new entry saved starts as -1 and takes the id insertEntry
    // returns, which showSaved then looks for.
    ui::guarded([&] {
        const ui::WaitCursor wait;
        QSqlDatabase db = ctx.Polacz_mysql();
        int saved = id.toInt();
        if (isNew)
            saved = insertEntry(db, *s, text);
        else
            updateEntry(db, *s, saved, shown_, text);
        refreshContextList(ctx, *s);
        setEditing(false);
        showSaved(saved);
    });
}

void TF_Slowniki::showSaved(int entryId)
{
    Zaladuj();
    // Reloading built new rows, so the user's order has to be applied again; it comes before the
    // search so that the scroll goes to the row's final place.
    if (sortedByUser_)
        listview::sortItems(ui->Lista, sort_);
    const QString key = QString::number(entryId);
    for (int i = 0; i < ui->Lista->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* row = ui->Lista->topLevelItem(i); row->text(0) == key) {
            ui->Lista->setCurrentItem(row);
            ui->Lista->scrollToItem(row);
            break;
        }
}

void TF_Slowniki::AnulujClick() { setEditing(false); }

void TF_Slowniki::UsunClick()
{
    const Slownik* s = dictionary();
    QTreeWidgetItem* row = ui->Lista->currentItem();
    if (!s || !ui->Usun->isEnabled() || !row || !row->isSelected())
        return;
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie pozycji..."),
                            QStringLiteral("Czy napewno chcesz usunąć zaznaczoną pozycję?"), 4) != 1)
        return;
    ui::guarded([&] {
        const ui::WaitCursor wait;
        // The table goes first, so a failing delete leaves the row listed. Deleting the item takes
        // it out of the tree, so no reload is needed, only a new count.
        deleteEntry(ctx.Polacz_mysql(), *s, row->text(0).toInt());
        delete row;
        refreshContextList(ctx, *s);
        showCount();
    });
}

void TF_Slowniki::PomocClick() { shell::showHelp(QStringLiteral("slowniki.htm"), shell::HelpForm::Full, this); }

void TF_Slowniki::typeAhead(const QString& typed)
{
    const int row = listview::typeAheadRow(listedTexts(), typed, typeAheadLow, typeAheadHigh);
    if (row < 0)
        return;
    listview::showTypeAheadRow(ui->Lista, ui->Lista->topLevelItem(row));
    ui->Lista->setFocus();
}

void TF_Slowniki::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (ui->Panel_edit->isVisible())
            AnulujClick();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_Slowniki::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == ui->Edit1 && isEnter(key->key())) {
        OKClick();
        return true;
    }
    if (watched == ui->Lista) {
        if (isEnter(key->key())) {
            EdytujClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            UsunClick();
            return true;
        }
        const QString typed = key->text();
        // Ctrl combinations and keys without a single character pass through. For example 'k' is
        // 0x6B, inside the range, so it goes to typeAhead and the tree never sees it.
        if (typed.size() == 1 && !key->modifiers().testFlag(Qt::ControlModifier)) {
            const int code = text::windows1250Code(typed.at(0).unicode());
            if (code >= typeAheadLow && code <= typeAheadHigh) {
                typeAhead(typed);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void showSlowniki(MainContext& context, QWidget* owner, const QString& typ)
{
    TF_Slowniki window(context, owner);
    // Set before runModal, because FormActivate and Timer1Timer look the dictionary up by this
    // code once the window shows.
    window.Typ = typ;
    ui::runModal(&window);
}

} // namespace vorn::core
