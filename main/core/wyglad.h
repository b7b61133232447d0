#pragma once
#include "platform/ui/fieldlook.h"

#include <QColor>

class QAbstractItemView;
class QWidget;

namespace vorn::core {

// The colours and font styles the cards give their fields and labels.
inline const QColor entryColour{255, 255, 204}; // a field being typed into
using ui::paintBase;
// The colour of a caption's text while it is enabled; disabled, it looks disabled.
void setTextColour(QWidget* w, const QColor& colour);
void setFontStyle(QWidget* w, bool bold, bool underline = false);
// A letter bar of a list page: bold, the item under the mouse highlighted, a hand over its items.
void letterBar(QAbstractItemView* bar);

} // namespace vorn::core
