#pragma once
#include "main/competitions/zarzad.h"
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

    // Shows the term's dates as the list holds them: the start, and the end of a closed term (the
    // open term's "---" hides it). A stored text that is no date shows today, only offered: it is
    // written once the user picks a day.
    void pokazDaty(const QString& od, const QString& doDnia);

    void ZmienClick();
    void AnulujClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One date of the term: as the row held it when shown (none for a text that is no date), and
    // whether the user has set a day since. A change writes only a day the user set.
    struct Day
    {
        QDate stored;
        bool chosen = false;
    };
    void showDay(QDateEdit* picker, Day& day, const QString& stored);
    static DateChange change(const QDateEdit* picker, const Day& day);

    core::MainContext& ctx_;
    QTreeWidget* lista_;
    Day od_;
    Day do_;
};

extern TF_Zarzad_daty* F_Zarzad_daty;

// The box of a term another installation deleted after the page listed it.
void showTermGone(QWidget* parent);

} // namespace vorn::competitions
