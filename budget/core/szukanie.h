#pragma once
#include <QString>

class QComboBox;
class QWidget;

namespace vorn::budget {

// The search modes of the budget list, by index.
QString trybSzukaniaText(int mode);

// The precision choice of a search mode: mode 2 (group description) gets the four wildcard items,
// the second selected; mode 3 (amount) the five comparisons, the first selected; the other modes hide
// the label and the combo. The exact item reads exactCaption. Either pointer may be null.
void ustawPrecyzje(QComboBox* cmb_opcje, QWidget* label, int mode,
                   const QString& exactCaption = QStringLiteral("Szukaj dokładnie to co wpiszę"));

} // namespace vorn::budget
