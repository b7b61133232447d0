/*
 * Fills the settings controls from the context's copy at every showing, checks them on save,
 * writes the settings row, then replaces the copy. The window object outlives its showings: pokaz
 * opens it, showEvent refills it, and done, which accept and reject both end in, puts back
 * colours, pages, buttons and password fields for the next opening. Saving the program's password
 * is a separate path on a second page and is written without the Save button. Two things run
 * beside the form: a timer that blinks one group, and a background name lookup started by ticking
 * the update option.
 */
#include "main/core/Frm_Ustawienia.h"
#include "main/core/names.h"

#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/core/wyglad.h"
#include "platform/base/installation.h"
#include "platform/net/async.h"
#include "platform/shell/viewer.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Ustawienia.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace vorn::core {
namespace {

const QColor white(255, 255, 255);
const QColor blink(255, 185, 185);


// Despite the name this is the Base colour, the background of entry fields, not the palette's
// Window role. It is asked of the application, so a red or highlighted field's own palette doesn't
// affect it.
QColor windowColour(const QWidget* w) { return QApplication::palette(w).color(QPalette::Base); }

// The update option needs the Internet; without a probe host of its own, the update server's name.
QString probeHost()
{
    const Installation inst = Installation::current();
    // A blank value counts as none, since it is trimmed before the test; with neither name set the
    // result is empty.
    const QString host = inst.value(QStringLiteral("probe_host")).trimmed();
    return host.isEmpty() ? inst.value(QStringLiteral("ftp_host")).trimmed() : host;
}

} // namespace

TF_Ustawienia::TF_Ustawienia(MainContext& context, QWidget* owner)
    : QDialog(owner), ui(new Ui::TF_Ustawienia), ctx(context)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The order matters: form() hands on the index, not the text, and FormActivate's default index
    // 2 means "30 dni".
    ui->cmb_dni->addItems({QStringLiteral("60 dni"), QStringLiteral("45 dni"), QStringLiteral("30 dni"),
                           QStringLiteral("14 dni"), QStringLiteral("7 dni")});
    ui->cmb_dni->setCurrentIndex(-1);
    // The design size, or what the texts need where the font is wider: a fixed dialog must not clip.
    resize(size().expandedTo(minimumSizeHint()));
    paintGroup(ui->gr_przypom, white);
    paintGroup(ui->gr_mail, white);
    // The design's colour until a copy gives one.
    kolor_ = QColor(226, 226, 226);
    QPalette p = ui->Panel_kolor->palette();
    p.setColor(QPalette::Window, kolor_);
    ui->Panel_kolor->setPalette(p);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(300);
    connect(Timer1_, &QTimer::timeout, this, &TF_Ustawienia::Timer1Timer);

    connect(ui->Zapisz, &QPushButton::clicked, this, [this] { ui::guarded([this] { ZapiszClick(); }); });
    connect(ui->Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->pomoc, &QPushButton::clicked, this, &TF_Ustawienia::pomocClick);
    connect(ui->ust_pas, &QPushButton::clicked, this, &TF_Ustawienia::ust_pasClick);
    connect(ui->Cofnij, &QPushButton::clicked, this, &TF_Ustawienia::CofnijClick);
    connect(ui->OK, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKClick(); }); });
    connect(ui->zmien_kolor, &QPushButton::clicked, this, &TF_Ustawienia::zmien_kolorClick);
    // toggled also fires when code changes a box, clicked only when the user does. So filling the
    // form updates what is visible, but doesn't stop the blinking or start the Internet probe.
    connect(ui->ch_koloruj, &QCheckBox::toggled, this, &TF_Ustawienia::setColouringVisible);
    connect(ui->ch_przypom, &QCheckBox::toggled, this, &TF_Ustawienia::setRemindersVisible);
    connect(ui->ch_przypom, &QCheckBox::clicked, this, &TF_Ustawienia::stopBlinking);
    connect(ui->ch_haslo, &QCheckBox::toggled, this, [this](bool on) {
        ui->has1->setEnabled(on);
        ui->has2->setEnabled(on);
    });
    connect(ui->ch_aktualizacje, &QCheckBox::clicked, this, &TF_Ustawienia::ch_aktualizacjeClick);

    for (QLineEdit* field : {ui->port, ui->mail, ui->user_name, ui->host, ui->Password, ui->has1, ui->has2}) {
        QLabel* label = field == ui->has1 ? ui->et_has1 : field == ui->has2 ? ui->et_has2 : nullptr;
        ui::onEnterLeave(
            field,
            [field, label] {
                paintBase(field, entryColour);
                if (label)
                    setTextColour(label, Qt::blue);
            },
            [field, label] {
                paintBase(field, windowColour(field));
                if (label)
                    setTextColour(label, Qt::black);
            });
    }
    const QList<QWidget*> hovered{ui->et,        ui->et_pass,  ui->gr_mail, ui->A_Ustawienia,
                                  ui->Panel_dol, ui->cmb_dni,  ui->Password};
    for (QWidget* w : hovered)
        w->installEventFilter(this);

    // toggled comes only on a change of state, so the starting visibility is set by hand.
    setColouringVisible(false);
    setRemindersVisible(false);
}

