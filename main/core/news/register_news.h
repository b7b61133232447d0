#pragma once

namespace vorn::core {

// The news page's entries: page 8 of PC1, the menu "Kanał RSS" and task 26, and the routines
// "odswiez_kanalyClick" (reload the feed) and "Web_about_blank" (the page's browser to about:blank,
// for the return to the desktop). Ardeno_R calls it once, before the main window is made.
void register_news();

} // namespace vorn::core
