/*
 * Shows a modal window with a web page map and drives it by script calls. The constructor fills
 * the controls and loads the page; the first show starts a one-second timer, whose handler
 * maximizes the window, sends the address lines to the page and turns the traffic layer on. After
 * that the button, the style combo and the check boxes each run their own script. The address list
 * must be filled before the timer fires, which showMap does before the dialog opens.
 */
#include "main/actions/map/Frm_Mapa.h"

#include "main/actions/map/mapa.h"
#include "platform/base/installation.h"
#include "platform/ui/guarded.h"
#include "platform/ui/modal.h"
#include "platform/web/browser.h"

#include <QApplication>
#include <QShowEvent>
#include <QTimer>

namespace vorn::actions {

TF_Mapa* F_Mapa = nullptr;

TF_Mapa::TF_Mapa(QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    resize(887, 640);
    F_Mapa = this;
    cmb_style->addItems(styleNames());
    ComboBoxSkins->addItems(skinNames());
    // Entry 8 is "Chilled", the skin the page sets for itself on loading, so no script is needed
    // here. The combo's activated signal comes only from the user, so this call does not run
    // cmb_styleChange.
    cmb_style->setCurrentIndex(8);
    ComboBoxSkins->setCurrentIndex(8);
    Panel->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
    connect(Pokaz, &QPushButton::clicked, this, [this] { ui::guarded([this] { PokazClick(); }); });
    connect(cmb_style, &QComboBox::activated, this, [this] { ui::guarded([this] { cmb_styleChange(); }); });
    for (QCheckBox* box : {CheckBoxTraffic, CheckBoxBicycling, CheckBoxStreeView})
        connect(box, &QCheckBox::clicked, this, [this, box] { ui::guarded([&] { checkBoxClick(box); }); });

    const QUrl script = mapScriptUrl(Installation::current());
    WebBrowser1->showPage(mapPage(script), mapPageBase(script));
}

TF_Mapa::~TF_Mapa()
{
    // A window created later may have taken the pointer over; it must not be cleared then.
    if (F_Mapa == this)
        F_Mapa = nullptr;
}

void TF_Mapa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as after minimizing. The flag
    // keeps later shows from starting the timer again.
    if (!event->spontaneous() && !activated_) {
        activated_ = true;
        ui::guarded([this] { FormActivate(); });
    }
}

void TF_Mapa::FormActivate()
{
    Panel->show();
    Timer1->start();
}

void TF_Mapa::Timer1Timer()
{
    Timer1->stop();
    // Lets pending painting happen before the window grows, while clicks and keys wait.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    showMaximized();
    PokazClick();
    // setChecked does not emit clicked, so the handler is called directly to switch the layer and
    // embolden the label.
    if (!CheckBoxTraffic->isChecked()) {
        CheckBoxTraffic->setChecked(true);
        checkBoxClick(CheckBoxTraffic);
    }
}

void TF_Mapa::PokazClick()
{
    // Each line is sent as a script literal, so quotes in an address cannot end the argument
    // early.
    for (int i = 0; i < memoAddress->count(); ++i)
        WebBrowser1->runScript(QStringLiteral("codeAddress(") + web::scriptLiteral(addressLine(memoAddress->item(i)->text())) +
                               QLatin1Char(')'));
    Panel->hide();
}

void TF_Mapa::cmb_styleChange()
{
    // The two combos run parallel: the visible one has the Polish name, ComboBoxSkins the key the
    // page knows.
    ComboBoxSkins->setCurrentIndex(cmb_style->currentIndex());
    WebBrowser1->runScript(QStringLiteral("SetMapSkin(") + web::scriptLiteral(ComboBoxSkins->currentText()) +
                           QLatin1Char(')'));
}

void TF_Mapa::checkBoxClick(QCheckBox* box)
{
    const bool on = box->isChecked();
    box->setStyleSheet(on ? QStringLiteral("font-weight: bold;") : QString());
    const QString layer = box == CheckBoxTraffic ? QStringLiteral("Traffic")
                          : box == CheckBoxBicycling ? QStringLiteral("Bicycling")
                                                      : QStringLiteral("StreetView");
    WebBrowser1->runScript(layer + (on ? QStringLiteral("On()") : QStringLiteral("Off()")));
}

void showMap(QWidget* owner, const QStringList& lines)
{
    TF_Mapa map(owner);
    map.memoAddress->addItems(lines);
    ui::runModal(&map);
}

} // namespace vorn::actions
