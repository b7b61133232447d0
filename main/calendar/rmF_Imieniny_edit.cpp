#include "main/calendar/rmF_Imieniny_edit.h"

#include "main/calendar/imieniny.h"
#include "main/calendar/looks.h"
#include "main/core/context.h"
#include "main/core/terminy.h"
#include "platform/base/clock.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QKeyEvent>
#include <QTimer>
#include <memory>

namespace vorn::calendar {

TF_Imieniny_edit* F_Imieniny_edit = nullptr;

void showDayTextEditor(core::MainContext& context, QWidget* owner)
{
    auto editor = std::make_unique<TF_Imieniny_edit>(context, owner);
    F_Imieniny_edit = editor.get();
    ui::runModal(editor.get());
    editor.reset();
    F_Imieniny_edit = nullptr;
}

TF_Imieniny_edit::TF_Imieniny_edit(core::MainContext& context, QWidget* parent) : QDialog(parent), ctx(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    whiteWindow(this);
    QFont bold = Label1->font();
    bold.setBold(true);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(data), static_cast<QWidget*>(edytor),
                       static_cast<QWidget*>(Zapisz)})
        w->setFont(bold);
    paint(edytor, QColor(), palette().color(QPalette::Window));
    ui::onEnterLeave(
        edytor, [this] { paint(edytor, QColor(), lightYellow); },
        [this] { paint(edytor, QColor(), palette().color(QPalette::Window)); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TF_Imieniny_edit::Timer1Timer);
    // The day the user picks loads; a browse of the calendar or a refused key loads none.
    core::onDayPicked(data, [this] { dataChange(); });
    connect(edytor, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { ZapiszClick(); }); });
    connect(Zapisz, &QPushButton::clicked, this, [this] { ui::guarded([this] { ZapiszClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);

    data->setDate(clock::today());
    id = dayKey(data->date());
}

TF_Imieniny_edit::~TF_Imieniny_edit()
{
    stopWaiting();
    if (F_Imieniny_edit == this)
        F_Imieniny_edit = nullptr;
}

void TF_Imieniny_edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TF_Imieniny_edit::startLoad()
{
    if (!loading_)
        loading_.emplace();
    Timer1->start();
}

void TF_Imieniny_edit::FormActivate() { startLoad(); }

void TF_Imieniny_edit::Timer1Timer()
{
    Timer1->stop();
    // The day whose text the edit shows from now on: a save before the load writes the text shown
    // to the day it belongs to.
    id = dayKey(data->date());
    ui::guarded([this] { edytor->setText(dayText(ctx.Polacz(), id)); });
    stopWaiting();
}

void TF_Imieniny_edit::stopWaiting()
{
    loading_.reset();
}

void TF_Imieniny_edit::dataChange() { startLoad(); }

void TF_Imieniny_edit::ZapiszClick()
{
    // Only a text its user edited is written: one left as loaded stays as stored (no text stays none).
    if (edytor->isModified()) {
        const ui::WaitCursor wait;
        saveDayText(ctx.Polacz(), id, edytor->text());
    }
    accept();
}

void TF_Imieniny_edit::keyPressEvent(QKeyEvent* event)
{
    if (!dialogKey(this, event))
        QDialog::keyPressEvent(event);
}

} // namespace vorn::calendar
