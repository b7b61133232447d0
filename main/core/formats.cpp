/*
 * Puts date pickers, number fields and printed values into one fixed format, so the system's
 * regional settings don't show through. The widget walk changes only the widgets that exist when
 * it runs, so a window has to be built first.
 */
#include "main/core/formats.h"

#include "platform/text/dates.h"

#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QLocale>
#include <QWidget>

namespace vorn::core {

void useProgramFormats(QWidget* root)
{
    if (!root)
        return;
    // The number fields take the decimal comma from a fixed locale, never from the system's.
    QLocale comma(QLocale::Polish, QLocale::Poland);
    comma.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto apply = [&comma](QWidget* w) {
        if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            // A picker that also shows a time keeps its own display format.
            if (date->displayedSections() & QDateTimeEdit::DateSections_Mask &&
                !(date->displayedSections() & QDateTimeEdit::TimeSections_Mask))
                date->setDisplayFormat(dateDisplayFormat);
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            spin->setLocale(comma);
    };
    // findChildren leaves out root itself.
    apply(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        apply(w);
}

QString FloatToStr(double value)
{
    // Fifteen significant digits drop binary noise: 0.1 + 0.2 gives "0,3".
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString logoData(const QDate& startDate)
{
    return QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: ") + text::dateText(startDate) +
           QStringLiteral("</font></div>");
}

} // namespace vorn::core
