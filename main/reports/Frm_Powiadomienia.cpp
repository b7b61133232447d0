/*
 * Sends one e-mail text to the recipients marked in a list, one message after another, and writes
 * a report as it goes. The list loads shortly after the window first shows. SpeedButton1Click()
 * checks the input and stores it in circular_ and queue_; Wyslij_Mail() then takes one address and
 * starts the asynchronous call, whose end reaches mailSent(), which reports and calls
 * Wyslij_Mail() again. An empty queue leads to finish(), which gives the button and the cursor
 * back. Closing the window empties the queue before it cancels the running call.
 */
#include "main/reports/Frm_Powiadomienia.h"
#include "main/core/names.h"

#include "main/core/context.h"
#include "main/core/polecenia.h"
#include "main/core/registry.h"
#include "main/core/wyglad.h"
#include "main/reports/okna.h"
#include "platform/base/installation.h"
#include "platform/net/async.h"
#include "platform/shell/viewer.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <memory>

namespace vorn::reports {

TF_Powiadomienia* F_Powiadomienia = nullptr;

TF_Powiadomienia::TF_Powiadomienia(core::MainContext& context, QWidget* owner)
    : QDialog(owner), ctx_(context), smtp_(new net::AsyncCall(this))
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Lista->header()->resizeSection(0, 20);
    Lista->header()->resizeSection(1, 200);
    Lista->header()->resizeSection(2, 150);
    ui::showGridLines(Lista);
    cmb_prio->setCurrentIndex(1);
    PopupMenu1 = new QMenu(this);
    Zaznaczwszystkich1 = PopupMenu1->addAction(QStringLiteral("Zaznacz wszystkich"));
    Odznaczwszystkich1 = PopupMenu1->addAction(QStringLiteral("Odznacz wszystkich"));
    PopupMenu1->addSeparator();
    Odwrzaznaczenie1 = PopupMenu1->addAction(QStringLiteral("Odwróć zaznaczenie"));
    Timer1 = new QTimer(this);
    // Fires once per start(): the load runs 100 ms after the window is first shown, from the event
    // loop and not from within showEvent().
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);

    connect(Timer1, &QTimer::timeout, this, &TF_Powiadomienia::Timer1Timer);
    connect(smtp_, &net::AsyncCall::finished, this, &TF_Powiadomienia::mailSent);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(szukaj_zal, &QPushButton::clicked, this, &TF_Powiadomienia::szukaj_zalClick);
    connect(pomoc, &QPushButton::clicked, this, &TF_Powiadomienia::pomocClick);
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &TF_Powiadomienia::ListaDblClick);
    // Every change of a check mark comes through here, whether by mouse, double click or menu, so
    // the bold type follows it without further calls.
    connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { markBold(item); });
    connect(Lista, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Lista->viewport()->mapToGlobal(at)); });
    connect(Zaznaczwszystkich1, &QAction::triggered, this, [this] { markAll(1); });
    connect(Odznaczwszystkich1, &QAction::triggered, this, [this] { markAll(0); });
    connect(Odwrzaznaczenie1, &QAction::triggered, this, [this] { markAll(-1); });
    ui::shadeWhileFocused(Temat, core::entryColour);
    ui::shadeWhileFocused(Zal, core::entryColour);
    ui::shadeWhileFocused(Memo_mail, palette().color(QPalette::ToolTipBase));
    // A field's caption is blue while its field is worked, as its shade shows.
    for (auto [field, label] : {std::pair<QWidget*, QLabel*>{Temat, Label_temat}, {Zal, Label_zal}, {Memo_mail, Label1}})
        ui::colourLabelWhileFocused(field, label, Qt::blue, Qt::black);
    // A fixed window, as its users know it; it grows only where its contents would otherwise be clipped.
    setFixedSize(QSize(690, 465).expandedTo(minimumSizeHint()));
}

TF_Powiadomienia::~TF_Powiadomienia()
{
    if (F_Powiadomienia == this)
        F_Powiadomienia = nullptr;
}

void TF_Powiadomienia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list loads once: coming back from a message box or the file dialog keeps the check marks.
    if (!loaded_) {
        // Set before the load has run, so a load that fails is not repeated when the window is
        // shown again.
        loaded_ = true;
        loading_.emplace();
        Timer1->start();
    }
}

