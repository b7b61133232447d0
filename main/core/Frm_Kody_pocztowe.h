#pragma once
#include "main/core/kody_pocztowe.h"
#include "platform/ui/waitcursor.h"

#include <QDialog>
#include <QList>
#include <optional>

namespace Ui {
class TF_Kody_pocztowe;
}

class QTimer;
class QTreeWidget;

namespace vorn::core {

class MainContext;

// "Baza: Kodów pocztowych": searches the local table of postal codes, adds a code, and prints or
// exports the list. A search fills the list a slice at a time, so STOP ends it at once and keeps
// the rows listed so far.
class TF_Kody_pocztowe : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Kody_pocztowe(MainContext& context, QWidget* parent = nullptr);
    ~TF_Kody_pocztowe() override;

    QTreeWidget* lista() const;

    // Handlers.
    void OKClick();
    void stopClick();
    void NowyKodClick();
    void OK2Click();
    void anulujClick();
    void DrukujEksportujClick();

Q_SIGNALS:
    // The search ended: all rows listed, STOP pressed, or an error.
    void wyszukano();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dodajPorcje();
    void koniecSzukania();

    Ui::TF_Kody_pocztowe* ui;
    MainContext& ctx;
    QTimer* porcje_ = nullptr;
    QList<KodPocztowy> doDodania_;
    qsizetype dodano_ = 0;
    bool stop_ = false;
    // The busy cursor from the search's start until its last slice: a slice may end it while a
    // message box is up.
    std::optional<ui::WaitCursor> searching_;
};

// The window over its owner, modal; gone when it closes.
void showKodyPocztowe(MainContext& context, QWidget* owner);

} // namespace vorn::core
