#pragma once
#include "main/core/listview.h"

class QTreeWidget;

namespace vorn::core {

class MainContext;

// A list of the main window's pages: header clicks sort with the main window's shared state, and
// the rows are striped as the settings say, following their changes.
void followListRules(QTreeWidget* list, MainContext& context);
// A record window's list: its own sort state, the main window's colouring.
void followListRules(QTreeWidget* list, MainContext& context, listview::SortState& own);
// The colouring the settings ask for now.
listview::Colouring listColouring(const MainContext& context);

} // namespace vorn::core