void TF_Powiadomienia::Timer1Timer()
{
    // Releases what showEvent() put in loading_ however the load ends.
    const auto restore = qScopeGuard([this] { loading_.reset(); });
    ui::guarded([this] { Laduj_maile(); });
}

void TF_Powiadomienia::Laduj_maile()
{
    Lista->clear();
    Lista->setUpdatesEnabled(false);
    const auto on = qScopeGuard([this] { Lista->setUpdatesEnabled(true); });
    // Holds back the list's own signals, itemChanged among them, while the rows come in.
    const QSignalBlocker quiet(Lista);
    for (const CircularRecipient& r : circularRecipients(ctx_.Polacz_mysql(), ctx_.NIP_ID())) {
        // The item is complete, check box included, before it joins the tree. Its column 2 is
        // where SpeedButton1Click() later reads the address.
        auto* item = new QTreeWidgetItem(QStringList{QString(), r.name, r.address});
        item->setCheckState(0, Qt::Unchecked);
        Lista->addTopLevelItem(item);
    }
}

void TF_Powiadomienia::markBold(QTreeWidgetItem* item)
{
    const bool on = item->checkState(0) == Qt::Checked;
    for (int c = 0; c < 3; ++c) {
        QFont f = item->font(c);
        // setFont itself raises itemChanged and so calls markBold again. This test ends the
        // recursion, because columns already in the right weight are left alone.
        if (f.bold() != on) {
            f.setBold(on);
            item->setFont(c, f);
        }
    }
}

