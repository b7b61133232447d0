/*
 * Exports a list by taking a snapshot in the constructor, turning it into bytes with a writer
 * function, saving them and handing the file to the shell. Drukuj picks the path by format;
 * drukuj_TXT_kolumna is a separate entry for one column. The writers call back into pump, which
 * moves the progress bar and passes on a cancel through zatrzymaj. Opened DOC files and XLS files
 * also go through a temporary directory and office::convert. Errors leave as exceptions from fail.
 * zatrzymaj is not reset and the window is closed at the end, so an object serves one export.
 */
#include "listtools/T_Export_LV.h"

#include "listtools/writers.h"
#include "platform/base/appdir.h"
#include "platform/office/conversion.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace vorn::listtools {
namespace {

[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

} // namespace

TExportuj_Liste::TExportuj_Liste(const QTreeWidget& Lista, const QString& parametr, const QString& plik,
                                 const QString& format, const QString& naglowek, const QString& kolor_listy,
                                 bool czy_kolorowac, bool ignoruj_atrybty, Program program)
    : nazwa_pliku(plik), param(parametr), kolor_wiersza(kolor_listy), naglowek_(naglowek), format_(format),
      ignoruj_atrybuty_(ignoruj_atrybty), czy_kolorowac_(czy_kolorowac), program_(program)
{
    f = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    f->setObjectName(QStringLiteral("TExportuj_Liste"));
    f->setWindowTitle(QStringLiteral("Eksport danych..."));
    f->setBackgroundRole(QPalette::Button);
    f->setAutoFillBackground(true);
    // Modal while it lives, so its cancel button takes clicks above a modal wizard and nothing behind
    // it starts a second export.
    f->setWindowModality(Qt::ApplicationModal);

    et = new QLabel(QStringLiteral("Eksport danych. Proszę Czekać..."), f.get());
    et->setObjectName(QStringLiteral("et"));
    et->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = et->font();
    font.setPointSize(10);
    et->setFont(font);

    pasek = new QProgressBar(f.get());
    pasek->setObjectName(QStringLiteral("pasek"));
    pasek->setFixedHeight(16);
    pasek->setTextVisible(false);

    przycisk = new QPushButton(QStringLiteral("&Anuluj"), f.get());
    przycisk->setObjectName(QStringLiteral("Anuluj"));
    przycisk->setMinimumSize(75, 25);
    // Off until a path that can be stopped turns it on. The XML and text paths leave it off, so
    // they run to the end although they call pump too.
    przycisk->setEnabled(false);
    connect(przycisk, &QPushButton::clicked, this, &TExportuj_Liste::Przycisk_Klik);

    // Laid out, so the caption keeps its room in this platform's font; the window keeps its size
    // where that fits.
    auto* layout = new QVBoxLayout(f.get());
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(et);
    layout->addWidget(pasek);
    layout->addWidget(przycisk, 0, Qt::AlignHCenter);
    layout->addStretch();
    f->setFixedSize(QSize(380, 120).expandedTo(f->minimumSizeHint()));

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        f->move(screen->availableGeometry().center() - QPoint(190, 60));
    f->show();

    // Lets the window appear before the snapshot, which holds up the event loop while it is taken.
    // From then on the export reads l and not the caller's list.
    QCoreApplication::processEvents();
    l = snapshot(Lista);
    // At least 1, since a range of 0 to 0 would show an empty list as a busy indicator.
    pasek->setRange(0, int(qMax<qsizetype>(1, l.rows.size())));
}

// Defined here, where QWidget is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TExportuj_Liste::~TExportuj_Liste() = default;

void TExportuj_Liste::Przycisk_Klik() { zatrzymaj = true; }

// Returns false to make the writer stop. Events are handled at rows 0, 50, 100 and so on, with row
// 50 setting the bar to 51, so a click takes effect at most 50 rows later.
bool TExportuj_Liste::pump(qsizetype row)
{
    if (row % kPumpEvery == 0) {
        pasek->setValue(int(row + 1));
        QCoreApplication::processEvents();
    }
    return !zatrzymaj;
}

void TExportuj_Liste::Drukuj()
{
    // Closes the window on every way out, a cancel or an exception included. An unknown format
    // writes nothing and just closes it.
    const auto closeWindow = qScopeGuard([this] { f->close(); });
    if (format_ == QLatin1String("DOC") || format_ == QLatin1String("HTML"))
        drukuj_HTML();
    else if (format_ == QLatin1String("XLS"))
        drukuj_XLS();
    else if (format_ == QLatin1String("XML"))
        drukuj_XML();
    else if (format_ == QLatin1String("TXT"))
        drukuj_TXT();
}

// The old file goes first, so that a cancelled export does not leave an earlier report in place of
// the new one.
void TExportuj_Liste::prepareTarget() const
{
    QDir().mkpath(programPath(QStringLiteral("tmp_obj")));
    QFile::remove(nazwa_pliku);
}

// QSaveFile writes to a temporary file and moves it into place in commit, so a failed or short
// write leaves no half-written report under the target's name.
void TExportuj_Liste::save(const QByteArray& bytes) const
{
    QFile::remove(nazwa_pliku);
    QSaveFile file(nazwa_pliku);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("Nie można zapisać pliku %1: %2").arg(QDir::toNativeSeparators(nazwa_pliku), file.errorString()));
}

void TExportuj_Liste::printOrOpen() const
{
    if (param == QLatin1String("print"))
        shell::printWrittenFile(nazwa_pliku);
    else
        shell::openWrittenFile(nazwa_pliku);
}

void TExportuj_Liste::showConverting(bool cancellable)
{
    pasek->setRange(0, 0); // soffice tells no progress: the bar runs while it works
    przycisk->setEnabled(cancellable);
    QCoreApplication::processEvents();
}

