#include "platform/ui/textlimit.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

namespace vorn::ui {
namespace {

// The bytes one UTF-16 unit takes in a utf8mb4 column; a line break is stored as CR LF.
int unitBytes(char16_t c) { return c == u'\n' ? 2 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3; }

bool pairAt(const QString& text, qsizetype i)
{
    return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
}

// How many leading characters of `text` fit both limits, never splitting a surrogate pair.
qsizetype fittingLength(const QString& text, int maxChars, int maxUtf8Bytes)
{
    qsizetype n = maxChars > 0 ? qMin<qsizetype>(text.size(), maxChars) : text.size();
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    if (maxUtf8Bytes > 0) {
        qsizetype bytes = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const bool pair = pairAt(text, i) && i + 1 < n;
            const int size = pair ? 4 : unitBytes(text.at(i).unicode());
            if (bytes + size > maxUtf8Bytes)
                return i;
            bytes += size;
            if (pair)
                ++i;
        }
    }
    return n;
}

qsizetype storedBytes(const QString& text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pairAt(text, i)) {
            bytes += 4;
            ++i;
        } else {
            bytes += unitBytes(text.at(i).unicode());
        }
    }
    return bytes;
}

// Editors of both kinds share the document API; the cut keeps the cursor where the user typed, minus
// what was dropped.
template <typename Editor>
void install(Editor* editor, int maxChars, int maxUtf8Bytes)
{
    auto cut = [editor, maxChars, maxUtf8Bytes] {
        const QString text = editor->toPlainText();
        const qsizetype keep = fittingLength(text, maxChars, maxUtf8Bytes);
        if (keep >= text.size())
            return;
        // Drop what arrived last: whole characters just before the cursor (typed or pasted there),
        // as few as make the rest fit, or the tail when the text was set whole. Removing them runs
        // this again, and finds it fits.
        qsizetype end = qBound(qsizetype(0), qsizetype(editor->textCursor().position()), text.size());
        if (end > 0 && pairAt(text, end - 1))
            ++end;
        qsizetype units = text.size();
        qsizetype bytes = storedBytes(text);
        const auto fits = [&] {
            return (maxChars <= 0 || units <= maxChars) && (maxUtf8Bytes <= 0 || bytes <= maxUtf8Bytes);
        };
        qsizetype from = end;
        while (from > 0 && !fits()) {
            const bool pair = from >= 2 && pairAt(text, from - 2);
            const int size = pair ? 4 : unitBytes(text.at(from - 1).unicode());
            from -= pair ? 2 : 1;
            units -= pair ? 2 : 1;
            bytes -= size;
        }
        if (!fits()) {
            from = keep;
            end = text.size();
        }
        QTextCursor removal(editor->document());
        removal.setPosition(int(from));
        removal.setPosition(int(end), QTextCursor::KeepAnchor);
        removal.removeSelectedText();
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(int(from));
        editor->setTextCursor(cursor);
    };
    QObject::connect(editor, &Editor::textChanged, editor, cut);
    cut();
}

} // namespace

void limitText(QPlainTextEdit* editor, int maxChars, int maxUtf8Bytes)
{
    install(editor, maxChars, maxUtf8Bytes);
}

void limitText(QTextEdit* editor, int maxChars, int maxUtf8Bytes)
{
    install(editor, maxChars, maxUtf8Bytes);
}

} // namespace vorn::ui
