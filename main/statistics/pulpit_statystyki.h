#pragma once
#include <QString>

class QWidget;

namespace vorn::core {
class MainContext;
}

namespace vorn::statistics {

// The desktop's four figures: departures and time of work in today's month of the working year and in
// the whole working year, written into the labels of `desktop` (the main window or its desktop page).
void Laduj_Statystyke_wyjazdow(core::MainContext& context, QWidget* desktop);
// The refresh command: the figures again, and the two year headers.
void Odwiestatystyk1Click(core::MainContext& context, QWidget* desktop);

// The openers of the main window; each does nothing while unconnected and warns without a unit.
void StatystykiClick(core::MainContext& context, QWidget* owner);
void stat_godz_rokClick(core::MainContext& context, QWidget* owner);
void Image7Click(core::MainContext& context, QWidget* owner);

} // namespace vorn::statistics
