#pragma once
// What the start and navigation tests stand on: a main window that goes when the test ends, and the
// rows of the local file and the scratch database a start reads.
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"

#include <QAction>
#include <QPointer>
#include <QSqlDatabase>
#include <QtTest>

namespace fixture {

inline const int headId = 7;
inline const QString nipId = QStringLiteral("1234563218");
inline const QString unitName = QStringLiteral("OSP Psarskie");

class Window
{
public:
    Window() : w(new vorn::core::TForm1()) { Form1 = w; }
    ~Window() { delete w.data(); }
    vorn::core::TForm1* operator->() const { return w; }
    vorn::core::TForm1* get() const { return w; }
    vorn::core::MainContext& ctx() const { return w->context(); }
    // Shows the window and waits until its start has run to its end.
    bool start(int timeoutMs = 15000) const
    {
        w->show();
        QElapsedTimer t;
        t.start();
        while (w && !(ctx().start_przerwany && !running()) && t.elapsed() < timeoutMs)
            QTest::qWait(20);
        QTest::qWait(20);
        return w && ctx().start_przerwany;
    }
    // Shows the window as it is, its start never run.
    void showWithoutStart() const
    {
        ctx().start_przerwany = true;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    bool running() const { return w->Timer1()->isActive(); }
    QAction* action(const char* name) const { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    template <class T> T* find(const char* name) const { return w->findChild<T*>(QString::fromLatin1(name)); }

private:
    QPointer<vorn::core::TForm1> w;
};

// A statement on the local file of the program folder, on a connection of its own.
inline void local(const vorn::test::ProgramFolder& folder, const QString& statement, vorn::sql::Bindings values = {})
{
    const QString name = QStringLiteral("fixture_local");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder.localFile());
        if (!db.open())
            throw std::runtime_error("local file");
        vorn::sql::execute(db, statement, values);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

inline QSqlDatabase admin() { return vorn::test::ScratchDatabase::instance().admin(); }

inline void clearShared()
{
    vorn::test::ScratchDatabase::instance().clear({QStringLiteral("Jednostki_Head"), QStringLiteral("Jednostka_OSP"),
                                                   QStringLiteral("Archiwa"), QStringLiteral("Rodzaje_straz"),
                                                   QStringLiteral("Akcje_slowniki")});
}

// The head account (with its password as given) and the installation's key pointing at it.
inline void registerAccount(const vorn::test::ProgramFolder& folder, const QString& password = QString())
{
    vorn::sql::execute(admin(),
                       QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, Miasto, e_mail, Haslo) "
                                      "VALUES (:id, :id, 'Gmina Żółkiewka', 'Żółkiewka', 'gmina@zolkiewka.pl', :haslo)"),
                       {{QStringLiteral(":id"), headId}, {QStringLiteral(":haslo"), password}});
    vorn::sql::execute(admin(),
                       QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa, Miasto) "
                                      "VALUES (:nip, :head, :nazwa, 'Psarskie')"),
                       {{QStringLiteral(":nip"), nipId}, {QStringLiteral(":head"), headId}, {QStringLiteral(":nazwa"), unitName}});
    local(folder, QStringLiteral("UPDATE VORN_Key SET HEAD_ID = :id WHERE id = 1"), {{QStringLiteral(":id"), headId}});
}

inline int archiwaRows(const QString& rok)
{
    return vorn::sql::scalar(admin(), QStringLiteral("SELECT COUNT(*) FROM Archiwa WHERE NIP_ID = :nip AND Rok = :rok"),
                             {{QStringLiteral(":nip"), nipId}, {QStringLiteral(":rok"), rok}})
        .toInt();
}

} // namespace fixture
