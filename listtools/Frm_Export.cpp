/*
 * Leads the user through three pages: print or export, the format, and a single column to export.
 * The constructor wires the widgets and ends in FormCreate, which sets the starting state.
 * Dalej_exportClick moves on or exports, depending on whether its button reads "OK";
 * Cofnij_exportClick and Esc step back. The list in tmp_lista_export, the title in naglowek and
 * the colour check box feed a short-lived TExportuj_Liste, which writes the file and prints or
 * opens it.
 */
#include "listtools/Frm_Export.h"

#include "listtools/TAnimation_Class.h"
#include "listtools/T_Export_LV.h"
#include "platform/base/appdir.h"
#include "platform/office/office.h"
#include "platform/shell/printer.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/textcolour.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStyle>

namespace vorn::listtools {

TF_Export* F_Export = nullptr;

namespace {

// An omitted colour arrives as an invalid QColor and gives black. The font stays bold either way,
// so the underline and the colour mark the chosen option.
void emphasise(QWidget* control, bool underline, const QColor& colour = QColor())
{
    QFont font = control->font();
    font.setBold(true);
    font.setUnderline(underline);
    control->setFont(font);
    ui::setTextColour(control, colour.isValid() ? colour : QColor(Qt::black));
}

void setPicture(QLabel* label, QStyle::StandardPixmap which)
{
    label->setPixmap(label->style()->standardIcon(which).pixmap(32, 32));
}

} // namespace

TF_Export::TF_Export(QWidget* owner, Program program) : QDialog(owner), program_(program)
{
    setupUi(this);
    setObjectName(QStringLiteral("TF_Export"));
    // The starting size, unless this platform's font needs more for the texts.
    setFixedSize(QSize(480, 263).expandedTo(minimumSizeHint()));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Push buttons in a QDialog are auto-default, so Enter in another control could press one of
    // these; this turns that off.
    Drukuj_export->setAutoDefault(false);
    Dalej_export->setAutoDefault(false);
    Anuluj->setAutoDefault(false);
    Cofnij_export->setAutoDefault(false);

    setPicture(img_druk, QStyle::SP_DialogApplyButton);
    setPicture(img_zapisz, QStyle::SP_DialogSaveButton);
    setPicture(img_html, QStyle::SP_FileIcon);
    setPicture(Img_XML, QStyle::SP_FileDialogDetailedView);
    setPicture(img_txt, QStyle::SP_FileDialogListView);
    setPicture(img_word, QStyle::SP_FileDialogContentsView);
    setPicture(img_excel, QStyle::SP_FileDialogInfoView);

    connect(r_drukuj, &QRadioButton::clicked, this, &TF_Export::r_drukujClick);
    connect(r_export, &QRadioButton::clicked, this, &TF_Export::r_exportClick);
    connect(czy_kolorowac2, &QCheckBox::clicked, this, &TF_Export::czy_kolorowac2Click);
    connect(czy_kolorowac, &QCheckBox::clicked, this, &TF_Export::czy_kolorowacClick);
    // This press and the next two connections can end in an export, which throws
    // std::runtime_error when a file cannot be written. They go through ui::guarded because an
    // exception must not leave a slot into Qt's event loop.
    connect(Drukuj_export, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(Dalej_export, &QPushButton::clicked, this, [this] { ui::guarded([this] { Dalej_exportClick(); }); });
    connect(Lista_kolumn, &QListWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { Dalej_exportClick(); }); });
    connect(r_html_ex, &QRadioButton::clicked, this, &TF_Export::r_html_exClick);
    connect(r_word_ex, &QRadioButton::clicked, this, &TF_Export::r_word_exClick);
    connect(r_excel_ex, &QRadioButton::clicked, this, &TF_Export::r_excel_exClick);
    connect(r_xml_ex, &QRadioButton::clicked, this, &TF_Export::r_xml_exClick);
    connect(r_txt_ex, &QRadioButton::clicked, this, &TF_Export::r_txt_exClick);
    connect(cmb_format, &QComboBox::currentIndexChanged, this, &TF_Export::cmb_formatChange);
    connect(Cofnij_export, &QPushButton::clicked, this, &TF_Export::Cofnij_exportClick);
    connect(Anuluj, &QPushButton::clicked, this, &TF_Export::AnulujClick);

    FormCreate();
}

TF_Export::~TF_Export()
{
    if (F_Export == this)
        F_Export = nullptr;
}

QString TF_Export::targetFile(const QString& name) { return programPath(QStringLiteral("tmp_obj/") + name); }

void TF_Export::FormCreate()
{
    QDir().mkpath(programPath(QStringLiteral("tmp_obj")));
    // The answer is ready, as a rule, by the time the user reaches the format page.
    office::startProbe();
    Pc1->setCurrentIndex(0);
    r_html_exClick();
    // Budget starts with export chosen, the others with print. setChecked does not emit clicked,
    // so the texts, pictures and buttons have to be set here too. In the Budget branch the chosen
    // text stays black until a click turns it blue.
    if (program_ == Program::Budget) {
        r_export->setChecked(true);
        emphasise(r_export, true);
        emphasise(r_drukuj, false);
        img_zapisz->show();
        img_druk->hide();
        Dalej_export->show();
        Drukuj_export->hide();
    } else {
        r_drukuj->setChecked(true);
        r_drukujClick();
    }
}