// A how of 1 marks all rows, 0 clears them and a negative value inverts them: with -1 a marked row
// becomes unmarked and an unmarked one marked.
void TF_Powiadomienia::markAll(int how)
{
    for (int r = 0; r < Lista->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = Lista->topLevelItem(r);
        const bool on = how < 0 ? item->checkState(0) != Qt::Checked : how == 1;
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_Powiadomienia::ListaDblClick()
{
    if (QTreeWidgetItem* item = Lista->currentItem())
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TF_Powiadomienia::SpeedButton1Click()
{
    if (sending())
        return;
    // The old report goes before the checks, so it is gone even when one of them stops the
    // sending.
    mem->clear();
    // A subject of blanks counts as empty. The body below is tested without trimming, so blanks or
    // line breaks alone pass there.
    if (Temat->text().trimmed().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Wpisz tamat..."), QStringLiteral("Pole: Temat wiadomości nie może być puste"),
                       QMessageBox::Information);
        Temat->setFocus();
        return;
    }
    if (Memo_mail->toPlainText().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Wpisz treść..."), QStringLiteral("Nic nie wpisano w treści wiadomości"),
                       QMessageBox::Information);
        Memo_mail->setFocus();
        return;
    }
    QStringList addresses;
    for (int r = 0; r < Lista->topLevelItemCount(); ++r)
        if (Lista->topLevelItem(r)->checkState(0) == Qt::Checked)
            addresses.append(Lista->topLevelItem(r)->text(2));
    if (addresses.isEmpty()) {
        ui::messageBox(this, QStringLiteral("Wybierz..."), QStringLiteral("Nie zaznaczono żadnego członka do wysłania waidomości"),
                       QMessageBox::Information);
        Lista->setFocus();
        return;
    }
    // A copy of the input as it stands now: edits made in the window while the messages go do not
    // reach those still waiting.
    circular_ = {Temat->text(), Memo_mail->toPlainText(), Zal->text(), circularPriority(cmb_prio->currentIndex())};
    queue_ = addresses;
    SpeedButton1->setEnabled(false);
    busyCursor(true);
    Wyslij_Mail();
}

// Sends the first address of the queue; its outcome comes back through mailSent.
void TF_Powiadomienia::Wyslij_Mail()
{
    // The normal end of a circular: mailSent() calls this after each message, the last one
    // included.
    if (queue_.isEmpty()) {
        finish();
        return;
    }
    // The label also serves as the store of the current address, which mailSent() reads back for
    // its report. That works because only one message is on its way at a time.
    mail_do->setText(queue_.takeFirst());
    const Circular& c = circular_;
    // The account settings are read anew for each message, unlike the text, which was fixed at the
    // start.
    const core::Ustawienia& u = ctx_.ust();
    const net::SmtpEndpoint endpoint =
        net::SmtpEndpoint::fromInstallation(Installation::current(), u.Ust_Host, u.Ust_Port_SMTP, u.Ust_User_Name, u.Ust_Password_SMTP);
    const net::Mail mail = circularMail(u.Ust_e_mail, mail_do->text(), c.subject, c.body, c.attachment, c.priority);
    const net::Options options = mailOptions;
    busy_ = true;
    // Everything is captured by value, since the call goes on after this function has returned and
    // its locals are gone. The captured options are const inside the lambda, so the stop flag is
    // set in a further copy.
    smtp_->start([endpoint, mail, options](std::atomic<bool>* stop) {
        net::Options o = options;
        o.stop = stop;
        return net::sendMail(endpoint, mail, o);
    });
}

void TF_Powiadomienia::mailSent(const net::Result& result)
{
    // Cleared first, because Wyslij_Mail() below sets it again for the next message. With three
    // addresses and the second failing, the report still covers all three before the closing line.
    busy_ = false;
    for (const QString& line : circularReport(mail_do->text(), result))
        mem->appendPlainText(line);
    // A failed message never stops the circular.
    Wyslij_Mail();
}

void TF_Powiadomienia::finish()
{
    mem->appendPlainText(QStringLiteral("KONIEC RAPORTU WYSYŁANIA"));
    SpeedButton1->setEnabled(true);
    busyCursor(false);
    // Emitted last, when the button and the cursor are already back, so a listener finds the
    // window ready for another circular.
    Q_EMIT circularFinished();
}

// Keeps one cursor object at most: a repeated call with true leaves the present one, and false
// without one does nothing.
void TF_Powiadomienia::busyCursor(bool on)
{
    // The window stays responsive while a circular goes; the cursor only tells that it is busy.
    if (!on)
        sendingCursor_.reset();
    else if (!sendingCursor_)
        sendingCursor_.emplace(Qt::BusyCursor);
}

// QDialog leads reject(), accept() and the close button through here, so one override covers each
// of these ways out.
void TF_Powiadomienia::done(int result)
{
    // Closing ends the message on its way and sends no more.
    queue_.clear();
    // Comes after the queue is emptied: should the cancelled call still report back, mailSent()
    // finds no further address to send to.
    smtp_->cancel();
    QDialog::done(result);
}

void TF_Powiadomienia::szukaj_zalClick()
{
    // Cancelling the dialog takes a chosen attachment away.
    Zal->setText(ui::getOpenFileName(this, QStringLiteral("Załącznik"), QString(), QStringLiteral("Wszystkie pliki (*)")));
}

void TF_Powiadomienia::pomocClick() { shell::showHelp(QStringLiteral("Mail.htm"), shell::HelpForm::Short, this); }

void TF_Powiadomienia::keyPressEvent(QKeyEvent* event)
{
    // The shared handler sees the key first, and only one it does not take goes on to QDialog.
    if (!dialogKey(this, event, [this] { pomocClick(); }))
        QDialog::keyPressEvent(event);
}

// Opens the window only for a ready unit with a stored SMTP password. Without the password it
// offers the mail settings and returns in either case, so the user has to call the function again
// afterwards.
void showPowiadomienia(core::MainContext& context, QWidget* owner)
{
    if (!core::unitReady(context, owner))
        return;
    if (context.ust().Ust_Password_SMTP.isEmpty()) {
        const auto answer = ui::messageBox(owner, QStringLiteral("Ustawienia poczty..."),
                                           QStringLiteral("Aby powiadomienia e-mail były aktywne najpierw musisz zapisać dane poczty "
                                                          "SMTP (poczta wychodząca)\r\nCzy uruchomić okno ustawień poczty?"),
                                           QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            core::registry().open(core::names::Ustawienia_poczta, context, owner);
        return;
    }
    auto window = std::make_unique<TF_Powiadomienia>(context, owner);
    // No reset is needed after the modal run: the destructor clears the pointer when window goes
    // out of scope.
    F_Powiadomienia = window.get();
    ui::runModal(window.get());
}

} // namespace vorn::reports
