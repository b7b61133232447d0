#pragma once
#include <QColor>
#include <QString>

#include "main/core/wyglad.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vorn::competitions {

// The selected row of a list: the current one while it is selected, else the first selected.
QTreeWidgetItem* selectedItem(const QTreeWidget* list);
// A caption's text colour, an entry field's background: the cards' shared looks.
using core::paintBase;
using core::setTextColour;
// Notes are stored with CR LF line ends; the memos show them with "\n".
QString memoText(const QString& stored);
QString storedMemo(const QString& shown);

} // namespace vorn::competitions