TF_Ustawienia::~TF_Ustawienia() { delete ui; }

void TF_Ustawienia::pokaz(const QString& grupa)
{
    if (grupa == QLatin1String("2") || grupa == QLatin1String("3")) {
        // All of this has to come before runModal, which returns only when the window has closed;
        // done clears the group on closing, so the next plain opening doesn't blink.
        licznik_migniec = 0;
        ktora_grupa = grupa;
        Timer1_->start();
    }
    ui->PC1->setCurrentIndex(0);
    ui::runModal(this);
}

void TF_Ustawienia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TF_Ustawienia::FormActivate()
{
    const Ustawienia& u = ctx.ust();
    setPasswordShown(false);
    // Days and colour are taken from the copy only when their option is on; otherwise the last
    // choice in the window stays, and "30 dni" stands in when there is none.
    if (ui->cmb_dni->currentIndex() < 0)
        ui->cmb_dni->setCurrentIndex(2);

    ui->ch_koloruj->setChecked(u.Ust_czy_kolorowac_liste != 0);
    if (u.Ust_czy_kolorowac_liste != 0) {
        kolor_ = u.Ust_kolor_listy;
        QPalette p = ui->Panel_kolor->palette();
        p.setColor(QPalette::Window, kolor_);
        ui->Panel_kolor->setPalette(p);
    }
    setColouringVisible(ui->ch_koloruj->isChecked());

    // The stored password is never shown: the fields start empty, open only where one is set.
    ui->ch_haslo->setChecked(!ctx.haslo.isEmpty());
    ui->has1->clear();
    ui->has2->clear();
    ui->has1->setEnabled(ui->ch_haslo->isChecked());
    ui->has2->setEnabled(ui->ch_haslo->isChecked());

    ui->ch_przypom->setChecked(u.Ust_Przypomnienia != 0);
    if (u.Ust_Przypomnienia != 0) {
        const int item = itemOfDays(u.Ust_Ile_dni);
        if (item >= 0)
            ui->cmb_dni->setCurrentIndex(item);
    }
    setRemindersVisible(ui->ch_przypom->isChecked());

    ui->port->setText(QString::number(u.Ust_Port_SMTP));
    ui->mail->setText(u.Ust_e_mail);
    ui->Password->setText(u.Ust_Password_SMTP);
    ui->user_name->setText(u.Ust_User_Name);
    ui->host->setText(u.Ust_Host);

    ui->ch_slowniki->setChecked(u.Ust_Laduj_slowniki == 1);
    ui->ch_aktualizacje->setChecked(u.Ust_sprawdzaj_aktualizacje == 1);
    ui->ch_flash->setChecked(u.Ust_Wyswietlaj_reklamy == 0);

    if (ktora_grupa == QLatin1String("2") || ktora_grupa == QLatin1String("3"))
        Timer1_->start();
    ui->Anuluj->setFocus();
}

