/*
 * Registers the installation's head account, joins it to one that already exists, or edits the one
 * it has. The flaga field picks the mode: wypelnij sets it from HEAD_ID before the window is
 * shown, and titles, checks and the way of closing follow it. Saving runs through the required
 * fields, the NIP and the mail address, then searches for an account with the same NIP when
 * registering, and ends in an attach, an update or a create. A successful save passes the stored
 * row to the fields and to the main window. In registration the user can leave only by saving or
 * by ending the program.
 */
#include "main/core/Frm_Jednostka.h"

#include "main/core/context.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/Unit1.h"
#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/wyglad.h"
#include "platform/ident/ident.h"
#include "platform/shell/viewer.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Jednostka.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace vorn::core {
namespace {

const QColor maroon(128, 0, 0);
const QColor readOnlyGrey(238, 238, 238);

} // namespace

TF_Jednostka::TF_Jednostka(MainContext& context, QWidget* parent)
    : QDialog(parent), ui(new Ui::TF_Jednostka), ctx(context)
{
    ui->setupUi(this);
    // No title-bar buttons: the window closes through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->cmb_woj->addItems(wojewodztwa());
    // Entry 1 is the default province here, and also the fallback when a stored name is not in the
    // list.
    ui->cmb_woj->setCurrentIndex(1);
    for (QLabel* label : {ui->et_nazwa, ui->et_ulica, ui->Label8, ui->et_miasto, ui->et_nip})
        setLabelColour(label, maroon);
    for (QWidget* field : {static_cast<QWidget*>(ui->nazwa), static_cast<QWidget*>(ui->Ulica),
                           static_cast<QWidget*>(ui->kod), static_cast<QWidget*>(ui->Miasto),
                           static_cast<QWidget*>(ui->NIP), static_cast<QWidget*>(ui->tel),
                           static_cast<QWidget*>(ui->mail), static_cast<QWidget*>(ui->cmb_woj)}) {
        // Entered and left only as its user moves between the window's fields: a box or another
        // program taking the focus for a while leaves a half typed NIP as it is.
        ui::onEnterLeave(field, [this, field] { fieldEntered(field); }, [this, field] { fieldLeft(field); });
        if (field != ui->cmb_woj)
            paintBase(field, Qt::white);
    }
    // The signal also comes when the program itself sets the text, which is why pokaz and
    // FormActivate clear the flag afterwards.
    connect(ui->kod, &QLineEdit::textChanged, this, [this] { kodZmieniony = true; });
    connect(ui->Zapisz, &QPushButton::clicked, this, &TF_Jednostka::ZapiszClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TF_Jednostka::AnulujClick);
    connect(ui->pomoc, &QPushButton::clicked, this, &TF_Jednostka::pomocClick);
}

TF_Jednostka::~TF_Jednostka() { delete ui; }

void TF_Jednostka::wypelnij()
{
    ui->Zapisz->setVisible(true);
    // A blank HEAD_ID means there is no account yet: the window stays in registration, with its
    // fields as constructed.
    if (ctx.HEAD_ID.trimmed().isEmpty()) {
        flaga = QStringLiteral("0");
        setLabelColour(ui->et_mail, maroon);
        ui->cmb_woj->setCurrentIndex(1);
        return;
    }
    ui::WaitCursor wait;
    flaga = QStringLiteral("1");
    setLabelColour(ui->et_mail, Qt::black);
    const std::optional<HeadAccount> account = readHeadAccount(ctx.Polacz_mysql(), ctx.HEAD_ID);
    // An id without a row also leads to registration, so the save will create or join an account
    // instead of updating one.
    if (!account) {
        flaga = QStringLiteral("0");
        return;
    }
    id = ctx.HEAD_ID.trimmed();
    pokaz(*account);
}

void TF_Jednostka::pokaz(const HeadAccount& account)
{
    ui->nazwa->setText(account.Nazwa);
    ui->Ulica->setText(account.Adres);
    ui->kod->setText(account.Kod);
    ui->Miasto->setText(account.Miasto);
    ui->NIP->setText(account.NIP);
    ui->mail->setText(account.e_mail);
    ui->tel->setText(account.tel);
    // The province is matched by its exact text. An unknown one gives -1 and selects entry 1.
    const int woj = wojewodztwa().indexOf(account.Wojewodztwo);
    ui->cmb_woj->setCurrentIndex(woj >= 0 ? woj : 1);
    // The comparison copy is taken from the widgets and not from the row, so whatever a widget
    // changed in showing a value, such as the fallback province, does not count as the user's
    // edit. It must therefore come after the last field is set.
    shown_ = form();
    // A stored code is no change of the user's: leaving the field must not look its town up.
    kodZmieniony = false;
}

