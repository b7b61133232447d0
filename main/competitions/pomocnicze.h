#pragma once
#include <QColor>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vorn::competitions {

// The selected row of a list: the current one while it is selected, else the first selected.
QTreeWidgetItem* selectedItem(const QTreeWidget* list);
// A caption's text colour, and an entry field's background.
void setTextColour(QWidget* w, const QColor& colour);
void paintBase(QWidget* w, const QColor& colour);
// Notes are stored with CR LF line ends; the memos show them with "\n".
QString memoText(const QString& stored);
QString storedMemo(const QString& shown);

} // namespace vorn::competitions
