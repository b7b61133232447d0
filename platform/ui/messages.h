#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>

namespace vorn::ui {

// What a message box asked; a test's message handler sees this instead of a window.
struct Message
{
    enum class Box { Komunikat, Standard };
    Box box = Box::Standard;
    int kind = -1; // Okno_Komunikatu kind 0..5; -1 for the standard box
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Returns the answer: for Okno_Komunikatu 1 when confirmed; for the standard box the button pressed.
using MessageHandler = std::function<int(const Message&)>;
void setMessageHandler(MessageHandler handler); // empty: real windows

// The message window: kinds 0 information, 1 warning, 2 error, 3 close question, 4 delete question,
// 5 other yes/no question. Returns 1 when the user confirmed.
int Okno_Komunikatu(const QString& title, const QString& text, int kind);

// The system's standard message box with a caption, the text, an icon and buttons.
QMessageBox::StandardButton messageBox(QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::Icon icon,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Title of the default error box ("Ardeno" in the main program).
QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace vorn::ui
