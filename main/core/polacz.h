#pragma once
#include <QWidget>

namespace Ui {
class TA_Polacz;
}

class QGroupBox;
class QLabel;
class QProgressBar;

namespace vorn::core {

// The connecting page the main window shows while the start runs: what the start is doing, and its
// two progress bars (the steps, and the rows of the current step).
class TA_Polacz : public QWidget
{
    Q_OBJECT

public:
    explicit TA_Polacz(QWidget* parent = nullptr);
    ~TA_Polacz() override;

    QLabel* Label1() const;
    QGroupBox* GroupBox1() const;
    QProgressBar* Pasek() const;
    QProgressBar* Pasek2() const;
    QLabel* et_akcja() const;
    QLabel* et_akcja2() const;

    // Label1 in green (a database opened) or red (it did not).
    void pokazStan(const QString& text, bool ok);

private:
    Ui::TA_Polacz* ui;
};

} // namespace vorn::core
