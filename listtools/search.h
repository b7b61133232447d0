#pragma once
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::listtools {

// A phrase search ignores case by the locale's rules, Polish letters included; `needle` is the phrase
// already lower-cased.
bool containsPhrase(const QString& text, const QString& needle);

// Removes every row whose text in `column` does not contain the phrase; the others stay in their
// order, whatever was selected. progress(row) runs before each row.
void keepRowsContaining(QTreeWidget& list, int column, const QString& phrase,
                        const std::function<void(qsizetype row)>& progress = {});

} // namespace vorn::listtools
