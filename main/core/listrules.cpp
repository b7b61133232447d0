/*
 * Binds the sorting and striping of a list to a MainContext's settings and to the sort state it is
 * given.
 */
#include "main/core/listrules.h"

#include "main/core/context.h"

#include <QPointer>
#include <QTreeWidget>

namespace vorn::core {

listview::Colouring listColouring(const MainContext& context)
{
    return {context.listColouringOn(), context.ust().Ust_kolor_listy};
}

// The click handler keeps a reference to own, so that state must outlive the list.
void followListRules(QTreeWidget* list, MainContext& context, listview::SortState& own)
{
    listview::followSorting(list, own);
    // The colouring is asked at paint time, possibly after the context is gone; the list then
    // paints without stripes.
    QPointer<MainContext> ctx(&context);
    listview::followColouring(list, [ctx]() { return ctx ? listColouring(*ctx) : listview::Colouring{}; });
    // A repaint is enough, because each row asks for the colouring anew.
    QObject::connect(&context, &MainContext::settingsChanged, list, [list]() { list->viewport()->update(); });
}

void followListRules(QTreeWidget* list, MainContext& context) { followListRules(list, context, context.sort); }

} // namespace vorn::core