AccountForm TF_Jednostka::form() const
{
    AccountForm f;
    f.nazwa = ui->nazwa->text();
    f.Ulica = ui->Ulica->text();
    f.kod = ui->kod->text();
    f.Miasto = ui->Miasto->text();
    f.NIP = ui->NIP->text();
    f.tel = ui->tel->text();
    f.mail = ui->mail->text();
    f.woj = ui->cmb_woj->currentText();
    return f;
}

void TF_Jednostka::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come more than once in the window's life; the flag keeps the title, focus
    // and NIP lock to the first.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TF_Jednostka::FormActivate()
{
    if (edycja()) {
        setWindowTitle(QStringLiteral("Zarządca OSP - Edycja"));
        // A stored NIP cannot be changed in an edit. One without digits stays open, so that it can
        // still be filled in.
        if (!maskDigits(ui->NIP->text()).isEmpty()) {
            ui->NIP->setReadOnly(true);
            paintBase(ui->NIP, readOnlyGrey);
        }
    } else {
        setWindowTitle(QStringLiteral("Zarządca OSP - Rejestracja"));
        ui->nazwa->setFocus();
    }
    ui->Label1->setText(windowTitle());
    kodZmieniony = false;
}

QLabel* TF_Jednostka::labelOf(QWidget* field) const
{
    return qobject_cast<QLabel*>(ui->formLayout->labelForField(field));
}

void TF_Jednostka::setLabelColour(QLabel* label, const QColor& colour)
{
    if (label)
        setTextColour(label, colour);
}

void TF_Jednostka::mailLabelAfterLeaving()
{
    setLabelColour(ui->et_mail, ui->mail->text().trimmed().isEmpty() ? maroon : QColor(Qt::black));
}

bool TF_Jednostka::keepsColour(const QWidget* field) const
{
    // The province list is never painted, and a locked NIP must keep its grey, which tells the
    // user it is read-only.
    return field == ui->cmb_woj || (field == ui->NIP && ui->NIP->isReadOnly());
}

void TF_Jednostka::fieldEntered(QWidget* field)
{
    if (!keepsColour(field))
        paintBase(field, entryColour);
    setLabelColour(labelOf(field), Qt::blue);
}

void TF_Jednostka::fieldLeft(QWidget* field)
{
    if (!keepsColour(field))
        paintBase(field, Qt::white);
    // The mail label turns maroon again when the field is left empty; the labels of the other
    // fields go black whatever they hold.
    if (field == ui->mail)
        mailLabelAfterLeaving();
    else
        setLabelColour(labelOf(field), Qt::black);
    // The colours are reset before these two calls because NIPExit may put the focus back into the
    // field, and resetting afterwards could wipe the entry colours.
    if (field == ui->kod)
        kodExit();
    if (field == ui->NIP)
        NIPExit();
}

void TF_Jednostka::kodExit()
{
    if (!kodZmieniony)
        return;
    // Cleared before the lookup, so a code that fails or is unknown is not looked up again until
    // its text changes.
    kodZmieniony = false;
    ui::WaitCursor wait;
    ui::guarded([&] {
        // A code the table does not know leaves the town as typed, rather than emptying it.
        const QString town = Miasto_z_kodu(ctx, ui->kod->text().trimmed());
        if (!town.isEmpty())
            ui->Miasto->setText(town);
    });
}

void TF_Jednostka::NIPExit()
{
    if (ui->NIP->isReadOnly())
        return;
    const QString digits = maskDigits(ui->NIP->text());
    // A complete number has ten digits in 13 characters, as in 123-456-78-90 (10 digits and 3
    // dashes). Anything else, a half typed number included, is emptied without a message.
    if (ui->NIP->text().trimmed().size() != 13 || digits.size() != 10) {
        ui->NIP->clear();
        return;
    }
    if (!ident::W_NIP(digits)) {
        ui::messageBox(this, QStringLiteral("Błędny NIP"),
                       QStringLiteral("Wpisano błędny Numer NIP!\r\nMusisz wpisać poprawny NIP lub pozostaw pole puste"),
                       QMessageBox::Critical);
        // The refused number stays in the field, and the focus returns there for correcting it.
        ui->NIP->setFocus();
        return;
    }
    setLabelColour(ui->et_nip, Qt::black);
    paintBase(ui->NIP, Qt::white);
}

