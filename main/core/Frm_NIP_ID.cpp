/*
 * Lets the user type the unit identifier and makes it the active one. OKClick checks the text
 * first, then asks the network database whether the unit belongs to this account, and only then
 * writes it to the local database and to the context. Refusals go through refuse(), which keeps
 * the window open.
 */
#include "main/core/Frm_NIP_ID.h"

#include "main/core/context.h"
#include "main/core/nip_id.h"
#include "main/core/wyglad.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_NIP_ID.h"

#include <QApplication>
#include <QSignalBlocker>

namespace vorn::core {

TF_NIP_ID::TF_NIP_ID(MainContext& context, QWidget* parent) : QDialog(parent), ui(new Ui::TF_NIP_ID), ctx(context)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->OK, &QPushButton::clicked, this, &TF_NIP_ID::OKClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TF_NIP_ID::AnulujClick);
    // The field shows what it holds in capitals.
    connect(ui->NIP, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText() moves the cursor to the end, so its place is saved for typing in the
            // middle. It emits no textEdited, so this handler does not call itself.
            const int at = ui->NIP->cursorPosition();
            ui->NIP->setText(upper);
            ui->NIP->setCursorPosition(at);
        }
    });
    ui::shadeWhileFocused(ui->NIP, entryColour);
}

TF_NIP_ID::~TF_NIP_ID() { delete ui; }

QLineEdit* TF_NIP_ID::NIP() const { return ui->NIP; }

void TF_NIP_ID::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filled at the first showing only; a later one must not overwrite what the user has typed.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TF_NIP_ID::FormActivate() { ui->NIP->setText(ctx.NIP_ID()); }

void TF_NIP_ID::refuse(const QString& text)
{
    ui::messageBox(this, QStringLiteral("Błędny ID"), text, QMessageBox::Critical);
    ui->NIP->setFocus();
}

void TF_NIP_ID::OKClick()
{
    const QString digits = nipDigits(ui->NIP->text());
    if (const QString error = nipTextError(digits); !error.isEmpty()) {
        refuse(error);
        return;
    }
    ui::guarded([&] {
        // Lives outside the inner block, so that the wait cursor is gone before refuse() opens its
        // message box.
        bool owned = false;
        {
            const ui::WaitCursor wait;
            // Any valid tax number is not enough: the unit must be one of this installation's account.
            owned = unitOfAccount(ctx.Polacz_mysql(), digits, ctx.HEAD_ID);
            if (owned) {
                // Stored first: if this throws, the active identifier in the context stays as it
                // was.
                storeNipId(ctx.Polacz(), digits);
                // Only the identifier changes: the banner and the unit's name stay as they are.
                {
                    const QSignalBlocker quiet(&ctx);
                    ctx.setActiveUnit(digits, ctx.unit());
                }
                // A new identifier alone does not mean connected: both databases must be open and
                // the login passed.
                if (bothConnectionsOpen(ctx) && loginPassed(ctx))
                    ctx.czy_polaczono = true;
            }
        }
        if (owned)
            accept();
        else
            refuse(nipNotOfAccountError());
    });
}

void TF_NIP_ID::AnulujClick() { reject(); }

void showNipId(MainContext& context, QWidget* owner)
{
    TF_NIP_ID window(context, owner);
    ui::runModal(&window);
}

} // namespace vorn::core
