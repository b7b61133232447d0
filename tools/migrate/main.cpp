// Applies the migrations of the shared database or of a local file.
//   vorn_migrate shared --database NAME [--host H] [--port P] [--socket S] [--user U]
//       (the password, if any, comes from the environment variable VORN_DB_PASSWORD)
//   vorn_migrate local PATH      (creates the file when missing)
#include "platform/base/installation.h"
#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/migrate.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Returns 0 when the work is done, 1 when a DbError was printed on stderr, and 2 when the
// arguments fit neither form.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    auto usage = [] {
        std::fputs("usage: vorn_migrate shared --database NAME [--host H] [--port P] [--socket S] [--user U]\n"
                   "       vorn_migrate local PATH\n",
                   stderr);
        return 2;
    };
    if (args.isEmpty())
        return usage();
    try {
        if (args[0] == QLatin1String("local") && args.size() == 2) {
            vorn::sql::createOrUpgradeLocalFile(args[1]);
            std::printf("local file up to date\n");
            return 0;
        }
        if (args[0] != QLatin1String("shared"))
            return usage();
        vorn::Installation settings;
        const std::pair<const char*, const char*> options[] = {{"--database", "db_name"}, {"--host", "db_host"},
                                                               {"--port", "db_port"},     {"--socket", "db_socket"},
                                                               {"--user", "db_user"}};
        // Flags and values are read in pairs from index 1. With shared --database x --port 1 there
        // are five arguments: i takes 1 and 3, and the loop ends at 5. An unknown flag ends with
        // the usage text before a connection is opened.
        for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
            bool known = false;
            for (const auto& [flag, key] : options)
                if (args[i] == QLatin1String(flag)) {
                    settings.set(QLatin1String(key), args[i + 1]);
                    known = true;
                }
            if (!known)
                return usage();
        }
        // An unset variable gives an empty string, which is stored like a given one.
        settings.set(QStringLiteral("db_password"), qEnvironmentVariable("VORN_DB_PASSWORD"));
        int applied = 0;
        {
            // The handle has a block of its own: Qt expects no QSqlDatabase of a connection to
            // remain when that connection is removed, so db must be gone before closeConnection
            // gets the same name.
            QSqlDatabase db = vorn::sql::openShared(settings, QStringLiteral("migrate"));
            applied = vorn::sql::migrateShared(db);
        }
        vorn::sql::closeConnection(QStringLiteral("migrate"));
        std::printf("shared database: %d migration(s) applied\n", applied);
        return 0;
    } catch (const vorn::sql::DbError& e) {
        std::fprintf(stderr, "vorn_migrate: %s\n", qPrintable(e.text()));
        return 1;
    }
}
