#pragma once
#include <QObject>
#include <QPointer>

class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace vorn::core {
class MainContext;
}

namespace vorn::reminders {

// The reminder panel of the desktop page: its list, header, buttons and popup, found by name on the
// page it is attached to.
class Pulpit_przypomnienia : public QObject
{
    Q_OBJECT

public:
    Pulpit_przypomnienia(core::MainContext& context, QWidget* page);

    // Rebuilds the list; does nothing while the reminder function is off.
    void Szukaj_przypomnien();
    void Odwieprzypomnienia1Click();
    void przypom_szczClick();
    void close_przypomClick();
    void Menu_przypomPopup();

    bool rozwiniety() const;
    void zwin();
    void rozwin();

    QWidget* Panel_przypomnienia = nullptr;
    QLabel* Panel_przyp_nag = nullptr;
    QToolButton* close_przypom = nullptr;
    QToolButton* Powiadomienia = nullptr;
    QTreeWidget* Lista_przypom = nullptr;
    QMenu* Menu_przypom = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The off question; true when the user asked for the settings.
    bool zapytajOUstawienia();
    void podkresl(bool on);

    core::MainContext& ctx_;
    QWidget* page_;
};

// The panel of the main window's desktop, when one is attached.
Pulpit_przypomnienia* desktopReminders();

} // namespace vorn::reminders
