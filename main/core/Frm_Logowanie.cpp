/*
 * Asks for the program password and closes with a result code that tells the caller how it went.
 * OKClick checks either the account being joined (dolaczane) or this installation's own, and
 * writes to the database just in the second case. AnulujClick leaves after a confirmation. The
 * forgotten-password request runs beside this: Zapomnialem_haslaClick starts the mail and
 * mailFinished reports it, with sending_ and the disabled button marking the time between. Since
 * reject() and closeEvent() do nothing, the handlers close the window through QDialog::done. The
 * public fields must be set before the window is shown.
 */
#include "main/core/Frm_Logowanie.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/logowanie.h"
#include "main/core/nip_id.h"
#include "main/core/wyglad.h"
#include "platform/base/installation.h"
#include "platform/net/async.h"
#include "platform/shell/viewer.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Logowanie.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vorn::core {
namespace {
const QColor empty(255, 213, 213);
} // namespace

TF_Logowanie::TF_Logowanie(MainContext& context, QWidget* owner)
    : QDialog(owner), ui(new Ui::TF_Logowanie), ctx(context)
{
    ui->setupUi(this);
    // No close button: the way out is Anuluj.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    ui->Zapomnialem_hasla->setCursor(Qt::PointingHandCursor);
    // The core:: prefix is needed: inside the class the plain name means this member, not the free
    // function.
    zakonczProgram = [] { core::zakonczProgram(); };

    connect(ui->haslo, &QLineEdit::textChanged, this, &TF_Logowanie::hasloChange);
    connect(ui->haslo, &QLineEdit::returnPressed, this, &TF_Logowanie::OKClick);
    connect(ui->OK, &QPushButton::clicked, this, &TF_Logowanie::OKClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TF_Logowanie::AnulujClick);
    connect(ui->Zapomnialem_hasla, &QPushButton::clicked, this, &TF_Logowanie::Zapomnialem_haslaClick);
    connect(ui->pomoc, &QPushButton::clicked, this, &TF_Logowanie::pomocClick);
    // Entered, the field is shaded; left, it turns white.
    ui::onEnterLeave(
        ui->haslo, [this] { paintBase(ui->haslo, entryColour); }, [this] { paintBase(ui->haslo, Qt::white); });
}

TF_Logowanie::~TF_Logowanie() { delete ui; }

bool TF_Logowanie::wysylanie() const { return mail_ && mail_->isRunning(); }

// The fields are set up again at each showing, after flaga has been given its value.
void TF_Logowanie::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TF_Logowanie::FormActivate()
{
    const bool twice = flaga == QLatin1String("0");
    ui->Haslo2->setVisible(twice);
    ui->et_p->setVisible(twice);
    // Called by hand because an unchanged text emits no signal, and OK and the colour must match
    // the field from the start.
    hasloChange();
    ui->haslo->setFocus();
}

void TF_Logowanie::hasloChange()
{
    const bool none = ui->haslo->text().isEmpty();
    ui->OK->setEnabled(!none);
    paintBase(ui->haslo, none ? empty : entryColour);
}

void TF_Logowanie::OKClick()
{
    const QString typed = ui->haslo->text();
    WynikLogowania result;
    // A failed check, such as a lost connection, is not a wrong password: the login stays open and
    // the typed text is kept.
    if (!ui::guarded([&] {
            result = dolaczane ? checkJoinLogin(ctx.Polacz_mysql(), *dolaczane, typed)
                               : checkLogin(ctx, typed, kontoInstalacji);
        }))
        return;
    // Tested before zgodne, so that a deleted account is not reported as a wrong password.
    if (result.usuniete) {
        // No password can open an account that is gone; the opener says so.
        QDialog::done(KontoUsuniete);
        return;
    }
    if (!result.zgodne) {
        ui::Okno_Komunikatu(QStringLiteral("Błędne hasło..."), QStringLiteral("Wpisano błędne hasło dostępu. Dostęp zabroniony"),
                            2);
        // Selecting the text lets the next attempt overwrite the wrong one.
        ui->haslo->selectAll();
        ui->haslo->setFocus();
        return;
    }
    // A joining installation leaves the account's row as it stands; the join goes on from here.
    if (dolaczane) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    // The password was right: what fails to be written is shown, and the user is in all the same.
    if (result.zamien)
        ui::guarded([&] { replacePlainPassword(ctx, result.gdzie, typed); });
    // Guarded apart from the password replacement, so that a failure there does not skip this
    // record.
    ui::guarded([&] { recordLastLogin(ctx); });
    // Besides marking the login, this flag is one of the conditions under which the NIP window
    // sets czy_polaczono.
    setLoginPassed(ctx, true);
    QDialog::done(QDialog::Accepted);
}