void TF_Ustawienia::setColouringVisible(bool on)
{
    ui->et_kolor->setVisible(on);
    ui->Panel_kolor->setVisible(on);
    ui->zmien_kolor->setVisible(on);
}

void TF_Ustawienia::setRemindersVisible(bool on)
{
    ui->et_ile->setVisible(on);
    ui->cmb_dni->setVisible(on);
    ui->et_ile2->setVisible(on);
}

void TF_Ustawienia::paintGroup(QGroupBox* group, const QColor& colour)
{
    // Without this the group would not paint its Window colour, and the blinking would not show.
    group->setAutoFillBackground(true);
    QPalette p = group->palette();
    p.setColor(QPalette::Window, colour);
    group->setPalette(p);
}

void TF_Ustawienia::Timer1Timer()
{
    QGroupBox* group = ktora_grupa == QLatin1String("2") ? ui->gr_przypom
                       : ktora_grupa == QLatin1String("3") ? ui->gr_mail
                                                            : nullptr;
    if (!group) {
        Timer1_->stop();
        return;
    }
    // Each tick flips the colour found in the palette: from white, ticks 1, 3 and 5 paint the
    // blink colour and 2, 4 and 6 white. The seventh tick, about 2.1 seconds after the start at
    // 300 ms each, stops the timer and resets the look.
    if (licznik_migniec < 6) {
        ++licznik_migniec;
        const bool toBlink = group->palette().color(QPalette::Window) != blink;
        paintGroup(group, toBlink ? blink : white);
        if (group == ui->gr_przypom) {
            QFont f = ui->ch_przypom->font();
            f.setBold(toBlink);
            ui->ch_przypom->setFont(f);
        }
        return;
    }
    Timer1_->stop();
    paintGroup(group, white);
    QFont f = ui->ch_przypom->font();
    f.setBold(false);
    ui->ch_przypom->setFont(f);
}

void TF_Ustawienia::stopBlinking()
{
    if (!Timer1_->isActive())
        return;
    Timer1_->stop();
    paintGroup(ui->gr_przypom, QApplication::palette(ui->gr_przypom).color(QPalette::Window));
    QFont f = ui->ch_przypom->font();
    f.setBold(false);
    ui->ch_przypom->setFont(f);
}

UstawieniaForm TF_Ustawienia::form() const
{
    UstawieniaForm f;
    f.koloruj = ui->ch_koloruj->isChecked();
    // The colour has no control to read it back from; kolor_ is the value and Panel_kolor only
    // shows it.
    f.kolor = kolor_;
    f.przypomnienia = ui->ch_przypom->isChecked();
    f.dniItem = ui->cmb_dni->currentIndex();
    f.port = ui->port->text();
    f.mail = ui->mail->text();
    f.user_name = ui->user_name->text();
    f.host = ui->host->text();
    f.Password = ui->Password->text();
    f.slowniki = ui->ch_slowniki->isChecked();
    f.aktualizacje = ui->ch_aktualizacje->isChecked();
    f.flash = ui->ch_flash->isChecked();
    return f;
}

