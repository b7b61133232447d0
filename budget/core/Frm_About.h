#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TF_About;
}

class QLabel;

namespace vorn::budget {

// The about box; its build label is the module's one record of its own build number.
class TF_About : public QDialog
{
    Q_OBJECT

public:
    explicit TF_About(QWidget* parent = nullptr);
    ~TF_About() override;

    QLabel* et_wersja() const;
    void Button1Click();

private:
    Ui::TF_About* ui;
};

// The build from the label's 20th character on, trimmed: "476" of "Kompilacja (build): 476".
QString buildFromLabel(const QString& label);
// The running build, as the about box states it.
QString obecnaWersja();

} // namespace vorn::budget
