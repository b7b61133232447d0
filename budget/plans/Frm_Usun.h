#pragma once
#include <QDialog>

namespace Ui {
class TF_Usun;
}

class QComboBox;
class QProgressBar;
class QPushButton;

namespace vorn::budget {

class BudgetContext;

// "Usuwanie danych archiwalnych": deletes everything the account keeps for one budget year.
class TF_Usun : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Usun(BudgetContext& context, QWidget* parent = nullptr);
    ~TF_Usun() override;

    QComboBox* cmb() const;
    QPushButton* usun() const;
    QPushButton* Anuluj() const;
    QProgressBar* Pasek() const;

    void cmbChange();
    void usunClick();
    void AnulujClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormKeyPress(QKeyEvent* event);

    Ui::TF_Usun* ui;
    BudgetContext& ctx;
};

// The main window's command "Usuń budżet": the dialog over the years of the main window's year list
// (of the database without one), none chosen, shown modally.
void Usun_budzet(BudgetContext& context, QWidget* owner);

} // namespace vorn::budget
