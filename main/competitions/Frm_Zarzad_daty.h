#pragma once
#include "ui_Frm_Zarzad_daty.h"

#include <QDate>
#include <QDialog>

class QTreeWidget;

namespace vorn::core {
class MainContext;
}

namespace vorn::competitions {

// Changes the start (and, for a closed term, the end) of one term of the board page's list.
class TF_Zarzad_daty : public QDialog, public Ui::TF_Zarzad_daty
{
    Q_OBJECT

public:
    TF_Zarzad_daty(core::MainContext& context, QTreeWidget* lista, QWidget* owner = nullptr);
    ~TF_Zarzad_daty() override;

    // Hidden edits: the row of Lista_zarzad and the term's board.
    QString item;
    QString id;

    void ZmienClick();
    void AnulujClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    core::MainContext& ctx_;
    QTreeWidget* lista_;
    // The dates as the opener gave them: a change writes only the one the user moved.
    QDate shownOd_;
    QDate shownDo_;
};

extern TF_Zarzad_daty* F_Zarzad_daty;

// The box of a term another installation deleted after the page listed it.
void showTermGone(QWidget* parent);

} // namespace vorn::competitions