void TF_Ustawienia::ZapiszClick()
{
    const UstawieniaForm f = form();
    // Each failed check returns with the window open and nothing written. Accepting the port only
    // fills in 587; the user has to press Save again.
    const SprawdzenieUstawien check = checkSettings(f);
    switch (check.wynik) {
    case SprawdzenieUstawien::Wynik::Port:
        if (ui::messageBox(this, QStringLiteral("Brak portu"),
                           QStringLiteral("W polu Port poczty wychodzącej SMTP wpisz poprawny Nr portu (liczba "
                                          "całkowita)\r\nDomyślny port SMTP to 587 czy mam wstawić ten port?"),
                           QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            ui->port->setText(QStringLiteral("587"));
        else
            ui->port->setFocus();
        return;
    case SprawdzenieUstawien::Wynik::Mail:
        ui::messageBox(this, QStringLiteral("Wpisz adres..."), QStringLiteral("Wpisany adres e-mail jest błędny"),
                       QMessageBox::Warning);
        ui->mail->setFocus();
        return;
    case SprawdzenieUstawien::Wynik::Puste:
        // The check reports object names, so these must match the names in the form design; a name
        // without a matching line edit is passed over. The red goes when the field is next entered
        // or the window closes.
        for (const QString& name : check.puste)
            if (auto* field = findChild<QLineEdit*>(name))
                paintBase(field, Qt::red);
        ui::messageBox(this, QStringLiteral("Wypełnij pola..."),
                       QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"), QMessageBox::Warning);
        return;
    case SprawdzenieUstawien::Wynik::Dobrze:
        break;
    }

    const Ustawienia u = settingsFromForm(f, windowColour(this));
    {
        // The inner block ends the wait cursor before the message box opens. A throwing write
        // leaves the method here, so accept is not reached and the window stays open.
        ui::WaitCursor wait;
        writeSettingsRow(ctx.Polacz(), u);
        // Only a written row changes what the program runs with.
        ctx.setUstawienia(u);
        QWidget* mainWindow = parentWidget();
        // Reminders are applied to the owner window straight away, without a restart: either they
        // are shown and searched for anew, or they are switched off.
        if (u.Ust_Przypomnienia != 0) {
            showRemindersOn(mainWindow);
            registry().call(names::Szukaj_przypomnien, ctx);
        } else {
            showRemindersOff(mainWindow, 17);
        }
    }
    ui::messageBox(this, QStringLiteral("Uwaga..."),
                   QStringLiteral("Uwaga! Niektóre ustawienia wymagają ponownego uruchomienia Ardeno"),
                   QMessageBox::Information);
    accept();
}

void TF_Ustawienia::ust_pasClick()
{
    // Save and Cancel stay off while the password page is up, so its own two buttons lead back;
    // done restores them if the window is closed from there.
    ui->Zapisz->setEnabled(false);
    ui->Anuluj->setEnabled(false);
    ui->PC1->setCurrentWidget(ui->A_Pass);
}

void TF_Ustawienia::CofnijClick()
{
    ui->has1->clear();
    ui->has2->clear();
    ui->PC1->setCurrentWidget(ui->A_Ustawienia);
    ui->Zapisz->setEnabled(true);
    ui->Anuluj->setEnabled(true);
}

void TF_Ustawienia::OKClick()
{
    const QString password = ui->has1->text();
    // Trimming serves only the emptiness test: three blanks are refused, while " ab " is passed on
    // with its blanks and must be repeated exactly.
    if (password.trimmed().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Wpisz hasło..."), QStringLiteral("Hasło nie może być puste"),
                       QMessageBox::Information);
        ui->has1->setFocus();
        return;
    }
    if (password != ui->has2->text()) {
        ui::messageBox(this, QStringLiteral("Różne hasła..."),
                       QStringLiteral("Weryfikacja niepotwierdzona. Hasła różnią się od siebie"), QMessageBox::Warning);
        ui->has1->setFocus();
        return;
    }
    {
        ui::WaitCursor wait;
        writeProgramPassword(ctx, password);
    }
    // Reached only when the write did not throw; it clears both fields and returns to the settings
    // page. The password is already written, so Cancel afterwards doesn't undo it.
    CofnijClick();
}

void TF_Ustawienia::zmien_kolorClick()
{
    const QColor chosen = ui::getColor(kolor_, this);
    if (!chosen.isValid())
        return;
    kolor_ = chosen;
    QPalette p = ui->Panel_kolor->palette();
    p.setColor(QPalette::Window, kolor_);
    ui->Panel_kolor->setPalette(p);
}

void TF_Ustawienia::ch_aktualizacjeClick()
{
    if (!ui->ch_aktualizacje->isChecked())
        return;
    if (!probe_) {
        probe_ = new net::AsyncCall(this);
        connect(probe_, &net::AsyncCall::finished, this, &TF_Ustawienia::probeFinished);
    }
    if (probe_->isRunning())
        return;
    // Override cursors stack, so this one needs exactly one restore, which probeFinished does. The
    // isRunning test above and the disabled box keep a second probe from pushing another.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->ch_aktualizacje->setEnabled(false);
    ui->Zapisz->setEnabled(false);
    // The name is read here and copied into the lambda, so the call doesn't touch the window while
    // it runs. Only a name that doesn't resolve fills in the failure.
    const QString host = probeHost();
    probe_->start([host](std::atomic<bool>*) {
        net::Result r;
        if (!net::resolves(host)) {
            r.failure = net::Failure::HostNotFound;
            r.text = QStringLiteral("Brak połączenia z Internetem");
        }
        return r;
    });
}

void TF_Ustawienia::probeFinished(const net::Result& result)
{
    QApplication::restoreOverrideCursor();
    ui->ch_aktualizacje->setEnabled(true);
    // If the user went to the password page during the probe, Save must stay off; CofnijClick
    // turns it on again.
    ui->Zapisz->setEnabled(ui->PC1->currentWidget() == ui->A_Ustawienia);
    if (result.ok())
        return;
    ui::messageBox(this, QStringLiteral("Brak Internetu..."),
                   QStringLiteral("Nie możesz sprawdzać nowych aktualizacji. Nie masz połączenia z Internetem"),
                   QMessageBox::Warning);
    ui->ch_aktualizacje->setChecked(false);
}

void TF_Ustawienia::pomocClick() { shell::showHelp(QStringLiteral("Ustawienia.htm"), shell::HelpForm::Short, this); }

void TF_Ustawienia::etClick() { setPasswordShown(ui->Password->echoMode() != QLineEdit::Normal); }

void TF_Ustawienia::setPasswordShown(bool shown)
{
    // etClick reads the echo mode back as its state, so the mode and the caption must change
    // together here.
    ui->Password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    ui->et->setText(shown ? QStringLiteral("Ukryj") : QStringLiteral("Pokaż"));
}

void TF_Ustawienia::done(int result)
{
    setPasswordShown(false);
    // Left set, the group would make FormActivate start the timer again at the next showing.
    ktora_grupa.clear();
    Timer1_->stop();
    // Every field as left, the one holding the focus too: a hidden window leaves none, and the next
    // showing enters only the field then focused.
    for (QLineEdit* field : {ui->port, ui->mail, ui->user_name, ui->host, ui->Password, ui->has1, ui->has2})
        paintBase(field, windowColour(field));
    setTextColour(ui->et_has1, Qt::black);
    setTextColour(ui->et_has2, Qt::black);
    paintGroup(ui->gr_przypom, white);
    paintGroup(ui->gr_mail, white);
    QFont f = ui->ch_przypom->font();
    f.setBold(false);
    ui->ch_przypom->setFont(f);
    ui->has1->clear();
    ui->has2->clear();
    ui->Zapisz->setEnabled(true);
    ui->Anuluj->setEnabled(true);
    ui->PC1->setCurrentWidget(ui->A_Ustawienia);
    QDialog::done(result);
}

void TF_Ustawienia::keyPressEvent(QKeyEvent* event)
{
    // F1 with a modifier and every other key go to QDialog, which closes on Escape through reject.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        pomocClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_Ustawienia::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == ui->et || watched == ui->et_pass) {
            etClick();
            return true;
        }
        // No return here: the press must still reach the combo box so that its list opens.
        if (watched == ui->cmb_dni)
            stopBlinking();
        break;
    case QEvent::Enter: {
        QFont f = ui->et->font();
        // The underline on et works as a hover mark for et_pass. Entering one of the surrounding
        // widgets removes it, while entering et itself falls to the break and leaves the font as
        // it is.
        if (watched == ui->et_pass)
            f.setUnderline(true);
        else if (watched == ui->gr_mail || watched == ui->Password || watched == ui->A_Ustawienia ||
                 watched == ui->Panel_dol)
            f.setUnderline(false);
        else
            break;
        ui->et->setFont(f);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::core
