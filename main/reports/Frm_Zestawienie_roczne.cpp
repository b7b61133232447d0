/*
 * Runs the yearly summary dialog: it offers the unit's years, gathers four sets of records for the
 * chosen one and turns them into a single page. GenerujClick queries actions, members, equipment
 * and competitions in that order, with stepDone filling one progress bar after each query, and
 * then shows the page or exports it. Both exports start from the same written HTML file, which is
 * either opened directly or converted to a Word document first. showZestawienieRoczne owns the
 * window for the length of its modal run and keeps F_Zestawienie_roczne pointing at it.
 */
#include "main/reports/Frm_Zestawienie_roczne.h"

#include "main/core/context.h"
#include "main/core/polecenia.h"
#include "main/core/printout.h"
#include "main/reports/eksport_word.h"
#include "main/reports/okna.h"
#include "main/reports/raporty.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <memory>

namespace vorn::reports {

TF_Zestawienie_roczne* F_Zestawienie_roczne = nullptr;

namespace {
const QString pageName = QStringLiteral("roczne_zes.htm");
const QString docName = QStringLiteral("roczne_zes_doc.doc");
// Positions in cmb_ex; the entries of that list must stay in this order.
enum { Word = 0, WebPage = 1 };

void colourBar(QProgressBar* bar, const char* colour)
{
    bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(QLatin1String(colour)));
}
} // namespace

TF_Zestawienie_roczne::TF_Zestawienie_roczne(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // No format is selected until export is chosen; r_exportClick relies on the -1 to tell a first
    // visit from an earlier choice.
    cmb_ex->setCurrentIndex(-1);
    connect(r_druk, &QRadioButton::clicked, this, &TF_Zestawienie_roczne::r_drukClick);
    connect(r_export, &QRadioButton::clicked, this, &TF_Zestawienie_roczne::r_exportClick);
    connect(Generuj, &QPushButton::clicked, this, [this] { ui::guarded([this] { GenerujClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    // The format list keeps its room while hidden, so the fixed window holds it beside the whole
    // caption of its choice once it shows.
    QSizePolicy keepRoom = cmb_ex->sizePolicy();
    // Must be set before the size is computed below: minimumSizeHint then counts the hidden list
    // too. A hint of 400 x 200, for example, gives a window of 400 x 243.
    keepRoom.setRetainSizeWhenHidden(true);
    cmb_ex->setSizePolicy(keepRoom);
    // A fixed window, as its users know it; it grows only where its contents would otherwise be clipped.
    setFixedSize(QSize(383, 243).expandedTo(minimumSizeHint()));
}

TF_Zestawienie_roczne::~TF_Zestawienie_roczne()
{
    // Clears the global pointer only if it still refers to this window, so another instance's
    // registration survives.
    if (F_Zestawienie_roczne == this)
        F_Zestawienie_roczne = nullptr;
}

void TF_Zestawienie_roczne::FormCreate()
{
    QStringList years;
    // If the query throws, years stays empty and the list ends up with no selection (-1).
    ui::guarded([&] { years = unitYears(ctx_.Polacz_mysql(), ctx_.NIP_ID()); });
    years.removeDuplicates();
    years.sort();
    cmb->addItems(years);
    const int working = cmb->findText(ctx_.rok_roboczy());
    // Prefers the working year; when it is not among the unit's years, the first one in text order
    // is taken.
    cmb->setCurrentIndex(working >= 0 ? working : (years.isEmpty() ? -1 : 0));
}

void TF_Zestawienie_roczne::r_drukClick() { cmb_ex->hide(); }

void TF_Zestawienie_roczne::r_exportClick()
{
    cmb_ex->show();
    // A format picked earlier survives switching to print and back.
    if (cmb_ex->currentIndex() < 0)
        cmb_ex->setCurrentIndex(Word);
}

void TF_Zestawienie_roczne::stepDone(QProgressBar* bar, int next)
{
    bar->setValue(bar->maximum());
    colourBar(bar, "rgb(0,128,0)");
    // The queries block the event loop, so the finished bar would not be repainted before the next
    // one without this.
    QApplication::processEvents();
    // The last step passes 0 and leaves the label to the caller, which writes the closing text.
    if (next > 0)
        et->setText(QStringLiteral("Operacja: %1 z 4").arg(next));
}

void TF_Zestawienie_roczne::GenerujClick()
{
    const bool toWord = r_export->isChecked() && cmb_ex->currentIndex() == Word;
    const bool toWeb = r_export->isChecked() && cmb_ex->currentIndex() == WebPage;
    if (toWord) {
        ui::WaitCursor probing;
        if (!wordPresent()) {
            // The busy cursor has to go before the message box waits for the user.
            probing.release();
            ui::messageBox(this, QStringLiteral("Komunikat..."),
                           QStringLiteral("Nie możesz eksportować do MS Word, ponieważ nie masz zainstalowanej aplikacji Microsoft Word"),
                           QMessageBox::Warning);
            // Only the choice changes here; the user has to press the button again to get the web
            // page.
            cmb_ex->setCurrentIndex(WebPage);
            return;
        }
    }
    ui::WaitCursor wait;
    QProgressBar* bars[4] = {Pasek, pasek2, pasek3, pasek4};
    for (QProgressBar* bar : bars) {
        colourBar(bar, "rgb(0,0,128)");
        // Each bar has just two states: 0 while its query is pending and 1, the maximum, once
        // stepDone has run.
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->show();
    }
    et->setText(QStringLiteral("Operacja: 1 z 4"));
    Memo1->clear();
    // The previous page goes first, so a query that throws does not leave it looking like this
    // run's result.
    QFile::remove(core::printoutPath(pageName));
    QApplication::processEvents();

    const QString year = cmb->currentText();
    QSqlDatabase db = ctx_.Polacz_mysql();
    SummaryData data;
    data.actions = summaryActions(db, ctx_.NIP_ID(), year, ctx_.Lista_rodzaje_akcji());
    stepDone(Pasek, 2);
    data.members = summaryMembers(db, ctx_.NIP_ID(), year);
    stepDone(pasek2, 3);
    data.items = summaryItems(db, ctx_.NIP_ID(), year);
    stepDone(pasek3, 4);
    data.competitions = summaryCompetitions(db, ctx_.NIP_ID(), year);
    stepDone(pasek4, 0);
    for (QProgressBar* bar : bars)
        bar->hide();
    et->setText(QStringLiteral("Operacja: Zakończono"));

    const core::Printout page = summaryPage(data, ctx_.Logo_data, ctx_.unit().nazwa, year);
    Memo1->setPlainText(page.text());
    if (!toWord && !toWeb) {
        core::showPrintout(pageName, page);
        return;
    }
    const QString path = core::writePrintout(pageName, page.bytes());
    shell::openWrittenFile(toWord ? pageToWord(path, docName) : path, this);
}

void TF_Zestawienie_roczne::keyPressEvent(QKeyEvent* event)
{
    if (!dialogKey(this, event))
        QDialog::keyPressEvent(event);
}

void showZestawienieRoczne(core::MainContext& context, QWidget* owner)
{
    if (!core::unitReady(context, owner))
        return;
    ui::WaitCursor wait;
    auto window = std::make_unique<TF_Zestawienie_roczne>(context, owner);
    F_Zestawienie_roczne = window.get();
    // Released before the modal loop starts, otherwise the wait would last as long as the dialog
    // is open.
    wait.release();
    ui::runModal(window.get());
}

} // namespace vorn::reports