void TF_Export::r_drukujClick()
{
    emphasise(r_drukuj, true, Qt::blue);
    emphasise(r_export, false);
    img_druk->show();
    img_zapisz->hide();
    Drukuj_export->show();
    Dalej_export->hide();
}

void TF_Export::r_exportClick()
{
    emphasise(r_export, true, Qt::blue);
    emphasise(r_drukuj, false);
    img_zapisz->show();
    img_druk->hide();
    Dalej_export->show();
    Drukuj_export->hide();
}

// Keeps the two check boxes equal, so the export code can read czy_kolorowac alone. setChecked
// does not emit clicked, so the two handlers cannot set each other off.
void TF_Export::czy_kolorowac2Click() { czy_kolorowac->setChecked(czy_kolorowac2->isChecked()); }
void TF_Export::czy_kolorowacClick() { czy_kolorowac2->setChecked(czy_kolorowac->isChecked()); }

void TF_Export::SpeedButton1Click()
{
    if (!shell::hasPrinter()) {
        ui::messageBox(this, QStringLiteral("Brak drukarki..."),
                       QStringLiteral("Nie można wydrukować. nie masz zainstalowanej żadnej drukarki"),
                       QMessageBox::Warning);
        return;
    }
    const QString file = targetFile(QStringLiteral("report.htm"));
    QFile::remove(file);
    TExportuj_Liste exporter(*tmp_lista_export, QStringLiteral("print"), file, QStringLiteral("HTML"),
                             naglowek->text(), QString(), czy_kolorowac->isChecked(), true, program_);
    exporter.Drukuj();
}

void TF_Export::slide(QWidget* control)
{
    // Back where its layout put it, once it has slid out.
    const QPoint home = control->pos();
    // Steps of 50 px with a pause of 20 ms: in a window 480 px wide, a control at x = 10 moves ten
    // times, to x = 510, in at least 0.2 s. Callers switch the page right after the slide, before
    // events run again, so the control is not drawn back at its old place.
    TAnimacja animation(20, width(), 50);
    animation.AddObiect(control);
    animation.Animuj();
    control->move(home);
}

// The caption of Dalej_export is the state: any text but "OK" opens the format page, and "OK"
// exports. A double-click in Lista_kolumn comes here as well.
void TF_Export::Dalej_exportClick()
{
    if (Dalej_export->text() != QLatin1String("OK")) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        const office::Support support = office::support();
        r_word_ex->setEnabled(support.word);
        r_excel_ex->setEnabled(support.excel);
        // A format without office support must not stay chosen once its radio button is disabled,
        // so HTML takes its place. The direct call updates the pictures and options, which
        // setChecked alone would leave as they were.
        if ((r_word_ex->isChecked() && !support.word) || (r_excel_ex->isChecked() && !support.excel)) {
            r_html_ex->setChecked(true);
            r_html_exClick();
        }
        slide(Grupa5);
        Pc1->setCurrentIndex(1);
        stary_OK = Dalej_export->text();
        Dalej_export->setText(QStringLiteral("OK"));
        Cofnij_export->show();
        return;
    }
    // With "OK" on the button, Esc may have stepped back to page 0: the press exports all the same.
    if (Pc1->currentIndex() == 2)
        exportColumn();
    else
        exportChosenFormat();
}

// A row number in Lista_kolumn serves as the column index, because cmb_formatChange adds one entry
// per column in order. The "HTML" argument has no effect here, as drukuj_TXT_kolumna does not
// choose by format. Without a selection nothing happens, and after an export the wizard stays open
// for another column.
void TF_Export::exportColumn()
{
    const QList<QListWidgetItem*> selected = Lista_kolumn->selectedItems();
    if (selected.isEmpty())
        return;
    const int index = Lista_kolumn->row(selected.first());
    TExportuj_Liste exporter(*tmp_lista_export, QStringLiteral("open"), targetFile(QStringLiteral("report.txt")),
                             QStringLiteral("HTML"), selected.first()->text(), QString(), czy_kolorowac->isChecked(),
                             true, program_);
    exporter.drukuj_TXT_kolumna(index);
}

