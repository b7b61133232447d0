/*
 * Builds message boxes with Polish button texts and turns what was pressed into the caller's
 * answer. Both entry points pack their question into a Message, then pass it to the installed
 * handler or, where none is set, to a real QMessageBox. The handler and the title are state shared
 * by the whole program.
 */
#include "platform/ui/messages.h"

#include "platform/ui/waitcursor.h"

#include <QAbstractButton>
#include <QApplication>

namespace vorn::ui {
namespace {
MessageHandler& handlerSlot()
{
    // Made on first use, so a handler can be set even while other static objects are still being
    // built.
    static MessageHandler h;
    return h;
}
QString& titleSlot()
{
    static QString t = QStringLiteral("Ardeno");
    return t;
}

void polishButtons(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Yes, "Tak"}, {QMessageBox::No, "Nie"}, {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "Anuluj"}, {QMessageBox::Abort, "Przerwij"},
        {QMessageBox::Retry, "Ponów"}, {QMessageBox::Ignore, "Ignoruj"}};
    // button() gives null for a button the box does not have, so one table serves every set of
    // buttons.
    for (const auto& [button, text] : names)
        if (QAbstractButton* b = box.button(button))
            b->setText(QString::fromUtf8(text));
}

int showBox(QWidget* parent, const Message& m)
{
    QMessageBox box(m.icon, m.title, m.text, m.buttons, parent ? parent : QApplication::activeWindow());
    polishButtons(box);
    // Where No is offered, Return pressed at once declines.
    if (m.buttons & QMessageBox::No)
        box.setDefaultButton(QMessageBox::No);
    return box.exec();
}
} // namespace

void setMessageHandler(MessageHandler handler) { handlerSlot() = std::move(handler); }

int Okno_Komunikatu(const QString& title, const QString& text, int kind)
{
    Message m;
    m.box = Message::Box::Komunikat;
    m.kind = kind;
    m.title = title;
    m.text = text;
    switch (kind) {
    case 0: m.icon = QMessageBox::Information; break;
    case 1: m.icon = QMessageBox::Warning; break;
    case 2: m.icon = QMessageBox::Critical; break;
    case 4: m.icon = QMessageBox::Warning; break;
    default: m.icon = QMessageBox::Question; break;
    }
    // Kind 4 asks with Yes and No under a warning icon; kind 1 has the same icon but only OK.
    const bool question = kind >= 3 && kind <= 5;
    m.buttons = question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok;
    const BoxCursor normal;
    // Only exactly 1 confirms: a handler answering QMessageBox::Yes (16384) here gives 0.
    if (handlerSlot())
        return handlerSlot()(m) == 1 ? 1 : 0;
    const int pressed = showBox(nullptr, m);
    return (pressed == QMessageBox::Yes || pressed == QMessageBox::Ok) ? 1 : 0;
}

QMessageBox::StandardButton messageBox(QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    Message m;
    m.title = title;
    m.text = text;
    m.icon = icon;
    m.buttons = buttons;
    const BoxCursor normal;
    // Here the handler's number is taken as the button itself, so it must be a StandardButton
    // value, not 1 or 0.
    if (handlerSlot())
        return static_cast<QMessageBox::StandardButton>(handlerSlot()(m));
    return static_cast<QMessageBox::StandardButton>(showBox(parent, m));
}

QString applicationTitle() { return titleSlot(); }
void setApplicationTitle(const QString& title) { titleSlot() = title; }

} // namespace vorn::ui
