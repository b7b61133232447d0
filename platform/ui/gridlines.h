#pragma once
#include <QColor>
#include <QString>

class QAbstractItemView;

namespace vorn::ui {

// Which edges of each cell carry a line.
enum class GridEdges { RightBottom, All };

inline const QColor gridLineColour{0xd0, 0xd0, 0xd0};

// The style sheet of a list drawn with lines between its cells. A sheet on the items takes over their
// painting, selection included: the selected row gets the palette's highlight here, or it would show
// its highlighted (white) text on the list's white ground.
QString gridLineSheet(const QColor& colour = gridLineColour, GridEdges edges = GridEdges::RightBottom);

// Draws the grid lines on the list (replacing its style sheet).
void showGridLines(QAbstractItemView* list, const QColor& colour = gridLineColour,
                   GridEdges edges = GridEdges::RightBottom);

} // namespace vorn::ui
