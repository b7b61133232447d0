#pragma once
#include "listtools/listcopy.h"
#include "ui_Frm_Export.h"

#include <QDialog>

class QAbstractButton;
class QKeyEvent;
class QTreeWidget;

namespace vorn::listtools {

// The print and export wizard "Drukuj / Eksportuj...": the caller writes the title into `naglowek`,
// copies its list into `tmp_lista_export` and shows it modally; the results are the printout or the
// file in tmp_obj, opened.
class TF_Export : public QDialog, public Ui::TF_Export
{
    Q_OBJECT
public:
    explicit TF_Export(QWidget* owner, Program program = Program::Main);
    ~TF_Export() override;

    void r_drukujClick();
    void r_exportClick();
    void czy_kolorowac2Click();
    void czy_kolorowacClick();
    void SpeedButton1Click();
    void Dalej_exportClick();
    void r_html_exClick();
    void r_word_exClick();
    void r_excel_exClick();
    void r_xml_exClick();
    void r_txt_exClick();
    void cmb_formatChange(int index);
    void Cofnij_exportClick();
    void AnulujClick();

    // The file a format goes to, in the program folder's tmp_obj.
    static QString targetFile(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormKeyPress(QKeyEvent* event);
    void slide(QWidget* control);
    void chooseFormat(QAbstractButton* radio, QLabel* picture);
    void exportChosenFormat();
    void exportColumn();

    QString stary_OK;
    Program program_;
};

// The wizard while it is shown.
extern TF_Export* F_Export;

// The print and export command of a list (the caller has checked that the list has rows):
// shows the wizard for a copy of `list` under `title`.
void showExportWizard(QWidget* owner, const QString& title, const QTreeWidget& list,
                      Program program = Program::Main);

} // namespace vorn::listtools
