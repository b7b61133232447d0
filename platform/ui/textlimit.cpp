#include "platform/ui/textlimit.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

namespace vorn::ui {
namespace {

// How many leading characters of `text` fit both limits, never splitting a surrogate pair.
qsizetype fittingLength(const QString& text, int maxChars, int maxUtf8Bytes)
{
    qsizetype n = maxChars > 0 ? qMin<qsizetype>(text.size(), maxChars) : text.size();
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    if (maxUtf8Bytes > 0) {
        qsizetype bytes = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text.at(i).unicode();
            // A line break is stored as CR LF.
            int size = c == u'\n' ? 2 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            const bool pair = QChar::isHighSurrogate(c) && i + 1 < n;
            if (pair)
                size = 4;
            if (bytes + size > maxUtf8Bytes)
                return i;
            bytes += size;
            if (pair)
                ++i;
        }
    }
    return n;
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
        // Drop what arrived last: the characters just before the cursor (typed or pasted there),
        // or the tail when the text was set whole. Removing them runs this again, and finds it fits.
        const int dropped = int(text.size() - keep);
        const int position = editor->textCursor().position();
        const int from = position >= dropped && position <= text.size() ? position - dropped : int(keep);
        QTextCursor removal(editor->document());
        removal.setPosition(from);
        removal.setPosition(from + dropped, QTextCursor::KeepAnchor);
        removal.removeSelectedText();
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(from);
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
