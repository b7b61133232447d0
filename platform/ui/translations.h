#pragma once

namespace vorn::ui {

// Qt's own texts (standard dialogs, the print dialog, context menus) in Polish, when the
// translations are installed; otherwise they stay as they are. Call once after the application exists.
void installPolishTranslations();

} // namespace vorn::ui
