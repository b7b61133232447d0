#pragma once
#include "main/core/jednostka.h"
#include "platform/ui/waitcursor.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

namespace Ui {
class TF_Logowanie;
}

namespace vorn::net {
class AsyncCall;
struct Result;
}

namespace vorn::core {

class MainContext;

// The login at start: the program password of the head account, the last login recorded, the
// request to the maker when the password is forgotten, and the way out of the program.
class TF_Logowanie : public QDialog
{
    Q_OBJECT

public:
    TF_Logowanie(MainContext& context, QWidget* owner);
    ~TF_Logowanie() override;

    // How the login ends when the account whose password it asks for has no row any more.
    static constexpr int KontoUsuniete = 2;

    QString flaga = QStringLiteral("1"); // "0" would ask for the password twice; the start writes "1"
    // The password asked is that of the installation's account (HEAD_ID), not the local one: its row
    // deleted meanwhile ends the login with KontoUsuniete, whatever is typed.
    bool kontoInstalacji = false;
    // An account this installation is about to join, as the join found it. Its row's password is
    // checked and nothing is written; a forgotten password is asked for on its behalf; its row gone
    // ends the login with KontoUsuniete. A confirmed Anuluj only closes the login: the join, whose
    // window is still open under it, ends the program.
    std::optional<HeadAccount> dolaczane;
    // Ends the program once the user confirmed Anuluj (tests put their own in).
    std::function<void()> zakonczProgram;

    // Handlers.
    void FormActivate();
    void hasloChange();
    void OKClick();
    void AnulujClick();
    void Zapomnialem_haslaClick();
    void pomocClick();

    // True while the forgotten-password request is on its way.
    bool wysylanie() const;

public Q_SLOTS:
    // Only a right password or a confirmed Anuluj close the login.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mailFinished(const vorn::net::Result& result);

    Ui::TF_Logowanie* ui;
    MainContext& ctx;
    net::AsyncCall* mail_ = nullptr;
    std::optional<ui::WaitCursor> sending_; // while the mail is on its way
    QString address_;
};

// Opens the login modally over the owner (the start sequence, when a password is set).
void showLogin(MainContext& context, QWidget* owner);

} // namespace vorn::core
