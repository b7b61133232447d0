#pragma once

class QPlainTextEdit;
class QTextEdit;

namespace vorn::ui {

// A TEXT column holds 65 535 bytes; a Polish letter takes two of them in utf8mb4, an emoji four.
inline constexpr int textColumnBytes = 65535;

// Stops a multi-line editor at its column's length: what is typed or pasted beyond `maxChars`
// characters (or, when `maxUtf8Bytes` is given, beyond that many UTF-8 bytes, the limit of a TEXT
// column, a line break counted as the CR LF it is stored as) is dropped as it arrives, the way a
// line edit's maxLength drops it, so the save never meets the server's "Data too long". Text the
// program sets is cut the same way.
void limitText(QPlainTextEdit* editor, int maxChars, int maxUtf8Bytes = 0);
void limitText(QTextEdit* editor, int maxChars, int maxUtf8Bytes = 0);

} // namespace vorn::ui
