/*
 * Fills the desktop's departure figures and opens the two statistics windows from it. The figures
 * go from the queries straight into labels looked up by object name, so the desktop needs no link
 * to this code beyond those names. Each opener checks the connection and the active unit first,
 * builds its window on the stack, publishes it through a global pointer for the length of the
 * modal run and then resets that pointer.
 */
#include "main/statistics/pulpit_statystyki.h"

#include "main/core/context.h"
#include "main/statistics/Frm_Akcje_animacja.h"
#include "main/statistics/Frm_Statystyki.h"
#include "main/statistics/statystyki.h"
#include "platform/base/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QLabel>

namespace vorn::statistics {
namespace {

// A null desktop or a missing label is passed over silently. The repaint is immediate because the
// caller goes on to further blocking queries before the event loop could paint.
void setLabel(QWidget* desktop, const char* name, const QString& text)
{
    if (auto* label = desktop ? desktop->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr) {
        label->setText(text);
        label->repaint();
    }
}

// The openers' two checks: nothing while unconnected, a warning without an active unit.
bool canOpen(core::MainContext& context, QWidget* owner)
{
    if (!context.czy_polaczono)
        return false;
    if (!context.hasActiveUnit()) {
        ui::messageBox(owner, QStringLiteral("Zaloguj się..."), QStringLiteral("Musisz polączyć się z którąś Jednostką OSP"),
                       QMessageBox::Warning);
        return false;
    }
    return true;
}

} // namespace

void Laduj_Statystyke_wyjazdow(core::MainContext& context, QWidget* desktop)
{
    const QString year = context.rok_roboczy();
    // Today's month is combined with the working year: in May, with 2020 as the working year,
    // these are the figures of May 2020.
    const Wyjazdy month = wyjazdy(context.Polacz_mysql(), context.NIP_ID(), year, clock::today().month());
    setLabel(desktop, "et_stat_m", month.iloscText());
    setLabel(desktop, "et_godz_m", month.czasText());
    const Wyjazdy whole = wyjazdy(context.Polacz_mysql(), context.NIP_ID(), year);
    setLabel(desktop, "et_stat_r", whole.iloscText());
    setLabel(desktop, "et_godz_r", whole.czasText());
}

void Odwiestatystyk1Click(core::MainContext& context, QWidget* desktop)
{
    ui::WaitCursor wait;
    Laduj_Statystyke_wyjazdow(context, desktop);
    setLabel(desktop, "Panel_rok_ilosc", QStringLiteral("Wyjazdy - ") + context.rok_roboczy());
    setLabel(desktop, "Panel_rok_godz", QStringLiteral("Czas pracy - ") + context.rok_roboczy());
}

// The statistics window, on its start page or (for the hours) drawing statistic 2 by itself.
void openStatistics(core::MainContext& context, QWidget* owner, bool hours)
{
    if (!canOpen(context, owner))
        return;
    ui::WaitCursor wait;
    TF_Statystyki window(context, owner);
    F_Statystyki = &window;
    if (hours) {
        window.setWindowTitle(QStringLiteral("Generowanie statystyki. Czekaj..."));
        // Both the option and the panel's look must be set before the modal run, which returns
        // only when the window has closed.
        window.opcja = QStringLiteral("3");
        window.P2->setFrameShadow(QFrame::Sunken);
        window.P2->setStyleSheet(QStringLiteral("background-color: grey; font-weight: bold; color: lime;"));
    }
    wait.release();
    ui::runModal(&window);
    // The window is destroyed on return, so the global must not outlive this point.
    F_Statystyki = nullptr;
}

void StatystykiClick(core::MainContext& context, QWidget* owner) { openStatistics(context, owner, false); }

void stat_godz_rokClick(core::MainContext& context, QWidget* owner) { openStatistics(context, owner, true); }

void Image7Click(core::MainContext& context, QWidget* owner)
{
    if (!canOpen(context, owner))
        return;
    ui::WaitCursor wait;
    TF_Akcje_Animacja window(context, owner);
    F_Akcje_Animacja = &window;
    // The owner may be a page inside the main window, so the label is searched from the top-level
    // window. The yearly text is copied from the desktop, not queried again; without the label
    // only the leading space remains.
    const QWidget* main = owner ? owner->window() : nullptr;
    const auto* yearly = main ? main->findChild<QLabel*>(QStringLiteral("et_stat_r")) : nullptr;
    window.et_gl->setText(QLatin1Char(' ') + (yearly ? yearly->text() : QString()));
    wait.release();
    ui::runModal(&window);
    F_Akcje_Animacja = nullptr;
}

} // namespace vorn::statistics
