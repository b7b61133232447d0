#pragma once
#include "ui_A_Szablony.h"

#include <QWidget>

class QAction;
class QMenu;
class QProgressBar;

namespace vorn::core {
class MainContext;
class TForm1;
} // namespace vorn::core

namespace vorn::calendar {

// The main window's page of useful documents: files in the templates folder with a description,
// opened with the desktop's program for their type.
class A_Szablony : public QWidget, public Ui::A_Szablony
{
    Q_OBJECT

public:
    explicit A_Szablony(core::MainContext& context, QWidget* parent = nullptr);
    ~A_Szablony() override;

    QMenu* menu_szablony = nullptr;
    QAction* Otworz1 = nullptr;
    QAction* Nowy1 = nullptr;
    QAction* Usun1 = nullptr;

    int count() const;

    void Zaladuj_szablony(QProgressBar* progress);
    void Odswiez_szablonClick();
    void Szblonydokumentw1Click();
    void nowy_szablonClick();
    void otworz_szablonClick();
    void Usun_szablonClick();
    void Cofnij_Pulpit1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* selectedRow() const;
    core::TForm1* mainWindow() const;
    void setStatus(int panel, const QString& text) const;
    void showPage() const;

    core::MainContext& ctx_;
};

// The templates page made by the main window, while it lives.
A_Szablony* templatesPage();

} // namespace vorn::calendar
