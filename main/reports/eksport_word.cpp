/*
 * Turns a written HTML page into a Word document by running an office conversion in a temporary
 * folder and moving the result to its place among the printouts. Each failed step throws through
 * fail, and the temporary folder is removed on every way out.
 */
#include "main/reports/eksport_word.h"

#include "main/core/printout.h"
#include "platform/office/conversion.h"
#include "platform/office/office.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

namespace vorn::reports {
namespace {
[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }
} // namespace

bool wordPresent() { return office::support().word; }

QString pageToWord(const QString& htmlPath, const QString& docName)
{
    const QString target = core::printoutPath(docName);
    // Removed before anything can fail, so an error does not leave the earlier document to be
    // taken for the new one.
    QFile::remove(target);
    // Converted under the document's own name in a folder of its own, so the output lands as named.
    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("Nie można utworzyć folderu tymczasowego: %1").arg(work.errorString()));
    office::Job job;
    // For "roczne_zes_doc.doc" the input becomes "roczne_zes_doc.htm".
    job.input = work.filePath(QFileInfo(docName).completeBaseName() + QStringLiteral(".htm"));
    job.filter = QStringLiteral("doc:MS Word 97");
    job.outDir = work.filePath(QStringLiteral("out"));
    if (!QFile::copy(htmlPath, job.input))
        fail(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(job.input)));
    const office::Result result = office::convert(job);
    if (!result.ok)
        fail(result.error);
    if (!QFileInfo::exists(result.output))
        fail(QStringLiteral("Nie udało się utworzyć dokumentu %1").arg(docName));
    // Neither call overwrites an existing file, so a target that could not be removed above ends
    // in the error below.
    if (!QFile::rename(result.output, target) && !QFile::copy(result.output, target))
        fail(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(target)));
    return target;
}

} // namespace vorn::reports