// Turns the checked radio button into a file name, a format code and a title; with none checked it
// returns before touching a file. An exception from the exporter skips accept, so the failure does
// not close the wizard.
void TF_Export::exportChosenFormat()
{
    QString name;
    QString format;
    QString title = naglowek->text();
    if (r_html_ex->isChecked()) {
        name = QStringLiteral("report.htm");
        format = QStringLiteral("HTML");
    } else if (r_word_ex->isChecked()) {
        name = QStringLiteral("report.doc");
        format = QStringLiteral("DOC");
    } else if (r_excel_ex->isChecked()) {
        name = QStringLiteral("report.xls");
        format = QStringLiteral("XLS");
    } else if (r_xml_ex->isChecked()) {
        name = QStringLiteral("report.xml");
        format = QStringLiteral("XML");
        title = QStringLiteral("Sample");
    } else if (r_txt_ex->isChecked()) {
        name = QStringLiteral("report.txt");
        format = QStringLiteral("TXT");
        // Title and separator travel in one string: the title "Lista" with ";" chosen becomes
        // "Lista^;".
        title += QLatin1Char('^') + cmb_format->currentText();
    } else {
        return;
    }
    const QString file = targetFile(name);
    QFile::remove(file);
    {
        // The inner block destroys the exporter, and its progress window with it, before the
        // wizard closes.
        TExportuj_Liste exporter(*tmp_lista_export, QStringLiteral("open"), file, format, title, QString(),
                                 czy_kolorowac->isChecked(), true, program_);
        exporter.Drukuj();
    }
    accept();
}

// Colouring is offered for HTML, Word and Excel, the separator list for text, and neither for XML.
// The choice is made by comparing pointers, so a caller must pass a radio button and picture that
// stand together in the table.
void TF_Export::chooseFormat(QAbstractButton* radio, QLabel* picture)
{
    const std::pair<QAbstractButton*, QLabel*> formats[] = {
        {r_html_ex, img_html}, {r_word_ex, img_word}, {r_excel_ex, img_excel}, {r_xml_ex, Img_XML}, {r_txt_ex, img_txt}};
    for (const auto& [r, p] : formats) {
        emphasise(r, r == radio);
        p->setVisible(p == picture);
    }
    czy_kolorowac->setVisible(radio == r_html_ex || radio == r_word_ex || radio == r_excel_ex);
    et_format->setVisible(radio == r_txt_ex);
    cmb_format->setVisible(radio == r_txt_ex);
    if (radio == r_txt_ex)
        cmb_format->setCurrentIndex(0);
}

void TF_Export::r_html_exClick() { chooseFormat(r_html_ex, img_html); }
void TF_Export::r_word_exClick() { chooseFormat(r_word_ex, img_word); }
void TF_Export::r_excel_exClick() { chooseFormat(r_excel_ex, img_excel); }
void TF_Export::r_xml_exClick() { chooseFormat(r_xml_ex, Img_XML); }
void TF_Export::r_txt_exClick() { chooseFormat(r_txt_ex, img_txt); }

void TF_Export::cmb_formatChange(int index)
{
    // Only the last entry leads on: with five entries, index 4 opens the column page, while 0 to 3
    // stay selected as separators.
    if (index != cmb_format->count() - 1)
        return;
    Lista_kolumn->clear();
    const QTreeWidgetItem* header = tmp_lista_export->headerItem();
    // A missing header still gives one empty entry per column, which keeps row numbers and column
    // indexes equal.
    for (int c = 0; c < tmp_lista_export->columnCount(); ++c)
        Lista_kolumn->addItem(header ? header->text(c) : QString());
    slide(Grupa7);
    Pc1->setCurrentIndex(2);
}

void TF_Export::Cofnij_exportClick()
{
    if (!stary_OK.isEmpty())
        Dalej_export->setText(stary_OK);
    if (Pc1->currentIndex() == 2) {
        slide(Lista_kolumn);
        Pc1->setCurrentIndex(1);
        // currentIndexChanged fires only when the index changes: were the last entry left
        // selected, choosing it again would not reopen the column page.
        cmb_format->setCurrentIndex(0);
    } else if (Pc1->currentIndex() == 1) {
        slide(Grupa7);
        Pc1->setCurrentIndex(0);
        Cofnij_export->hide();
    }
}

void TF_Export::AnulujClick() { reject(); }

// Esc goes back one page at a time and closes the wizard from page 0. It switches without the
// slide and leaves the button captions alone.
void TF_Export::FormKeyPress(QKeyEvent* event)
{
    event->accept();
    switch (Pc1->currentIndex()) {
    case 2:
        Pc1->setCurrentIndex(1);
        // Back on the format page the separator list must not still offer the column choice as a separator.
        cmb_format->setCurrentIndex(0);
        break;
    case 1: Pc1->setCurrentIndex(0); break;
    default: reject();
    }
}

void TF_Export::keyPressEvent(QKeyEvent* event)
{
    // Caught before QDialog gets it, since QDialog answers Esc by rejecting the whole dialog,
    // whatever the page.
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void showExportWizard(QWidget* owner, const QString& title, const QTreeWidget& list, Program program)
{
    // Title and list go in before the dialog runs, because the exports read them from the wizard's
    // own widgets. If an exception leaves early, the destructor still clears F_Export.
    TF_Export wizard(owner, program);
    F_Export = &wizard;
    wizard.naglowek->setText(title);
    copyListView(list, *wizard.tmp_lista_export);
    ui::runModal(&wizard);
    F_Export = nullptr;
}

} // namespace vorn::listtools
