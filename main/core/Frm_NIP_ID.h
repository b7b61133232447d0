#pragma once
#include <QDialog>

namespace Ui {
class TF_NIP_ID;
}

class QLineEdit;

namespace vorn::core {

class MainContext;

// The unit identifier typed by hand: checked, kept in the local key row and made the active
// identifier. Only a unit of the installation's own account is taken.
class TF_NIP_ID : public QDialog
{
    Q_OBJECT

public:
    TF_NIP_ID(MainContext& context, QWidget* parent = nullptr);
    ~TF_NIP_ID() override;

    QLineEdit* NIP() const;

    void FormActivate();
    void OKClick();
    void AnulujClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refuse(const QString& text);

    Ui::TF_NIP_ID* ui;
    MainContext& ctx;
    bool activated_ = false;
};

void showNipId(MainContext& context, QWidget* owner);

} // namespace vorn::core
