#pragma once
#include <QDialog>

namespace Ui {
class TF_Archiwa;
}

class QListWidget;
class QToolButton;

namespace vorn::core {

class MainContext;

// The active unit's years: switch the working year to one of them, or delete one with all its data.
class TF_Archiwa : public QDialog
{
    Q_OBJECT

public:
    TF_Archiwa(MainContext& context, QWidget* parent = nullptr);
    ~TF_Archiwa() override;

    QListWidget* lista() const;
    QToolButton* przelacz() const;
    QToolButton* Usun() const;

    void FormActivate();
    void listaClick();
    void przelaczClick();
    void UsunClick();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString selectedYear() const;

    Ui::TF_Archiwa* ui;
    MainContext& ctx;
};

// The year commands of the main window: the archive while connected with a unit active.
void Zmierok1Click(MainContext& context, QWidget* owner);

} // namespace vorn::core
