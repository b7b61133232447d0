/*
 * Interprets the update list and prepares its local copy. The list's first line is a build number
 * or the no-update word, and the lines after it are file names. firstLine() judges the offer
 * alone, while read() also collects the names; both split the bytes through lines(). The name
 * checks tell install() what to skip and which folder a file goes to.
 */
#include "updater/updatelist.h"

#include "platform/text/cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace vorn::updatelist {
namespace {
const QLatin1String kNoUpdate("BRAK");

bool toBuild(const QString& line, int* build)
{
    // Blanks around the number are accepted. On failure the build is set to 0, so callers must
    // test the answer first.
    bool ok = false;
    *build = line.trimmed().toInt(&ok);
    return ok;
}

QStringList lines(const QByteArray& bytes)
{
    QStringList out;
    if (bytes.isEmpty())
        return out;
    // "22\r\na.htm\r\n" splits into "22\r", "a.htm\r" and an empty tail, giving "22" and "a.htm".
    // Empty lines in the middle are kept.
    const QList<QByteArray> parts = bytes.split('\n');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray line = parts.at(i);
        // The text after the last line end is a line only when it holds something.
        if (i == parts.size() - 1 && line.isEmpty())
            break;
        if (line.endsWith('\r'))
            line.chop(1);
        out.append(text::fromWindows1250(line));
    }
    return out;
}
} // namespace

Offer firstLine(const QByteArray& bytes, int runningBuild)
{
    const QStringList all = lines(bytes);
    if (all.isEmpty())
        return Offer::Empty;
    if (all.first() == kNoUpdate)
        return Offer::NoUpdate;
    int build = 0;
    if (!toBuild(all.first(), &build))
        return Offer::NotANumber;
    // Only a higher build counts: with 21 running, 22 is newer and 21 is no update.
    return build > runningBuild ? Offer::Newer : Offer::NoUpdate;
}

Reading read(const QByteArray& bytes, int runningBuild)
{
    Reading r;
    const QStringList all = lines(bytes);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString& line = all.at(i);
        // The word ends the reading on whichever line it stands. Names read before it stay in the
        // result, so noUpdate has to be looked at before names.
        if (line == kNoUpdate) {
            r.noUpdate = true;
            return r;
        }
        if (i == 0) {
            int build = 0;
            if (!toBuild(line, &build)) {
                r.error = QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(line);
                return r;
            }
            if (runningBuild >= build) {
                r.noUpdate = true;
                return r;
            }
            continue;
        }
        // Names are taken unchecked; install() passes over those that isPlainFileName() refuses.
        r.names.append(line);
    }
    return r;
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // install() appends the name directly to a folder, so a separator here could lead out of it.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QChar(0))
            return false;
    }
    return true;
}

bool belongsInHelp(const QString& name)
{
    const QString lower = name.toLower();
    const qsizetype dot = lower.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // Only the last extension counts, in either case: "INDEX.HTM" gives ".htm" and belongs in
    // Help.
    const QString ext = lower.mid(dot);
    return ext == QLatin1String(".jpg") || ext == QLatin1String(".htm") || ext == QLatin1String(".html");
}

QString newListCopy(const QString& basePath, QString* refused)
{
    const QFileInfo base(basePath);
    // "/tmp/list.dat" becomes "/tmp/list_" plus six random characters plus ".dat".
    const QString suffix = base.suffix().isEmpty() ? QString() : QLatin1Char('.') + base.suffix();
    const QString stem = base.path() + QLatin1Char('/') + base.completeBaseName() + QLatin1Char('_');
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tried;
    // Named here, not by a temporary file, so that a folder refusing the copy can be told with the
    // copy's own name.
    for (int attempt = 0; attempt < 64; ++attempt) {
        QString unique;
        // sizeof counts the closing zero byte, hence the minus 1; bounded() excludes its upper
        // limit.
        for (int i = 0; i < 6; ++i)
            unique += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        tried = stem + unique + suffix;
        QFile file(tried);
        // NewOnly fails on an existing name, so checking and claiming are one step. The empty file
        // stays behind to hold the name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return tried;
        const QFileInfo clash(tried);
        // exists() follows links and is false for a dangling one, so isSymLink() is needed to see
        // that the name is taken.
        if (!clash.exists() && !clash.isSymLink())
            break; // not another check's copy: the folder refuses it
    }
    if (refused)
        *refused = tried;
    return {};
}

} // namespace vorn::updatelist