void TExportuj_Liste::drukuj_HTML()
{
    przycisk->setEnabled(true);
    prepareTarget();
    const Output out = htmlPage(l, naglowek_, czy_kolorowac_, [this](qsizetype r) { return pump(r); });
    pasek->setValue(0);
    if (out.cancelled)
        return;
    save(out.bytes);
    // For DOC the target still holds the HTML page at this point. Printing sends that page as it
    // is; only opening needs the conversion in toWord.
    if (param == QLatin1String("print") || format_ != QLatin1String("DOC"))
        printOrOpen();
    else
        toWord();
}

// Word opened the written page and saved it as a Word document "export_<target>" beside it; here
// LibreOffice converts the page, and the page itself goes, as Word's path deleted it.
void TExportuj_Liste::toWord()
{
    const QFileInfo target(nazwa_pliku);
    const QString docName = target.absoluteDir().filePath(QStringLiteral("export_") + target.fileName());
    // QFile::rename and QFile::copy refuse to overwrite a file, so an earlier result has to go
    // before the new one is put in place.
    QFile::remove(docName);

    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("Nie można utworzyć folderu tymczasowego: %1").arg(work.errorString()));
    office::Job job;
    // For the target report.doc the result is export_report.doc, and the converter gets a copy
    // named export_report.htm, whose ending matches its HTML content as .doc would not.
    job.input = work.filePath(QFileInfo(docName).completeBaseName() + QStringLiteral(".htm"));
    job.filter = QStringLiteral("doc:MS Word 97");
    job.outDir = work.filePath(QStringLiteral("out"));
    if (!QFile::copy(nazwa_pliku, job.input))
        fail(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(job.input)));

    showConverting(true);
    const office::Result result = office::convert(job, [this] { return zatrzymaj; });
    if (result.cancelled) {
        QFile::remove(nazwa_pliku);
        return;
    }
    if (!result.ok)
        fail(result.error);
    // The temporary directory is deleted when work goes out of scope, so the output has to be
    // moved or copied out before it is opened.
    if (!QFile::rename(result.output, docName) && !QFile::copy(result.output, docName))
        fail(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(docName)));
    QFile::remove(nazwa_pliku);
    shell::openWrittenFile(docName);
}

// Excel was filled cell by cell and shown unsaved; here the sheet is written with the same formatting
// and converted to an Excel 97 workbook under the target's name, which is then opened.
void TExportuj_Liste::drukuj_XLS()
{
    przycisk->setEnabled(true);
    prepareTarget();
    const Output sheet = xlsSheet(l, naglowek_, czy_kolorowac_, program_, [this](qsizetype r) { return pump(r); });
    pasek->setValue(0);

    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("Nie można utworzyć folderu tymczasowego: %1").arg(work.errorString()));
    office::Job job;
    job.input = work.filePath(QFileInfo(nazwa_pliku).completeBaseName() + QStringLiteral(".fods"));
    job.filter = QStringLiteral("xls:MS Excel 97");
    job.outDir = work.filePath(QStringLiteral("out"));
    QFile input(job.input);
    if (!input.open(QIODevice::WriteOnly) || input.write(sheet.bytes) != sheet.bytes.size())
        fail(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(job.input)));
    // Closed before the conversion, so that no bytes are still in the buffer when the converter
    // reads the file.
    input.close();

    // A cancel among the rows still shows the rows written so far, as Excel did; a cancel while the
    // workbook is being made stops it and leaves nothing.
    const bool rowsCancelled = sheet.cancelled;
    showConverting(!rowsCancelled);
    // A cancel among the rows leaves zatrzymaj set, which would end the conversion at once; the
    // callback ignores the flag in that case.
    const office::Result result = office::convert(job, [this, rowsCancelled] { return !rowsCancelled && zatrzymaj; });
    if (result.cancelled)
        return;
    if (!result.ok)
        fail(result.error);
    QFile::remove(nazwa_pliku);
    if (!QFile::rename(result.output, nazwa_pliku) && !QFile::copy(result.output, nazwa_pliku))
        fail(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(nazwa_pliku)));
    shell::openWrittenFile(nazwa_pliku);
}

void TExportuj_Liste::drukuj_XML()
{
    prepareTarget();
    const Output out = xmlDocument(l, naglowek_, [this](qsizetype r) { return pump(r); });
    if (out.cancelled)
        return;
    save(out.bytes);
    if (param == QLatin1String("print")) {
        shell::printWrittenFile(nazwa_pliku);
        return;
    }
    const QString vixel = programExecutable(QStringLiteral("Vixel.exe"));
    // Without this executable the XML file is opened through openWrittenFile, as the other formats
    // are.
    if (QFileInfo(vixel).isFile())
        shell::start(vixel, {nazwa_pliku});
    else
        shell::openWrittenFile(nazwa_pliku);
}

void TExportuj_Liste::drukuj_TXT()
{
    prepareTarget();
    const Output out = txtFile(l, naglowek_, [this](qsizetype r) { return pump(r); });
    if (out.cancelled)
        return;
    save(out.bytes);
    printOrOpen();
}

// Runs beside Drukuj and not through it, so it needs its own guard for the window. format_ is not
// read here; indeks is the zero-based column the caller picked.
void TExportuj_Liste::drukuj_TXT_kolumna(int indeks)
{
    const auto closeWindow = qScopeGuard([this] { f->close(); });
    prepareTarget();
    const Output out = txtColumn(l, naglowek_, indeks, [this](qsizetype r) { return pump(r); });
    if (out.cancelled)
        return;
    save(out.bytes);
    printOrOpen();
}

} // namespace vorn::listtools
