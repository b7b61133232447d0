/*
 * Lets the user edit the application's settings and hands them to the main window. The constructor
 * fills the controls from the context's chosen values, and ZapiszClick gathers them into a fresh
 * UstawieniaBudzetu, has the form write and apply it, then closes the dialog. A newly picked
 * document folder must exist and pass Plik_zapisany before anything is saved; plik_zalazony marks
 * the stored folder, which skips both tests. FormActivate keeps the two folder buttons in step
 * with the text field.
 */
#include "budget/core/Frm_Ustawienia.h"

#include "budget/core/context.h"
#include "budget/core/Unit1.h"
#include "budget/core/ustawienia.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Ustawienia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace vorn::budget {

bool Plik_zapisany(const QString& folder)
{
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("VORNB_test_XXXXXX.txt")));
    if (!file.open())
        return false;
    // Writes are buffered, so a full disk may show up only at flush; the three bytes count as
    // written when both calls succeed.
    const bool written = file.write("1\r\n") == 3 && file.flush();
    file.close();
    return written; // the test file goes with the object
}

QString folderBrowserRoot(bool network)
{
    if (network) {
        static const QStringList networkTypes{QStringLiteral("nfs"),   QStringLiteral("nfs4"),
                                              QStringLiteral("cifs"),  QStringLiteral("smb3"),
                                              QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
                                              QStringLiteral("davfs"), QStringLiteral("fuse.davfs2")};
        QFile mounts(QStringLiteral("/proc/mounts"));
        if (mounts.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : mounts.readAll().split('\n')) {
                // A line reads device, mount point, type and more, split by blanks, so field 2 is
                // tested and field 1 returned. The size test skips the empty piece after the last
                // line break. A blank inside a path is written there as \040: /mnt/moje\040pliki
                // becomes "/mnt/moje pliki".
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() > 2 && networkTypes.contains(QString::fromLatin1(fields.at(2))))
                    return QString::fromUtf8(fields.at(1))
                        .replace(QStringLiteral("\\040"), QStringLiteral(" "));
            }
        }
    }
    return QStringLiteral("/");
}

