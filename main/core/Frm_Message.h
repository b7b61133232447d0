#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TF_Message;
}

class QPlainTextEdit;

namespace vorn::core {

// The maker's message: a text file left beside the program, shown once and then deleted.
class TF_Message : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Message(QWidget* parent = nullptr);
    ~TF_Message() override;

    QPlainTextEdit* Memo1() const;
    void loadFile(const QString& path);

    void OKClick();
    // The window closes by its OK button only.
    void reject() override {}

private:
    Ui::TF_Message* ui;
};

// The message file "message.dat" of the program folder, found whatever the case of its name;
// "" when there is none.
QString plikKomunikatu();
// Its text: UTF-8, or Windows-1250 for a file that is not valid UTF-8.
QString tekstKomunikatu(const QByteArray& bytes);

// The main window's message timer: shows the message when the file is there.
void Timer_MessageTimer(QWidget* owner);

} // namespace vorn::core
