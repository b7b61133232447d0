#include "main/competitions/Frm_Zarzad_daty.h"

#include "main/competitions/zarzad.h"
#include "main/core/context.h"
#include "main/core/formats.h"
#include "platform/text/dates.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QTreeWidget>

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
}

TF_Zarzad_daty::~TF_Zarzad_daty()
{
    if (F_Zarzad_daty == this)
        F_Zarzad_daty = nullptr;
}

void TF_Zarzad_daty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        shownOd_ = D_od->date();
        shownDo_ = d_do->date();
    }
}

void TF_Zarzad_daty::ZmienClick()
{
    const bool closed = !d_do->isHidden();
    const ZmianaDat term =
        zmienDaty(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), {shownOd_, D_od->date()},
                  closed ? std::optional<DateChange>(DateChange{shownDo_, d_do->date()}) : std::nullopt);
    if (term.wynik == ZmianaDat::Usunieto) {
        // Deleted meanwhile: the list keeps what it showed.
        showTermGone(this);
        reject();
        return;
    }
    // The list shows the term as stored, another installation's date included.
    if (QTreeWidgetItem* row = lista_ ? lista_->topLevelItem(item.toInt()) : nullptr) {
        row->setText(1, term.Data_od);
        row->setText(2, term.Data_do);
    }
    if (term.wynik == ZmianaDat::KoniecPrzedPoczatkiem) {
        // The date the user left as it was shows what the term holds, so the next try meets it.
        const std::pair<QDateEdit*, QDate*> pickers[] = {{D_od, &shownOd_}, {d_do, &shownDo_}};
        const QString stored[] = {term.Data_od, term.Data_do};
        for (int i = 0; i < (closed ? 2 : 1); ++i) {
            const QDate day = text::parseDate(stored[i]);
            if (day.isValid() && pickers[i].first->date() == *pickers[i].second) {
                pickers[i].first->setDate(day);
                *pickers[i].second = day;
            }
        }
        ui::messageBox(
            this, QStringLiteral("Błędne daty..."),
            QStringLiteral("Data zakończenia pracy Zarządu nie może być wcześniejsza niż data rozpoczęcia"),
            QMessageBox::Warning);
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
