/*
 * Shows a message file found in the program folder and deletes it when the user presses OK.
 * Timer_MessageTimer opens the window if plikKomunikatu finds the file, loadFile decodes it into
 * the memo, and OKClick removes it before closing.
 */
#include "main/core/Frm_Message.h"

#include "main/core/icons.h"
#include "platform/base/appdir.h"
#include "platform/text/cp1250.h"
#include "platform/ui/modal.h"
#include "ui_Frm_Message.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace vorn::core {

TF_Message::TF_Message(QWidget* parent) : QDialog(parent), ui(new Ui::TF_Message)
{
    ui->setupUi(this);
    // No border icons: OK is the one way out, so the file goes once the user has seen it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(584, 374);
    ui->Image1->setPixmap(icon(27).pixmap(32, 32));
    connect(ui->OK, &QPushButton::clicked, this, &TF_Message::OKClick);
}

TF_Message::~TF_Message() { delete ui; }

QPlainTextEdit* TF_Message::Memo1() const { return ui->Memo1; }

void TF_Message::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString text = tekstKomunikatu(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->Memo1->setPlainText(text);
}

void TF_Message::OKClick()
{
    const QString path = plikKomunikatu();
    if (!path.isEmpty())
        QFile::remove(path);
    accept();
}

QString plikKomunikatu()
{
    const QDir folder(programFolder());
    // The folder is listed and compared name by name because a file system may tell cases apart:
    // "MESSAGE.DAT" is found as well. Hidden files count too.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (name.compare(QLatin1String("message.dat"), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return {};
}

QString tekstKomunikatu(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of being held for a next
    // call. The conversion happens when the QString is built, so hasError() has to come after it.
    // A lone 0xB9, "ą" in Windows-1250, is invalid UTF-8 and leads to the fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return text::fromWindows1250(bytes);
}

void Timer_MessageTimer(QWidget* owner)
{
    const QString path = plikKomunikatu();
    if (path.isEmpty())
        return;
    TF_Message window(owner);
    window.loadFile(path);
    ui::runModal(&window);
}

} // namespace vorn::core
