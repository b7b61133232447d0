/*
 * Edits one day's note in a modal dialog: text, priority and reminder flag. The opener fills the
 * public fields, then the first show runs FormActivate, which loads the note or prepares an empty
 * one and keeps what the editor then holds in shown_. ZapiszClick hands the current values and
 * shown_ to saveNote, and usunClick deletes the note. Both then bring an open calendar's lists,
 * preview and cell into line before the dialog closes. Two members filled by the document's change
 * signal let Memo1Change cut inserted text that goes over the limit.
 */
#include "main/calendar/Frm_Nowa_notatka.h"
#include "main/core/names.h"

#include "main/calendar/Frm_Kalendarium.h"
#include "main/calendar/kalendarium.h"
#include "main/calendar/looks.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <memory>
#include <utility>

namespace vorn::calendar {

TF_Nowa_notatka* F_Nowa_notatka = nullptr;

namespace {

// These texts are also the reminder panel's state: Zapisz_Ustawienia finds the flag by comparing
// the label with them, so the label must be set from these constants.
const QString remindYes = QStringLiteral(" Przypominaj notatkę - TAK");
const QString remindNo = QStringLiteral("Przypominaj notatkę - NIE");
const QString remindOff = QStringLiteral("Nie ustawiono Przypominania");

} // namespace

void showNote(core::MainContext& context, QWidget* owner, const QString& date)
{
    auto editor = std::make_unique<TF_Nowa_notatka>(context, owner);
    F_Nowa_notatka = editor.get();
    // The fields must be set before runModal, since the first show event reads them. aCol stays
    // empty, which leaves saving disabled in FormActivate.
    editor->Data = date;
    editor->Flaga = QStringLiteral("1");
    editor->bez_usuwania = true;
    ui::runModal(editor.get());
    editor.reset();
    F_Nowa_notatka = nullptr;
}

TF_Nowa_notatka::TF_Nowa_notatka(core::MainContext& context, QWidget* parent) : QDialog(parent), ctx(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    whiteWindow(this);
    paint(Panel1, Qt::white, grey);
    setBold(Panel1, true);
    QFont memo = Memo1->font();
    memo.setPixelSize(13);
    Memo1->setFont(memo);
    Memo1->installEventFilter(this);
    setFocusProxy(Memo1);
    // The document emits contentsChange before textChanged, so Memo1Change already finds where the
    // new text went in and how long it is.
    connect(Memo1->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        insertedAt_ = position;
        inserted_ = added;
    });
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TF_Nowa_notatka::Memo1Change);

    connect(Zapisz, &QPushButton::clicked, this, [this] { ui::guarded([this] { ZapiszClick(); }); });
    connect(usun, &QPushButton::clicked, this, [this] { ui::guarded([this] { usunClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TF_Nowa_notatka::~TF_Nowa_notatka()
{
    if (F_Nowa_notatka == this)
        F_Nowa_notatka = nullptr;
}

void TF_Nowa_notatka::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event; loading again would overwrite what the user has
    // typed.
    if (!activated_) {
        activated_ = true;
        ui::guarded([this] { FormActivate(); });
        // The zero timer sets the focus once control is back in the event loop, after the showing
        // is done.
        QTimer::singleShot(0, Memo1, [this] { Memo1->setFocus(); });
    }
}

void TF_Nowa_notatka::FormActivate()
{
    QString suffix;
    // The column counts from Monday as 0, so "2" adds " - [ŚRODA]".
    if (!aCol.isEmpty())
        suffix = weekdaySuffix(aCol.toInt());
    Zapisz->setEnabled(!aCol.isEmpty());
    // Any value but "0" means a stored note, and ZapiszClick splits new from stored by the same
    // test.
    if (Flaga != QLatin1String("0")) {
        ui::WaitCursor wait;
        setWindowTitle(QStringLiteral("Edycja notatki..."));
        Panel1->setText(QStringLiteral("Notatka z dnia: ") + Data + suffix);
        usun->setEnabled(!bez_usuwania);
        Laduj_Notatke();
    } else {
        setWindowTitle(QStringLiteral("Nowa notatka..."));
        Panel1->setText(QStringLiteral("Nowa notatka na dzień: ") + Data + suffix);
        usun->setEnabled(false);
        cmb_prio->setCurrentIndex(0);
    }
    if (ctx.ust().Ust_Ile_dni == 0) {
        przypom->setFrameShadow(QFrame::Raised);
        przypom->setText(remindOff);
        paint(przypom, grey);
    } else if (flaga_przypomnienia == 1) {
        przypom->setFrameShadow(QFrame::Sunken);
        przypom->setText(remindYes);
        paint(przypom, Qt::darkGreen);
    } else {
        przypom->setFrameShadow(QFrame::Raised);
        przypom->setText(remindNo);
        paint(przypom, maroon);
    }
    // This must come last, because heldNote reads the reminder flag from the panel's text. Taking
    // the text from the memo and not from the row also matters: the memo turns "\r\n" into "\n",
    // which would otherwise look like a change by the user.
    shown_ = heldNote();
}

NoteRow TF_Nowa_notatka::heldNote() const
{
    // A combo box without a choice has index -1, which is held as 0. shown_ goes through the same
    // step, so an untouched priority compares as equal.
    return NoteRow{Memo1->toPlainText(), qMax(0, cmb_prio->currentIndex()), Zapisz_Ustawienia()};
}

void TF_Nowa_notatka::Laduj_Notatke()
{
    const NoteRow note = loadNote(ctx.Polacz_mysql(), ctx.NIP_ID(), Data.trimmed());
    // A stored note is shown whole, as another workstation wrote it.
    loading_ = true;
    Memo1->clear();
    Memo1->setPlainText(note.Notatka);
    loading_ = false;
    cmb_prio->setCurrentIndex(note.Priorytet);
    flaga_przypomnienia = quint8(note.Czy_przypominaj);
}

int TF_Nowa_notatka::Zapisz_Ustawienia() const
{
    if (przypom->text() == remindYes)
        return 1;
    // With the reminders off the panel says nothing of the note: its flag stays as it was.
    if (przypom->text() == remindOff)
        return flaga_przypomnienia;
    return 0;
}

void TF_Nowa_notatka::rebuildReminders()
{
    core::registry().call(core::names::Szukaj_przypomnien, ctx);
}

void TF_Nowa_notatka::ZapiszClick()
{
    const QString text = Memo1->toPlainText();
    const bool isNew = Flaga == QLatin1String("0");
    // A stored note left as it was is not written, so its text (empty as another program left it)
    // does not stop the save of its priority.
    if (text.isEmpty() && (isNew || text != shown_.Notatka)) {
        ui::messageBox(this, QStringLiteral("Wpisz notatkę..."), QStringLiteral("Nie mam czego zapisać. Notatka jest pusta"),
                       QMessageBox::Information);
        Memo1->setFocus();
        return;
    }
    ui::WaitCursor wait;
    // The calendar shows the note as stored: another installation's change of a value this user
    // left stands there too.
    const QString stored = saveNote(ctx.Polacz_mysql(), ctx.NIP_ID(), Data, isNew, heldNote(), shown_).Notatka;
    if (TF_Kalendarium* calendar = F_Kalendarium) {
        // lista_dat and lista_notatek run in parallel, so a new note is appended to both and a
        // changed one replaces the text at its date's index. A date the calendar does not hold is
        // passed over.
        if (isNew) {
            calendar->lista_dat.append(Data);
            calendar->lista_notatek.append(stored);
        } else if (const qsizetype i = calendar->lista_dat.indexOf(Data); i >= 0) {
            calendar->lista_notatek[i] = stored;
        }
        calendar->showNotePreview(Data, stored);
        // With SG_Liczba " 7" the note "Call the office" shows as " 7-Call the of", its first 11
        // characters. Without a cell there is nothing to repaint.
        if (!ARow.isEmpty() && !aCol.isEmpty())
            calendar->setCell(aCol.toInt(), ARow.toInt(), SG_Liczba + QLatin1Char('-') + stored.left(11));
    }
    if (przypom->text() != remindOff)
        rebuildReminders();
    wait.release();
    accept();
}

void TF_Nowa_notatka::usunClick()
{
    if (ui::messageBox(this, QStringLiteral("Usunięcie notatki..."), QStringLiteral("Czy napewno chcesz na stałe usunąć notatkę?"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    ui::WaitCursor wait;
    // The database goes first, so a failure leaves the calendar as it was. The count of deleted
    // rows is not used: a note already gone is cleared from the calendar all the same.
    deleteNote(ctx.Polacz_mysql(), ctx.NIP_ID(), Data.trimmed());
    if (TF_Kalendarium* calendar = F_Kalendarium) {
        calendar->forgetNote(Data);
        calendar->showNoNote();
        // The bare day number has no dash, and the dash is what cellHasNote looks for.
        if (!aCol.trimmed().isEmpty())
            calendar->setCell(aCol.toInt(), ARow.toInt(), SG_Liczba);
    }
    rebuildReminders();
    wait.release();
    accept();
}

void TF_Nowa_notatka::keyPressEvent(QKeyEvent* event)
{
    if (!dialogKey(this, event))
        QDialog::keyPressEvent(event);
}

void TF_Nowa_notatka::Memo1Change()
{
    // Zeroing the count makes each insertion count once, also when the cut below changes the text
    // and brings control back here.
    const int added = std::exchange(inserted_, 0);
    // characterCount includes the closing paragraph mark, hence the 1 taken off.
    const int excess = Memo1->document()->characterCount() - 1 - noteLimit;
    if (loading_ || added <= 0 || excess <= 0)
        return;
    // The document may count its closing paragraph among the added characters.
    const int end = qMin(insertedAt_ + added, Memo1->document()->characterCount() - 1);
    QTextCursor cut(Memo1->document());
    // Pasting 10 characters at position 100 of a 500-character note gives an excess of 8:
    // positions 102 to 110 go and the first two pasted characters stay. The smaller of excess and
    // added is cut, so a stored note already over the limit loses just the new text.
    cut.setPosition(end - qMin(excess, added));
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

bool TF_Nowa_notatka::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Tab writes nothing here: it moves on to the next field, also from a full note.
        const bool character = !typed.isEmpty() && (typed.at(0).isPrint() || key->key() == Qt::Key_Return ||
                                                    key->key() == Qt::Key_Enter);
        // A full note drops the key before it reaches the memo. Backspace, arrows and control
        // shortcuts carry no printable text and pass; Return is not printable either, so it is
        // tested by its key code.
        if (character && Memo1->toPlainText().size() >= noteLimit)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::calendar
