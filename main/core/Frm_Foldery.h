#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TF_foldery;
}

class QFileSystemModel;

namespace vorn::core {

// The folder picker: a tree of folders, the chosen path, and the check of a network folder.
class TF_foldery : public QDialog
{
    Q_OBJECT

public:
    explicit TF_foldery(QWidget* parent = nullptr);
    ~TF_foldery() override;

    QString flaga; // "NET": the folder must be a network share

    void KatalogiClick(const QModelIndex& index);
    void sprawdzClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::TF_foldery* ui;
    QFileSystemModel* model_ = nullptr;
};

// What the network check says of a path; "" when it has nothing to say.
QString sprawdzKatalogSieciowy(const QString& path, const QString& flaga);

} // namespace vorn::core
