#pragma once
#include "main/core/listview.h"

#include <QDialog>
#include <QString>

namespace Ui {
class TF_Slowniki;
}

class QAction;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::core {

class MainContext;
struct Slownik;

// Lists one of the four dictionaries and edits member kinds ("S") and action kinds ("A"). Every
// change reaches the context's kind lists, which the windows offering them follow.
class TF_Slowniki : public QDialog
{
    Q_OBJECT

public:
    TF_Slowniki(MainContext& context, QWidget* parent = nullptr);
    ~TF_Slowniki() override;

    // Parameters: the dictionary's code, and the edited row's id ("-1" for a new entry).
    QString Typ;
    QString id = QStringLiteral("-1");

    QTreeWidget* Lista() const;
    QLineEdit* Edit1() const;
    QWidget* Panel_edit() const;
    QLabel* StatusBar() const;
    QTimer* Timer1() const { return Timer1_; }

    // Handlers.
    void FormActivate();
    void Timer1Timer();
    void Zaladuj();
    void NowyClick();
    void EdytujClick();
    void UsunClick();
    void OKClick();
    void AnulujClick();
    void PomocClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Slownik* dictionary() const;
    bool editable() const;
    void setEditing(bool on);
    void showCount();
    void typeAhead(const QString& typed);
    QStringList listedTexts() const;
    // After a save: the list as the table holds it, in the order the user sorted it, the saved
    // entry current.
    void showSaved(int entryId);

    Ui::TF_Slowniki* ui;
    MainContext& ctx;
    QLabel* count_ = nullptr;
    QTimer* Timer1_ = nullptr;
    listview::SortState sort_;
    bool sortedByUser_ = false;
    // The entry's text as its edit opened: the save writes the text only when it differs.
    QString shown_;
    bool activated_ = false;
};

// The dictionaries window for a code ("S", "A", "SZ", "O"), modal over the owner.
void showSlowniki(MainContext& context, QWidget* owner, const QString& typ);

} // namespace vorn::core
