/*
 * Prepares the local database for mailing: a copy with its secret columns emptied, then the mail's
 * text, addresses and server. The functions share no state; the path given to makeAnalysisCopy is
 * the one to pass to analysisMail as the attachment.
 */
#include "main/core/wysylka_bazy.h"

#include "platform/base/installation.h"
#include "platform/sql/connection.h"
#include "platform/sql/query.h"

#include <QFile>
#include <QFileInfo>

namespace vorn::core {
namespace {

// Columns of the local file that hold a secret. Their names are ours, never a value's.
const char* const secretColumns[][2] = {
    {"Ustawienia", "haslo"},
    {"Ustawienia", "Password_SMTP"},
};

// Forgets a connection of this module however the work on it ends.
class Connection
{
public:
    Connection(const QString& path, const QString& name) : name_(name), db_(sql::openLocal(path, name)) {}
    ~Connection()
    {
        // Qt wants no handle left on a connection when it is removed, so db_ is emptied before the
        // name is closed.
        db_ = QSqlDatabase();
        sql::closeConnection(name_);
    }
    QSqlDatabase db() const { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

} // namespace

void makeAnalysisCopy(const QString& localFile, const QString& copyPath)
{
    // VACUUM INTO writes only into a new file.
    QFile::remove(copyPath);
    {
        // The inner block closes the source before work on the copy begins.
        const Connection source(localFile, QStringLiteral("vorn_analysis_source"));
        sql::execute(source.db(), QStringLiteral("VACUUM INTO :target"),
                     {{QStringLiteral(":target"), QFileInfo(copyPath).absoluteFilePath()}});
    }
    // At this point the copy still holds the secrets, so access is cut to the owner before they
    // are emptied.
    QFile::setPermissions(copyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        const Connection copy(copyPath, QStringLiteral("vorn_analysis_copy"));
        // Makes SQLite overwrite the old content with zeros; a plain update could leave the former
        // values in the file's unused space.
        sql::execute(copy.db(), QStringLiteral("PRAGMA secure_delete = ON"));
        for (const auto& [table, column] : secretColumns) {
            const QString t = QString::fromLatin1(table);
            const QString c = QString::fromLatin1(column);
            // Table and column names cannot be bound as values, so they are put into the text from
            // the fixed list above. Empty and null values are skipped.
            sql::execute(copy.db(), QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 <> ''").arg(t, c));
        }
        // Rebuilds the file without its free pages.
        sql::execute(copy.db(), QStringLiteral("VACUUM"));
    } catch (...) {
        // The connection is already closed here, as it was declared inside the try. A copy that
        // may still hold secrets must not stay behind.
        QFile::remove(copyPath);
        throw;
    }
}

QString cleanPort(const QString& text)
{
    QString port = text;
    port.remove(QLatin1Char(' '));
    bool ok = false;
    port.toInt(&ok);
    // "5 87" gives "587", and so do "" and "abc". The range is left to analysisEndpoint: "70000"
    // passes here and is refused there.
    return ok ? port : QStringLiteral("587");
}

QString analysisMailBody(const QStringList& memo, const QString& firma, const QString& folder,
                         const QString& unitMail)
{
    // A blank unitMail puts firma into the return address line.
    QStringList lines = memo;
    lines << QStringLiteral("Firma: ") + firma << QStringLiteral("Lokalizacja bazy: [") + folder + QLatin1Char(']')
          << QStringLiteral("Przeslac naprawiona baze na adres: [") + (unitMail.trimmed().isEmpty() ? firma : unitMail) +
                 QLatin1Char(']');
    return lines.join(QStringLiteral("\r\n"));
}

net::Mail analysisMail(const Installation& inst, const QString& firma, const QString& body,
                       const QString& attachmentPath)
{
    net::Mail mail;
    mail.from = inst.value(QStringLiteral("maker_mail_from"));
    mail.to = QStringList{inst.value(QStringLiteral("maker_mail_to"))};
    mail.subject = firma;
    mail.body = body;
    mail.attachmentPath = attachmentPath;
    mail.priority = net::Mail::Priority::Normal;
    return mail;
}

bool analysisEndpoint(const Installation& inst, const QString& portText, net::SmtpEndpoint* endpoint)
{
    bool ok = false;
    const int port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return false;
    *endpoint = net::SmtpEndpoint::makerFromInstallation(inst);
    // The typed port replaces the installation's; on a false return the caller's endpoint is
    // untouched.
    endpoint->port = port;
    return true;
}

} // namespace vorn::core
