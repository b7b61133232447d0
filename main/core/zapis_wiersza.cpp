/*
 * A save gets the picked day's text, while stored text that is no date survives as long as no day
 * is picked.
 */
#include "main/core/zapis_wiersza.h"

#include "main/core/terminy.h"
#include "platform/text/dates.h"

namespace vorn::core {

QString pickedOrStoredDate(const QDateEdit* picker, const QString& stored)
{
    const QDate picked = pickerDate(picker);
    if (!picked.isValid() && !dateFromText(stored).isValid())
        return stored;
    return text::dateText(picked);
}

} // namespace vorn::core
