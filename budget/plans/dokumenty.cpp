/*
 * Gives an entry's document a name of its own in a folder for its year and groups, and opens or
 * removes stored documents. skopiujDokument measures each candidate path and passes it to
 * copyExclusively, whose answer ends the loop or moves it to the next name. The `nazwana` callback
 * is asked once the file exists, so the name is already held on disk while the rows are looked up.
 * The only state kept between calls is the copy's hook.
 */
#include "budget/plans/dokumenty.h"

#include "budget/plans/usun.h"
#include "platform/shell/associations.h"
#include "platform/shell/shell.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>

namespace vorn::budget {

namespace {

QString folderOf(const QString& sciezkaSkan, int rok, int grupa, int pgrupa)
{
    // Year 2024, group 3 and subgroup 12 give <store>/2024/3_12.
    return sciezkaMagazynu(sciezkaSkan) + QLatin1Char('/') + QString::number(rok) + QLatin1Char('/') +
           QString::number(grupa) + QLatin1Char('_') + QString::number(pgrupa);
}

std::function<void(const QString&)>& beforeCopy()
{
    // Empty until set, which is why skopiujDokument tests it before calling.
    static std::function<void(const QString&)> hook;
    return hook;
}

// Names tried past the entry's own before the copy gives up.
constexpr int dalszeNazwy = 99;

enum CopyResult { Created, Taken, Failed };

// Creates the target only when no file of its name stands (O_EXCL), then fills it; a target left
// half written is removed, being this copy's own.
CopyResult copyExclusively(const QString& zrodlo, const QString& cel)
{
    QFile in(zrodlo);
    if (!in.open(QIODevice::ReadOnly))
        return Failed;
    QFile out(cel);
    // NewOnly makes the check and the creation one step, so two workstations cannot both get the
    // name. After a refusal, exists() follows links and misses one whose target is gone;
    // isSymLink() catches it, and the name counts as taken.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFileInfo::exists(cel) || QFileInfo(cel).isSymLink() ? Taken : Failed;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 16)).isEmpty())
        if (out.write(chunk) != chunk.size())
            break;
    // An empty read means the end or an error, so both are asked here. The flush brings out a
    // write error still hidden in the buffer, and close() can report another, hence the second
    // test below.
    const bool whole = in.atEnd() && in.error() == QFileDevice::NoError && out.flush() &&
                       out.error() == QFileDevice::NoError;
    out.close();
    if (!whole || out.error() != QFileDevice::NoError) {
        out.remove();
        return Failed;
    }
    return Created;
}

} // namespace

QString sciezkaMagazynu(const QString& sciezkaSkan)
{
    QString root = QDir::fromNativeSeparators(sciezkaSkan.trimmed());
    // "D:/skany//" loses both slashes and gives "D:/skany/VORNB"; a lone "/" is not shortened.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + QStringLiteral("/VORNB");
}

QString nazwaDokumentu(const QString& skan)
{
    return skan.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(skan)).fileName();
}

CeleDokumentu celeDokumentu(const QString& sciezkaSkan, int rok, int grupa, int pgrupa, const QString& plik,
                            int id)
{
    // A path in plik is cut to its last part. Entry 57 with faktura.pdf gets faktura.pdf and
    // 57_faktura.pdf.
    const QString name = QFileInfo(QDir::fromNativeSeparators(plik)).fileName();
    const QString folder = folderOf(sciezkaSkan, rok, grupa, pgrupa);
    return {folder + QLatin1Char('/') + name,
            folder + QLatin1Char('/') + QString::number(id) + QLatin1Char('_') + name};
}

void setBeforeDocumentCopy(std::function<void(const QString&)> hook)
{
    beforeCopy() = std::move(hook);
}

KopiaDokumentu skopiujDokument(const QString& sciezkaSkan, const QString& zrodlo, const QString& plik,
                               int rok, int grupa, int pgrupa, int id, int dlugosc,
                               const std::function<bool(const QString&)>& nazwana)
{
    using Stan = KopiaDokumentu::Stan;
    const QString name = QFileInfo(QDir::fromNativeSeparators(plik)).fileName();
    if (sciezkaSkan.trimmed().isEmpty() || name.isEmpty() || name == QLatin1String("..") ||
        !QFileInfo(zrodlo).isFile())
        return {};
    const CeleDokumentu cele = celeDokumentu(sciezkaSkan, rok, grupa, pgrupa, name, id);
    const QString folder = QFileInfo(cele.zwykly).path();
    for (int n = 0; n <= dalszeNazwy; ++n) {
        // For entry 57 and faktura.pdf, n = 2 gives 57_2_faktura.pdf and the last try is
        // 57_99_faktura.pdf, a hundred names in all.
        const QString cel = n == 0   ? cele.zwykly
                            : n == 1 ? cele.zajety
                                     : folder + QLatin1Char('/') + QString::number(id) + QLatin1Char('_') +
                                           QString::number(n) + QLatin1Char('_') + name;
        // Later names are longer, so one that does not fit ends the search. The test precedes
        // mkpath, so a plain name refused for its length creates no folder; exactly dlugosc
        // characters still pass.
        if (cel.size() > dlugosc)
            return {Stan::ZaDluga, cel};
        if (!QDir().mkpath(folder))
            return {};
        if (beforeCopy())
            beforeCopy()(cel);
        switch (copyExclusively(zrodlo, cel)) {
        case Created:
            if (!nazwana || !nazwana(cel))
                return {Stan::Skopiowano, cel};
            // A row names this file though it was gone: sharing it would let that row's deletion
            // take this entry's document.
            QFile::remove(cel);
            break;
        case Taken:
            break;
        case Failed:
            return {};
        }
    }
    return {};
}

bool usunDokument(const QString& sciezkaSkan, const QString& path)
{
    return usunDokumentZMagazynu(path, magazynDokumentow(sciezkaSkan));
}

bool maProgramDla(const QString& path)
{
    return shell::hasDefaultApplication(path);
}

void otworzDokument(QWidget* parent, const QString& path)
{
    // Tested first, so a missing file is reported as such and not as a type without a program.
    if (!QFileInfo(QDir::fromNativeSeparators(path)).isFile()) {
        ui::messageBox(parent, QStringLiteral("Brak dokumentu..."),
                       QStringLiteral("Na dysku sieciowym nie znaleziono przypisanego dokumentu"),
                       QMessageBox::Warning);
        return;
    }
    if (!maProgramDla(path)) {
        ui::messageBox(
            parent, QStringLiteral("Brak programu..."),
            QStringLiteral("Nie ma żadnego zainstalowanego programu skojarzonego z takim typem pliku!"),
            QMessageBox::Warning);
        return;
    }
    if (!shell::open(QDir::fromNativeSeparators(path)))
        ui::messageBox(parent, QStringLiteral("Błąd otwierania..."),
                       QStringLiteral("Próba otwarcia pliku zakończyła się niepowodzeniem!"),
                       QMessageBox::Critical);
}

} // namespace vorn::budget
