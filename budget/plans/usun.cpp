/*
 * Deletes a budget year from the database and offers the helpers that remove its documents
 * afterwards. usunRokBudzetu touches no files: it returns the paths, and the caller passes each to
 * usunDokumentZMagazynu with the folder from magazynDokumentow once the transaction is committed,
 * because a removed file cannot be rolled back.
 */
#include "budget/plans/usun.h"

#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::budget {

namespace statements {
// Locked, so an entry edited meanwhile cannot slip a new document past the list of files.
const char* const skanyRoku = "SELECT Skan FROM Budzet_szcz WHERE Head_ID = :head AND Rok_budzet = :rok FOR UPDATE";
const char* const usunWpisyRoku = "DELETE FROM Budzet_szcz WHERE Head_ID = :head AND Rok_budzet = :rok";
const char* const usunLinieRoku = "DELETE FROM Budzet_Firmy WHERE Head_ID = :head AND Rok_budzet = :rok";
} // namespace statements

QStringList usunRokBudzetu(QSqlDatabase db, int head, int rok, const std::function<void(int)>& step)
{
    const auto krok = [&step](int n) {
        if (step)
            step(n);
    };
    return sql::unitOfWork(db, [&] {
        const sql::Bindings where{{QStringLiteral(":head"), head}, {QStringLiteral(":rok"), rok}};
        // Local to the lambda, so a repeated run starts with an empty list.
        QStringList paths;
        sql::Query q(db, QString::fromLatin1(statements::skanyRoku));
        q.bind(where).exec();
        // The paths have to be read first, since the delete below removes the rows that hold them.
        while (q.next()) {
            const QString skan = q.text(0);
            if (!skan.trimmed().isEmpty() && dokumentNaDysku(skan))
                paths << skan;
        }
        krok(1);
        sql::execute(db, QString::fromLatin1(statements::usunWpisyRoku), where);
        krok(2);
        sql::execute(db, QString::fromLatin1(statements::usunLinieRoku), where);
        krok(3);
        return paths;
    });
}

QString magazynDokumentow(const QString& sciezkaSkan)
{
    if (sciezkaSkan.trimmed().isEmpty())
        return {};
    const QFileInfo store(QDir(QDir::fromNativeSeparators(sciezkaSkan)).filePath(QStringLiteral("VORNB")));
    // The store is returned in canonical form because usunDokumentZMagazynu compares it as a
    // prefix with a canonical file path.
    return store.isDir() ? store.canonicalFilePath() : QString();
}

bool dokumentNaDysku(const QString& path)
{
    return !path.trimmed().isEmpty() && QFileInfo(QDir::fromNativeSeparators(path)).isFile();
}

bool usunDokumentZMagazynu(const QString& path, const QString& magazyn)
{
    if (magazyn.isEmpty() || path.trimmed().isEmpty())
        return false;
    const QFileInfo file(QDir::fromNativeSeparators(path));
    // canonicalFilePath() resolves links and "..", and is empty for a missing file.
    const QString real = file.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile())
        return false;
    // The added slash makes the prefix end at a folder name: without it a store /d/VORNB would
    // also match /d/VORNB2/a.pdf.
    if (!real.startsWith(magazyn + QLatin1Char('/')))
        return false;
    return QFile::remove(real);
}

} // namespace vorn::budget
