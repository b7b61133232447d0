#pragma once
#include "main/core/jednostka.h"

#include <QDialog>
#include <QString>

namespace Ui {
class TF_Jednostka;
}

class QLabel;
class QLineEdit;

namespace vorn::core {

class MainContext;

// Registration ("0") and edit ("1") of the installation's head account.
class TF_Jednostka : public QDialog
{
    Q_OBJECT

public:
    TF_Jednostka(MainContext& context, QWidget* parent = nullptr);
    ~TF_Jednostka() override;

    QString flaga = QStringLiteral("0");
    QString id;

    // Fills the fields from the main window's account, as the menu command does before showing.
    void wypelnij();
    AccountForm form() const;

    // Handlers.
    void FormActivate();
    void kodExit();
    void NIPExit();
    void ZapiszClick();
    void AnulujClick();
    void pomocClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool edycja() const { return flaga != QLatin1String("0"); }
    QLabel* labelOf(QWidget* field) const;
    // Whether the field keeps its colour as it is entered and left (the list, a NIP only shown).
    bool keepsColour(const QWidget* field) const;
    // A field's colour and label as its user enters and leaves it; leaving the code or the NIP acts.
    void fieldEntered(QWidget* field);
    void fieldLeft(QWidget* field);
    void setLabelColour(QLabel* label, const QColor& colour);
    void mailLabelAfterLeaving();
    // The fields show the account's row; what they then hold is what an edit compares with.
    void pokaz(const HeadAccount& account);
    // Yes to joining the account found and its password given; false otherwise, having said why.
    bool confirmAttach(const HeadAccount& account);
    void showSaveFailure(const AccountSave& save);
    void showJoinedAccountGone();
    // The window closes and the program ends: the user would not work without an account.
    void zakoncz();

    Ui::TF_Jednostka* ui;
    MainContext& ctx;
    // The fields as the read filled them: an edit's save writes only what differs from them.
    AccountForm shown_;
    bool kodZmieniony = false;
    bool activated_ = false;
};

// Opens the account window over the owner: edit when the installation has an account row,
// registration otherwise (the menu command "Jednostka OSP").
void JednostkaOSP1Click(MainContext& context, QWidget* owner);

// How the password of an account this installation is about to join went.
enum class HasloZarzadcy
{
    Podane,        // given right, or the account has none
    KontoUsuniete, // the account was deleted meanwhile
    Wyjscie,       // the user leaves the program instead
};
// Asks for the password of the account the join found, as its row stands now.
HasloZarzadcy potwierdzHasloZarzadcy(MainContext& context, QWidget* owner, const HeadAccount& found);

} // namespace vorn::core
