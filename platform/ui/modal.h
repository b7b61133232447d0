#pragma once
#include <QColor>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace vorn::ui {

// Every modal window of ours is shown through runModal, so a test can drive it by objectName.
// The handler runs inside the dialog's own event loop, once the dialog is shown, and must close it.
using ModalHandler = std::function<void(QDialog*)>;
void setModalHandler(ModalHandler handler); // empty: the user drives it

int runModal(QDialog* dialog);

// File and colour choices, as dialogs that pass through runModal (object names "QFileDialog",
// "QColorDialog"). An empty result or an invalid colour means the user cancelled.
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
                        const QString& filter = QString());
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
                        const QString& filter = QString());
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir = QString());
QColor getColor(const QColor& initial, QWidget* parent, const QString& title = QString());

} // namespace vorn::ui
