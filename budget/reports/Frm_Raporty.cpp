/*
 * Turns the chosen group, subgroup and year into an HTML report in the tmp_obj folder, then shows
 * it or converts it to a Word document. The list handlers keep the chosen codes in Grupa and
 * PGrupa; the button handlers check the choice and start Generuj_raport, which reads those codes,
 * fills Memo1, writes plik and sets plik2. The czy_word flag decides between the printout and
 * doWorda and is up only while ms_wordClick runs.
 */
#include "budget/reports/Frm_Raporty.h"

#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/reports/raporty.h"
#include "platform/base/appdir.h"
#include "platform/office/conversion.h"
#include "platform/office/office.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <stdexcept>

namespace vorn::budget {

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

QString przedMyslnikiem(const QString& item)
{
    // Cuts at the first separator only: "12 - Remont - dach" gives "12". Text without a separator
    // comes back whole.
    return item.section(QStringLiteral(" - "), 0, 0).trimmed();
}

} // namespace

TF_Raporty::TF_Raporty(BudgetContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    cmb_grupa->addItems(ctx_.Lista_Grupy());
    // Nothing is preselected, so wyborKompletny can insist on a deliberate choice of group.
    cmb_grupa->setCurrentIndex(-1);
    ui::guarded([this] { cmb_rok->addItems(czytajLata(ctx_.Polacz(), ctx_.headId())); });
    // findText gives -1 when the year is not in the list, for instance after a failed read; the
    // user is then asked to choose one.
    cmb_rok->setCurrentIndex(cmb_rok->findText(ctx_.rok()));
    czy_word = false;

    // Connected after the lists were filled, so filling them in the constructor does not start the
    // handlers.
    connect(cmb_grupa, &QComboBox::currentIndexChanged, this, [this] { ui::guarded([this] { cmb_grupaChange(); }); });
    connect(cmb_PGrupa, &QComboBox::currentIndexChanged, this, [this] { ui::guarded([this] { cmb_PGrupaChange(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(ms_word, &QPushButton::clicked, this, [this] { ui::guarded([this] { ms_wordClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TF_Raporty::~TF_Raporty() = default;

void TF_Raporty::cmb_grupaChange()
{
    ui::WaitCursor wait;
    Grupa = przedMyslnikiem(cmb_grupa->currentText());
    PGrupa.clear();
    // Refilling the list changes its index and so runs cmb_PGrupaChange on the way. It settles on
    // item 0, which stands for all subgroups, and PGrupa ends up empty.
    cmb_PGrupa->clear();
    cmb_PGrupa->addItems(podgrupyRaportu(ctx_.Polacz(), ctx_.headId(), Grupa.toInt()));
    cmb_PGrupa->setCurrentIndex(0);
}

void TF_Raporty::cmb_PGrupaChange()
{
    // Index 0 is the item for all subgroups and -1 an emptied list; both leave the code empty,
    // which Generuj_raport takes as a report of the whole group.
    PGrupa = cmb_PGrupa->currentIndex() <= 0 ? QString() : przedMyslnikiem(cmb_PGrupa->currentText());
}

bool TF_Raporty::wyborKompletny()
{
    // Returns false so that each check below can report, open its list and leave in one statement.
    const auto ask = [this](QComboBox* list, const QString& text) {
        ui::messageBox(this, QStringLiteral("Wybierz..."), text, QMessageBox::Information);
        list->showPopup();
        return false;
    };
    if (cmb_grupa->currentIndex() < 0)
        return ask(cmb_grupa, QStringLiteral("Wybierz z listy grupę budżetową"));
    if (cmb_PGrupa->currentIndex() < 0)
        return ask(cmb_PGrupa, QStringLiteral("Wybierz z listy podgrupę budżetową"));
    if (cmb_rok->currentIndex() < 0)
        return ask(cmb_rok, QStringLiteral("Wybierz z listy rok budżetowy"));
    return true;
}

void TF_Raporty::SpeedButton1Click()
{
    if (!wyborKompletny())
        return;
    ui::WaitCursor wait;
    kursor_ = &wait;
    // Declared after the hourglass and therefore destroyed before it, so kursor_ never points to a
    // dead object, even when an exception leaves this method.
    const auto forget = qScopeGuard([this] { kursor_ = nullptr; });
    if (!Generuj_raport())
        return;
    if (czy_word)
        doWorda();
    else
        shell::showPrintout(plik);
}

void TF_Raporty::ms_wordClick()
{
    if (!wyborKompletny())
        return;
    // Only a missing suite is reported as one; any other failure shows its own text.
    if (!office::support().word) {
        czy_word = false;
        ui::messageBox(this, QStringLiteral("Brak pakietu Office"),
                       QStringLiteral("Nie można wyeksportować do Microsoft Word, ponieważ nie masz "
                                      "zainstalowanego pakietu MS Office"),
                       QMessageBox::Warning);
        return;
    }
    czy_word = true;
    // Lowers the flag on a thrown conversion error too; otherwise the next plain report would also
    // go to Word.
    const auto clear = qScopeGuard([this] { czy_word = false; });
    SpeedButton1Click();
}

// The data is read and the report built before any file is touched, so a failed read or a subgroup
// without entries leaves the earlier files, plik and plik2 as they were.
bool TF_Raporty::Generuj_raport()
{
    pasek->setValue(0);
    Memo1.clear();
    const auto done = qScopeGuard([this] { pasek->setValue(0); });
    const QString rok = cmb_rok->currentText();
    QSqlDatabase db = ctx_.Polacz();
    const int grupa = Grupa.toInt();
    if (PGrupa.isEmpty()) {
        const QList<PozycjaGrupy> pozycje = pozycjeGrupy(db, ctx_.headId(), rok, grupa);
        // At least 1, because a Qt progress bar with a range of 0 to 0 turns into a busy
        // indicator.
        pasek->setMaximum(qMax(1, int(pozycje.size())));
        pasek->setValue(int(pozycje.size()));
        Memo1 = raportGrupy(ctx_.Logo_data, ctx_.nazwa(), cmb_grupa->currentText(), pozycje);
    } else {
        const QList<WpisRaportu> wpisy = wpisyPodgrupy(db, ctx_.headId(), rok, grupa, PGrupa.toInt());
        if (wpisy.isEmpty()) {
            // The pointer is null when this public method is called outside SpeedButton1Click.
            if (kursor_)
                kursor_->release();
            ui::messageBox(this, QStringLiteral("Brak danych..."),
                           QStringLiteral("Dla Podgrupy: ") + PGrupa +
                               QStringLiteral(" nie zarejestrowano żadnych danych budżetowych"),
                           QMessageBox::Information);
            return false;
        }
        pasek->setMaximum(int(wpisy.size()));
        pasek->setValue(int(wpisy.size()));
        Memo1 = raportPodgrupy(ctx_.Logo_data, ctx_.nazwa(), cmb_grupa->currentText(), cmb_PGrupa->currentText(),
                               wpisy);
    }
    const QString folder = programPath(QStringLiteral("tmp_obj"));
    usunPoprzednieRaporty(folder, Grupa, PGrupa, rok);
    // The HTML and Word names differ in prefix as well as ending: group 3, subgroup 5 and 2024
    // give 1Raport_3_5_2024.htm and Raport_3_5_2024.doc.
    plik = zapiszRaport(folder, nazwaRaportu(QStringLiteral("1Raport_"), Grupa, PGrupa, rok, QStringLiteral(".htm")),
                        bajtyRaportu(Memo1));
    // Word's copy is a Word document and says so by its name.
    plik2 = QDir(folder).filePath(nazwaRaportu(QStringLiteral("Raport_"), Grupa, PGrupa, rok, QStringLiteral(".doc")));
    return true;
}

void TF_Raporty::doWorda()
{
    // The folder and whatever is left in it vanish when this object goes out of scope, so the
    // converted file has to reach plik2 before the method ends.
    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("Nie można utworzyć folderu tymczasowego: %1").arg(work.errorString()));
    office::Job job;
    job.input = plik;
    job.filter = QStringLiteral("doc:MS Word 97");
    job.outDir = work.path();
    const office::Result result = office::convert(job);
    if (!result.ok)
        fail(result.error);
    // Neither rename nor copy of QFile overwrites an existing file, so an older document has to go
    // first. Copying is the second try when the move fails.
    QFile::remove(plik2);
    if (!QFile::rename(result.output, plik2) && !QFile::copy(result.output, plik2))
        fail(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(plik2)));
    // The HTML goes only once the document is in place; a failure further up leaves it on disk.
    QFile::remove(plik);
    shell::openWrittenFile(plik2, this);
}

} // namespace vorn::budget
