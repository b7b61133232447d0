#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TF_about;
}

class QLabel;
class QPushButton;

namespace vorn::core {

// The about box; its labels wwww and Label2 are the one place the version and the build are written.
class TF_about : public QDialog
{
    Q_OBJECT

public:
    explicit TF_about(QWidget* parent = nullptr);
    ~TF_about() override;

    QLabel* wwww() const;
    QLabel* Label2() const;

    void Button1Click();

private:
    Ui::TF_about* ui;
};

// The build label without "(Build)": " Kompilacja : 1739".
QString buildText(const QString& label2);
// Its number: 1739; 0 when the label holds none.
int buildNumber(const QString& label2);
// The update menu's caption: "Aktualizacje: Twoja Wersja 3.0 Kompilacja : 1739".
QString updatesCaption(const QString& wwww, const QString& label2);

// Opens the about box modally over the owner.
void showAbout(QWidget* owner);

} // namespace vorn::core
