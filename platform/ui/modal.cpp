/*
 * Runs dialogs modally and gives an installed handler its chance to drive each one. The file and
 * colour choosers build their dialog on the stack, run it through runModal and read the choice
 * only after it was accepted. The handler is shared by the whole program and looked up at each
 * run.
 */
#include "platform/ui/modal.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

namespace vorn::ui {
namespace {
ModalHandler& handlerSlot()
{
    static ModalHandler h;
    return h;
}

QString runFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                      QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setObjectName(QStringLiteral("QFileDialog"));
    // Qt's own widget dialog, not the system's, so a handler finds real child widgets in it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (runModal(&dialog) != QDialog::Accepted)
        return {};
    // value(0) gives an empty string, not a failure, should the list be empty.
    return dialog.selectedFiles().value(0);
}
} // namespace

void setModalHandler(ModalHandler handler) { handlerSlot() = std::move(handler); }

int runModal(QDialog* dialog)
{
    if (handlerSlot()) {
        QPointer<QDialog> target(dialog);
        ModalHandler handler = handlerSlot();
        // Queued before exec(), which blocks until the dialog closes: the zero timer fires once
        // exec() has shown the dialog and its loop runs. The handler is copied, so setting another
        // one meanwhile does not change this run. With the dialog as context, the call is dropped
        // if the dialog is gone.
        QTimer::singleShot(0, dialog, [target, handler] {
            if (target)
                handler(target.data());
        });
    }
    return dialog->exec();
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return runFileDialog(parent, caption, dir, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

QColor getColor(const QColor& initial, QWidget* parent, const QString& title)
{
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("QColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (runModal(&dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedColor();
}

} // namespace vorn::ui
