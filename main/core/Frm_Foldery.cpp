/*
 * Lets the user pick a folder from a tree of the file system and shows the choice as a path in
 * native form. The constructor builds the tree and opens it at a starting folder; a click then
 * copies the clicked path into the text field. The check button hands that text and flaga to a
 * free function, and a box appears only when the answer is not empty. Because flaga is read on
 * showing, it has to be set before the window opens.
 */
#include "main/core/Frm_Foldery.h"

#include "platform/ui/messages.h"
#include "ui_Frm_Foldery.h"

#include <QDir>
#include <QFileSystemModel>
#include <QStandardPaths>

namespace vorn::core {

TF_foldery::TF_foldery(QWidget* parent) : QDialog(parent), ui(new Ui::TF_foldery)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QString());
    ui->Katalogi->setModel(model_);
    // Column 0 holds the folder name; the model's other columns (size, type, date) are hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        ui->Katalogi->hideColumn(column);
    // The desktop of this user first, as the tree starts from it.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop folder that does not exist falls back to the home folder, so the tree has a valid
    // index to select.
    if (!QDir(start).exists())
        start = QDir::homePath();
    const QModelIndex at = model_->index(start);
    ui->Katalogi->setCurrentIndex(at);
    ui->Katalogi->scrollTo(at);
    ui->sprawdz->setToolTip(QStringLiteral("Sprawdza: Czy udostępniony katalog sieciowy istnieje\r\n") +
                            QStringLiteral("Czy jest możliwość kopiowania plików do danego katalogu") +
                            QStringLiteral("\r\n") + QStringLiteral("Czynności potrzebne w przypadku robienia zdjęć"));
    connect(ui->Katalogi, &QTreeView::clicked, this, &TF_foldery::KatalogiClick);
    connect(ui->sprawdz, &QToolButton::clicked, this, &TF_foldery::sprawdzClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TF_foldery::~TF_foldery() { delete ui; }

void TF_foldery::showEvent(QShowEvent* event)
{
    ui->sprawdz->setVisible(flaga == QLatin1String("NET"));
    QDialog::showEvent(event);
}

void TF_foldery::KatalogiClick(const QModelIndex& index)
{
    ui->katalog->setText(QDir::toNativeSeparators(model_->filePath(index)));
}

void TF_foldery::sprawdzClick()
{
    const QString text = sprawdzKatalogSieciowy(ui->katalog->text(), flaga);
    if (!text.isEmpty())
        ui::messageBox(this, QStringLiteral("Wybierz katalog..."), text, QMessageBox::Information);
}

QString sprawdzKatalogSieciowy(const QString& path, const QString& flaga)
{
    if (path.isEmpty())
        return QStringLiteral("Nie wybrano żadnego katalogu do magazynowania zdjęć");
    // Only the prefix is tested: with "NET", \\srv\foto passes and C:\foto gets the message. With
    // another flaga a path that is not empty gets no message.
    if (flaga == QLatin1String("NET") && !path.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("Wybrany objekt nie jest katalogiem sieciowym");
    return {};
}

} // namespace vorn::core
