/*
 * Checks that a number in a message box is not split between lines when the text wraps.
 * numberBrokenInBox shows a real box to get its label's font and text width, then
 * numberBrokenInLabel lays the text out again at each width from there down, without resizing the
 * box.
 */
#include "tests/support/msgbox.h"

#include "tests/support/fit.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
#include <QtTest>

namespace vorn::test {
namespace {

// The text's lines laid out in the label's font at this width.
QStringList linesAt(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    // A QTextLayout handles one paragraph, so the text is cut at its line feeds first.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's length is read: it decides where the line
            // breaks.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

struct ShownBox
{
    explicit ShownBox(const ui::Message& m) : box(m.icon, m.title, m.text, m.buttons, QApplication::activeWindow())
    {
        box.setWindowModality(Qt::NonModal);
        box.show();
        QTest::qWaitForWindowExposed(&box);
        // Qt's own object name for the text label. The pointer stays null if no such child exists,
        // so callers test it before width().
        label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    }
    int width() const { return label->contentsRect().width() - 2 * label->margin(); }
    QMessageBox box;
    QLabel* label = nullptr;
};

} // namespace

QString numberBrokenInLabel(const QLabel* label, const QString& number, int width)
{
    // Lines may hold no-break spaces where the number has plain ones; both are compared as plain.
    const auto plain = [](QString s) { return s.replace(QChar(0x00A0), QLatin1Char(' ')); };
    const QFont font = label->font();
    // The narrowest width tried is the number's own plus one pixel: a number 60 px wide in a 200
    // px label is tested from 200 down to 61.
    const int least = QFontMetrics(font).horizontalAdvance(number) + 1;
    for (; width >= least; --width) {
        const QStringList lines = linesAt(label->text(), font, width);
        const bool whole = std::any_of(lines.begin(), lines.end(),
                                       [&](const QString& line) { return plain(line).contains(number); });
        if (!whole)
            return QStringLiteral("at %1 px: %2").arg(width).arg(lines.join(QStringLiteral(" | ")));
    }
    return QString();
}

QString numberBrokenInBox(const ui::Message& message, const QString& number, const QString& grabName)
{
    const auto plain = [](QString s) { return s.replace(QChar(0x00A0), QLatin1Char(' ')); };
    if (!plain(message.text).contains(number))
        return QStringLiteral("the text shows no ") + number + QStringLiteral(": ") + message.text;
    ShownBox shown(message);
    if (!shown.label)
        return QStringLiteral("no label in the box");
    if (!grabName.isEmpty())
        saveGrab(&shown.box, grabName);
    return numberBrokenInLabel(shown.label, number, shown.width());
}

} // namespace vorn::test