TF_Ustawienia::TF_Ustawienia(TForm1& form, QWidget* owner)
    : QDialog(owner ? owner : &form), ui(new Ui::TF_Ustawienia), form_(form)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const UstawieniaBudzetu& wybrane = form_.context().wybrane();
    if (!wybrane.sciezka_skan.trimmed().isEmpty()) {
        ui->Skan->setText(wybrane.sciezka_skan);
        plik_zalazony = true;
    }
    const std::pair<QCheckBox*, int> boxes[] = {
        {ui->ch_przekrocz, UstPrzekroczenie}, {ui->ch_grupuj, UstGrupowanie},
        {ui->ch_auto_numer, UstAutoNumer},    {ui->ch_ribbon, UstWstega},
        {ui->ch_treeview, UstDrzewo},         {ui->ch_update, UstAktualizacje}};
    for (const auto& [box, index] : boxes) {
        // A ticked option reads bold.
        connect(box, &QCheckBox::toggled, box, [box = box](bool on) {
            QFont f = box->font();
            f.setBold(on);
            box->setFont(f);
        });
        // The connection is made first so that ticking the box here already turns its caption
        // bold.
        box->setChecked(wybrane.Ust.at(index) == 1);
    }
    ui->cmb->setCurrentIndex(wybrane.Ust.at(UstSzukaj));
    connect(ui->wstaw_skan, &QPushButton::clicked, this, &TF_Ustawienia::wstaw_skanClick);
    connect(ui->usun_sciezka, &QPushButton::clicked, this, &TF_Ustawienia::usun_sciezkaClick);
    connect(ui->Zapisz, &QPushButton::clicked, this, &TF_Ustawienia::ZapiszClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TF_Ustawienia::~TF_Ustawienia()
{
    delete ui;
}

void TF_Ustawienia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TF_Ustawienia::FormActivate()
{
    const bool folder = !ui->Skan->text().trimmed().isEmpty();
    // Just one of the two buttons is enabled: a folder has to be removed before another can be
    // chosen.
    ui->wstaw_skan->setEnabled(!folder);
    ui->usun_sciezka->setEnabled(folder);
}

void TF_Ustawienia::wstaw_skanClick()
{
    const QString chosen = ui::getExistingDirectory(&form_, QStringLiteral("Wybierz katalog"),
                                                    folderBrowserRoot(ui->ch_siec->isChecked()));
    if (chosen.isEmpty())
        return;
    ui->Skan->setText(QDir::toNativeSeparators(chosen));
    // A newly chosen folder has not been tested yet, so ZapiszClick must check it.
    plik_zalazony = false;
    FormActivate();
}

void TF_Ustawienia::usun_sciezkaClick()
{
    if (ui->Skan->text().trimmed().isEmpty())
        return;
    if (ui::messageBox(
            this, QStringLiteral("Usunięcie..."),
            QStringLiteral("Czy na pewno chcesz usunąć ścieżkę magazynowania dokumantów elektronicznych?"),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    plik_zalazony = false;
    ui->Skan->clear();
    // The main window's copy forgets the folder at once; the file follows on "Zapisz".
    form_.context().setSciezkaSkan(QString());
    FormActivate();
}

void TF_Ustawienia::ZapiszClick()
{
    ui::WaitCursor wait;
    // Every value is set below, from the dialog.
    UstawieniaBudzetu u;
    const QString folder = ui->Skan->text().trimmed();
    if (!folder.isEmpty()) {
        // The stored folder, left as it was, blocks no other setting (a network drive not mounted now).
        if (!plik_zalazony && !QFileInfo(folder).isDir()) {
            // The wait cursor is given back before the message, or it would stay over the box the
            // user has to answer.
            wait.release();
            ui::messageBox(this, QStringLiteral("Błędny katalog..."),
                           QStringLiteral("Wskazany katalog sieciowy nie istnieje"), QMessageBox::Warning);
            ui->Skan->setFocus();
            return;
        }
        // The folder is known to exist here, so a failure means that the test file could not be
        // made or written. The dialog stays open with nothing saved.
        if (!plik_zalazony && !Plik_zapisany(folder)) {
            wait.release();
            ui::messageBox(
                this, QStringLiteral("Błąd testu"),
                QStringLiteral("Test próby zapisu do katalogu sieciowego zakończyły sie niepowodzeniem"),
                QMessageBox::Critical);
            return;
        }
        u.Ust[UstSkan] = 1;
        u.sciezka_skan = ui->Skan->text();
    } else {
        u.Ust[UstSkan] = 0;
        u.sciezka_skan.clear();
    }
    u.Ust[UstPrzekroczenie] = ui->ch_przekrocz->isChecked() ? 1 : 0;
    u.Ust[UstGrupowanie] = ui->ch_grupuj->isChecked() ? 1 : 0;
    // The combo's index is stored as it is, unlike the 0 or 1 of the check boxes, and the
    // constructor selects the same index again.
    u.Ust[UstSzukaj] = ui->cmb->currentIndex();
    u.Ust[UstWstega] = ui->ch_ribbon->isChecked() ? 1 : 0;
    u.Ust[UstDrzewo] = ui->ch_treeview->isChecked() ? 1 : 0;
    u.Ust[UstAktualizacje] = ui->ch_update->isChecked() ? 1 : 0;
    u.Ust[UstAutoNumer] = ui->ch_auto_numer->isChecked() ? 1 : 0;
    // The context must hold the new values first: Zapisz_Ustawienia and zastosujUstawienia both
    // take them from there, not from the dialog. A failed write is reported by the form, yet the
    // dialog still applies the values and closes.
    form_.context().setUstawienia(u);
    // The writer expands the tree; the window then takes every saved value as the start's read
    // does (the settings file is read at the first activation only).
    form_.Zapisz_Ustawienia();
    form_.zastosujUstawienia();
    wait.release();
    accept();
}

} // namespace vorn::budget