bool TF_Jednostka::confirmAttach(const HeadAccount& account)
{
    const auto answer = ui::messageBox(
        this, QStringLiteral("Zarządca OSP..."),
        QStringLiteral("Zarządca OSP o numerze NIP: %1 jest już zarejestrowany (%2).\r\n"
                       "Czy chcesz połączyć tę instalację Ardeno Werdan z tym Zarządcą OSP?")
            .arg(account.NIP, account.Nazwa),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes, closing the box included, leaves the registration open with nothing
    // saved.
    if (answer != QMessageBox::Yes)
        return false;
    // A wrong password is refused by the login itself, which stays open.
    HasloZarzadcy haslo = HasloZarzadcy::Podane;
    // The starting value of haslo is never acted on after a failure: guarded then gives false and
    // the method returns before the switch.
    if (!ui::guarded([&] { haslo = potwierdzHasloZarzadcy(ctx, this, account); }))
        return false;
    switch (haslo) {
    case HasloZarzadcy::Podane:
        return true;
    case HasloZarzadcy::KontoUsuniete:
        showJoinedAccountGone();
        return false;
    // Leaving the password window ends the whole program, not just this attempt to join.
    case HasloZarzadcy::Wyjscie:
        zakoncz();
        return false;
    }
    return false;
}

void TF_Jednostka::showSaveFailure(const AccountSave& save)
{
    // The save passed in must have failed with its error set, as it is dereferenced without a
    // test.
    const sql::DbError& e = *save.error;
    if (save.failure == AccountSave::Failure::Shared) {
        ui::messageBox(this, QStringLiteral("Błąd zapisu nowego rekordu"), QStringLiteral("Błąd zapisu! \r\n") + e.text(),
                       QMessageBox::Critical);
        return;
    }
    // A true result means the lack of write rights has already been reported, so the general box
    // is skipped.
    if (zglosBrakPrawZapisu(e, this))
        return;
    ui::messageBox(this, QStringLiteral("Błąd zapisu..."),
                   QStringLiteral("ERROR Id: ") + e.nativeCode() + QStringLiteral("\r\n") + e.text(),
                   QMessageBox::Critical);
}

void TF_Jednostka::showJoinedAccountGone()
{
    // A failure is put together by hand so that an account deleted during the password step is
    // reported in the same box as a Shared failure of the save.
    AccountSave gone;
    gone.failure = AccountSave::Failure::Shared;
    gone.error = sql::DbError(joinedAccountGone());
    showSaveFailure(gone);
}

void TF_Jednostka::ZapiszClick()
{
    // The fields are read once, and the checks and the save below work on this copy. The pointer
    // after it is null in registration, where there is no earlier state to compare with.
    const AccountForm f = form();
    // An edit checks only what its user changed, as its save writes only that.
    const AccountForm* shown = edycja() ? &shown_ : nullptr;

    // Required fields.
    const QStringList missing = missingFields(f, shown);
    // missingFields answers with object names, so these widgets must keep their names in the form
    // for the red marking to find them. The red goes when the field is next left.
    for (QWidget* field : {static_cast<QWidget*>(ui->nazwa), static_cast<QWidget*>(ui->Ulica),
                           static_cast<QWidget*>(ui->kod), static_cast<QWidget*>(ui->Miasto),
                           static_cast<QWidget*>(ui->NIP)})
        if (missing.contains(field->objectName()))
            paintBase(field, Qt::red);
    if (!missing.isEmpty()) {
        ui::messageBox(this, QStringLiteral("Wypełnij pola..."),
                       QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"), QMessageBox::Warning);
        return;
    }

    // A wrong NIP is refused here too: the save button can be pressed while its message is up.
    if (!ui->NIP->isReadOnly() && !ident::W_NIP(maskDigits(f.NIP))) {
        // NIPExit does the reporting: an incomplete number is emptied, a complete but wrong one
        // gets the message and the focus.
        NIPExit();
        return;
    }

    // The address is checked before the account's password could be asked for.
    if (accountFieldChanged(shown, f, &AccountForm::mail) && !mailLooksValid(f.mail)) {
        ui::messageBox(this, QStringLiteral("Błędne dane..."), badMailText(), QMessageBox::Warning);
        ui->mail->setFocus();
        return;
    }

    // Stays empty in an edit. In registration a match on the NIP means joining that account, so no
    // second one is created for the same number.
    std::optional<HeadAccount> existing;
    if (!edycja()) {
        try {
            ui::WaitCursor wait;
            existing = findHeadAccountByNip(ctx.Polacz_mysql(), f.NIP);
        } catch (const sql::DbError& e) {
            // A failed search stops the save; going on could create an account for a NIP that is
            // already registered.
            ui::messageBox(this, QStringLiteral("Błąd zapisu..."),
                           QStringLiteral("ERROR Id: ") + e.nativeCode() + QStringLiteral("\r\n") + e.text(),
                           QMessageBox::Critical);
            return;
        }
        if (existing && !confirmAttach(*existing))
            return;
    }

    AccountSave save;
    {
        ui::WaitCursor wait;
        // The account found comes first: joining uses its stored row, and what was typed into the
        // form is not saved. Otherwise an edit sends the old and new fields for comparison, and a
        // registration sends the new ones.
        if (existing)
            save = attachHeadAccount(ctx, *existing);
        else if (edycja())
            save = updateHeadAccount(ctx, shown_, f);
        else
            save = createHeadAccount(ctx, f);
    }
    // The window stays open with the typed text and flaga unchanged, so pressing save again takes
    // the same mode.
    if (!save.ok()) {
        showSaveFailure(save);
        return;
    }

    // Has to be worked out before the next line, since edycja() reads flaga and would report an
    // edit from then on.
    const bool created = !edycja() && !existing;
    flaga = QStringLiteral("1");
    id = QString::number(save.account.id);
    if (created)
        ctx.czy_polaczono = true;
    // Joining has already gone through the password step, so the session takes over the account's
    // password and counts as logged in.
    if (existing) {
        ctx.haslo = save.account.Haslo;
        ctx.loginPassed = true;
    }
    // The window and the main window show the account as its row stands, not as it was typed.
    pokaz(save.account);
    applySavedAccount(ctx, save.account);
    accept();
}

void TF_Jednostka::AnulujClick()
{
    // An edit simply closes, dropping what was typed. Registration asks first, because Yes ends
    // the program.
    if (edycja()) {
        QDialog::reject();
        return;
    }
    const auto answer = ui::messageBox(this, QStringLiteral("Zamkniecie..."),
                                       QStringLiteral("Nie można prawować z Ardeno Werdan bez rejestracji Jednostki "
                                                      "OSP\r\nCzy chcesz zamknąć Ardeno Werdan?"),
                                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        zakoncz();
}

void TF_Jednostka::zakoncz()
{
    // The base class is called by name because this class's reject() does nothing during
    // registration and would leave the window open.
    QDialog::reject();
    zakonczProgram();
}

void TF_Jednostka::reject()
{
    // Esc: only an existing account's window closes by it.
    if (edycja())
        QDialog::reject();
}

void TF_Jednostka::keyPressEvent(QKeyEvent* event)
{
    // Only F1 without modifiers opens the help; other keys, Esc among them, go on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        pomocClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Jednostka::pomocClick() { shell::showHelp(QStringLiteral("uwagi.htm"), shell::HelpForm::Short, this); }

void JednostkaOSP1Click(MainContext& context, QWidget* owner)
{
    TF_Jednostka window(context, owner);
    // Must run before the window is shown, as the title and the NIP lock are chosen from the flaga
    // and NIP set here.
    window.wypelnij();
    ui::runModal(&window);
}

HasloZarzadcy potwierdzHasloZarzadcy(MainContext& context, QWidget* owner, const HeadAccount& found)
{
    // The account as it stands once the user said Yes: another installation may have deleted it, or
    // set or dropped its password, while the question was up.
    const std::optional<HeadAccount> account = readJoinedAccount(context.Polacz_mysql(), found);
    if (!account)
        return HasloZarzadcy::KontoUsuniete;
    // An account without a password needs no login window and counts as confirmed.
    if (account->Haslo.isEmpty())
        return HasloZarzadcy::Podane;
    TF_Logowanie login(context, owner);
    // The mode and the freshly read account are handed over before the login runs; the older copy
    // in found is not used for it.
    login.flaga = QStringLiteral("1");
    login.dolaczane = *account;
    switch (ui::runModal(&login)) {
    case QDialog::Accepted:
        return HasloZarzadcy::Podane;
    case TF_Logowanie::KontoUsuniete:
        return HasloZarzadcy::KontoUsuniete;
    // Every other result, a plain cancel included, means that the user leaves.
    default:
        return HasloZarzadcy::Wyjscie;
    }
}

} // namespace vorn::core
