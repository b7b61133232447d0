/*
 * Lets the user correct the dates of one term and stores the result. The opener sets id and item
 * and calls pokazDaty() before the dialog runs; a pick in the calendar then marks its day as
 * chosen. ZmienClick() sends each date as a pair of old and new value, copies the stored answer
 * into the list's row, and closes the dialog or leaves it open for another try.
 */
#include "main/competitions/Frm_Zarzad_daty.h"

#include "main/core/context.h"
#include "main/core/formats.h"
#include "main/core/terminy.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

#include <QKeyEvent>
#include <QTreeWidget>
#include <utility>

namespace vorn::competitions {

TF_Zarzad_daty* F_Zarzad_daty = nullptr;

void showTermGone(QWidget* parent)
{
    ui::messageBox(parent, QStringLiteral("Brak danych..."),
                   QStringLiteral("Wybrany okres pracy Zarządu OSP nie istnieje już w bazie.\r\nOdśwież listę"),
                   QMessageBox::Information);
}

TF_Zarzad_daty::TF_Zarzad_daty(core::MainContext& context, QTreeWidget* lista, QWidget* owner)
    : QDialog(owner), ctx_(context), lista_(lista)
{
    setupUi(this);
    F_Zarzad_daty = this;
    core::useProgramFormats(this);
    connect(Zmien, &QPushButton::clicked, this, [this] { ui::guarded([this] { ZmienClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, [this] { AnulujClick(); });
    // A day is set only by the user's pick: a browse of the calendar or a refused key sets none.
    const std::pair<QDateEdit*, Day*> days[] = {{D_od, &od_}, {d_do, &do_}};
    // The pointer is copied into the lambda under its own name, and it points at a member, so it
    // stays valid after the loop and the array are gone.
    for (const auto& [picker, day] : days)
        core::onDayPicked(picker, [day = day] { day->chosen = true; });
}

// A newer dialog may have taken the global pointer over; then it is left alone.
TF_Zarzad_daty::~TF_Zarzad_daty()
{
    if (F_Zarzad_daty == this)
        F_Zarzad_daty = nullptr;
}

void TF_Zarzad_daty::showDay(QDateEdit* picker, Day& day, const QString& stored)
{
    day = Day{core::offerStoredDay(picker, stored), false};
}

// For an open term do_ is not filled, and ZmienClick() sends no end date.
void TF_Zarzad_daty::pokazDaty(const QString& od, const QString& doDnia)
{
    showDay(D_od, od_, od);
    const bool closed = doDnia != openTerm;
    if (closed)
        showDay(d_do, do_, doDnia);
    d_do->setVisible(closed);
    et_do->setVisible(closed);
}

// An untouched date gives the same value twice, meaning no change: a stored 1 May goes out as 1
// May and 1 May. For a text that is no date both are invalid, even though the picker shows today.
DateChange TF_Zarzad_daty::change(const QDateEdit* picker, const Day& day)
{
    return DateChange{day.stored, day.chosen ? picker->date() : day.stored};
}

void TF_Zarzad_daty::ZmienClick()
{
    // Asks whether the field was hidden on purpose; isVisible() would also be false whenever the
    // dialog itself is not on screen.
    const bool closed = !d_do->isHidden();
    const ZmianaDat term = zmienDaty(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), change(D_od, od_),
                                     closed ? std::optional<DateChange>(change(d_do, do_)) : std::nullopt);
    if (term.wynik == ZmianaDat::Usunieto) {
        // Deleted meanwhile: the list keeps what it showed.
        showTermGone(this);
        reject();
        return;
    }
    // The list shows the term as stored, another installation's date included.
    if (QTreeWidgetItem* row = lista_ ? lista_->topLevelItem(item.toInt()) : nullptr) {
        // Done before the order of the dates is judged, so the row is brought up to date even when
        // the change is refused.
        row->setText(1, term.Data_od);
        row->setText(2, term.Data_do);
    }
    if (term.wynik == ZmianaDat::KoniecPrzedPoczatkiem) {
        // The date the user left as it was shows what the term holds, so the next try meets it.
        if (!od_.chosen)
            showDay(D_od, od_, term.Data_od);
        if (closed && !do_.chosen)
            showDay(d_do, do_, term.Data_do);
        ui::messageBox(
            this, QStringLiteral("Błędne daty..."),
            QStringLiteral("Data zakończenia pracy Zarządu nie może być wcześniejsza niż data rozpoczęcia"),
            QMessageBox::Warning);
        // The dialog stays open, and days already picked remain chosen.
        return;
    }
    accept();
}

void TF_Zarzad_daty::AnulujClick()
{
    reject();
}

void TF_Zarzad_daty::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        AnulujClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vorn::competitions
