/*
 * Names the list's search modes and fills the precision combo to suit a mode. The item order
 * matters, since the budget list reads the choice back by index.
 */
#include "budget/core/szukanie.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace vorn::budget {

QString trybSzukaniaText(int mode)
{
    static const char* const modes[] = {"Kodu - klasyfikacji Grupy", "Kodu - klasyfikacji Podgrupy",
                                        "Opisu grupy", "Kwoty budżetowej", "Numeru ewidencyjnego"};
    // Index -1 of a combo without a choice, or an index above 4, gives a null text.
    return mode >= 0 && mode < 5 ? QString::fromUtf8(modes[mode]) : QString();
}

void ustawPrecyzje(QComboBox* cmb_opcje, QWidget* label, int mode, const QString& exactCaption)
{
    const bool shown = mode == 2 || mode == 3;
    if (label)
        label->setVisible(shown);
    if (!cmb_opcje)
        return;
    // Clearing and refilling would emit currentIndexChanged, which on the budget list moves the
    // focus to the phrase field.
    const QSignalBlocker block(cmb_opcje);
    cmb_opcje->clear();
    cmb_opcje->setVisible(shown);
    if (mode == 2) {
        cmb_opcje->addItems({QStringLiteral("Skojarz: ? Wpisana fraza ? (Znak: ? - Dowolny ciąg)"),
                             QStringLiteral("Skojarz:   Wpisana fraza ? (Znak: ? - Dowolny ciąg)"),
                             QStringLiteral("Skojarz: ? Wpisana fraza   (Znak: ? - Dowolny ciąg)"),
                             exactCaption});
        // addItems alone would leave the first item current.
        cmb_opcje->setCurrentIndex(1);
    } else if (mode == 3) {
        cmb_opcje->addItems({QStringLiteral("Kwota: ="), QStringLiteral("Kwota: <="),
                             QStringLiteral("Kwota: >="), QStringLiteral("Kwota: <"),
                             QStringLiteral("Kwota: >")});
        cmb_opcje->setCurrentIndex(0);
    }
}

} // namespace vorn::budget