void TF_Logowanie::AnulujClick()
{
    if (ui::messageBox(this, QStringLiteral("Wyjście..."), QStringLiteral("Czy napewno chcesz wyjść z Ardeno Werdan?"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        ui->haslo->setFocus();
        return;
    }
    // The context's flags are left alone here, because the login being given up belongs to the
    // joined account.
    if (dolaczane) {
        QDialog::done(QDialog::Rejected);
        return;
    }
    // The flags are set before the window closes, so code that goes on after the modal loop
    // already finds the start broken off.
    ctx.start_przerwany = true;
    ctx.czy_polaczono = false;
    setLoginPassed(ctx, false);
    QDialog::done(QDialog::Rejected);
    // An empty std::function throws when called, hence the test.
    if (zakonczProgram)
        zakonczProgram();
}

void TF_Logowanie::Zapomnialem_haslaClick()
{
    // The joined account's own address comes first; ctx.unit() describes the unit active in this
    // installation.
    const QString address = dolaczane ? dolaczane->e_mail : ctx.unit().mail;
    if (address.trimmed().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Brak adresu e-mail"),
                       QStringLiteral("Nie można wysłać prośby - Zapomniałem hasła. Brak adresu e-mail w oknie Jednostka OSP"),
                       QMessageBox::Warning);
        return;
    }
    if (wysylanie())
        return;
    if (ui::messageBox(this, QStringLiteral("Zapytanie..."),
                       QStringLiteral("Jeśli nie pamiętasz hasła? Do Producenta zostanie wysłana informacja... Potem po "
                                      "potwierdzeniu na adres e-mail: [") +
                           address + QStringLiteral("] zostanie przesłane Twoje hasło") + QStringLiteral("\r\n") +
                           QStringLiteral("Czy kontynuować?"),
                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    // Everything the mail needs is gathered here, and the call below captures copies. This
    // handler's locals are gone by the time the sending ends.
    const Installation installation = Installation::current();
    const net::SmtpEndpoint endpoint = net::SmtpEndpoint::makerFromInstallation(installation);
    const net::Mail mail = forgottenPasswordMail(ctx, installation, dolaczane ? &*dolaczane : nullptr);
    // The call object is made once and reused. Connecting again for each request would run
    // mailFinished several times for one mail.
    if (!mail_) {
        mail_ = new net::AsyncCall(this);
        connect(mail_, &net::AsyncCall::finished, this, &TF_Logowanie::mailFinished);
    }
    // Kept for mailFinished, so that the message names the address the user agreed to.
    address_ = address;
    sending_.emplace();
    ui->Zapomnialem_hasla->setEnabled(false);
    mail_->start([endpoint, mail](std::atomic<bool>* stop) {
        net::Options options;
        // Hands AsyncCall's stop flag to the sending, which can then be told to give up from
        // outside.
        options.stop = stop;
        return net::sendMail(endpoint, mail, options);
    });
}

void TF_Logowanie::mailFinished(const net::Result& result)
{
    // The cursor and the button are restored before the message box, which holds this method until
    // it is answered.
    sending_.reset();
    ui->Zapomnialem_hasla->setEnabled(true);
    if (result.ok())
        ui::messageBox(this, QStringLiteral("Hasło wysłane..."),
                       QStringLiteral("Na adres e-mail: [") + address_ +
                           QStringLiteral("] po potwierdzeniu zostanie wysałne Twoje hasło dostępu do Ardeno Orvana"),
                       QMessageBox::Information);
    else
        ui::messageBox(this, QStringLiteral("Nie wysłano e-mail"),
                       QStringLiteral("Wystąpiły błędy wysyłania e-mail. Hasło nie zostało wysłane..."),
                       QMessageBox::Critical);
}

void TF_Logowanie::pomocClick() { shell::showHelp(QStringLiteral("Ustawienia.htm"), shell::HelpForm::Short, this); }

// Together with the empty reject() this makes closing from the system and Escape do nothing.
void TF_Logowanie::closeEvent(QCloseEvent* event) { event->ignore(); }

void TF_Logowanie::keyPressEvent(QKeyEvent* event)
{
    // Plain F1 only; with Shift, Ctrl or Alt the key goes on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        pomocClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void showLogin(MainContext& context, QWidget* owner)
{
    TF_Logowanie login(context, owner);
    // Must come before runModal, since showing the window reads flaga to hide the second password
    // field.
    login.flaga = QStringLiteral("1");
    ui::runModal(&login);
}

} // namespace vorn::core
