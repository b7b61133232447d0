// Two installations on one database: every window that updates a row of the shared database is
// opened as a user opens it; while it is open a second installation changes one column the window
// can change, and the user changes another and saves. Both values stand, and every other column is
// as it was. Each column the window can change is changed alone in its own row, so a column dropped
// from an update fails here; a save with nothing changed writes nothing.
#include "app_registers.h"
#include "main/core/registry.h"
#include "tests/main/app/two_installations/cases.h"
#include "tests/support/database.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::two;

Q_DECLARE_METATYPE(vorn::test::two::Window)

namespace vorn::test::two {

void click(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

} // namespace vorn::test::two

namespace {

QList<Window> allWindows()
{
    return memberWindows() + equipmentWindows() + actionAndCompetitionWindows() + coreWindows();
}

QMap<QString, QString> readRow(const Window& w)
{
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(w.table, w.key)) || !q.next())
        return {};
    QMap<QString, QString> row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
    return row;
}

void write(const Window& w, const QString& column, const QString& value)
{
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    q.prepare(QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3").arg(w.table, column, w.key));
    q.bindValue(QStringLiteral(":v"), value);
    QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(column + QLatin1Char(' ') + q.lastError().text()));
}

} // namespace

class TestTwoInstallations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }

    void aSaveWritesOnlyWhatItsUserChanged_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<int>("mine");   // the column the user changes, -1 for none
        QTest::addColumn<int>("theirs"); // the column the other installation changes, -1 for none
        for (const Window& w : allWindows()) {
            const int n = int(w.columns.size());
            for (int i = 0; i < n; ++i)
                QTest::newRow(qPrintable(w.name + QStringLiteral(": ") + w.columns.at(i).name))
                    << w << i << (n > 1 ? (i + 1) % n : -1);
            QTest::newRow(qPrintable(w.name + QStringLiteral(": nothing changed"))) << w << -1 << 0;
        }
    }
    void aSaveWritesOnlyWhatItsUserChanged()
    {
        QFETCH(Window, window);
        QFETCH(int, mine);
        QFETCH(int, theirs);
        test::ScratchDatabase::instance().clear(window.tables);
        window.seed();
        test::UnitContext fx(QStringLiteral("two"));
        core::registry().clear();
        registerArdenoR();
        QMap<QString, QString> expected = readRow(window);
        QVERIFY2(!expected.isEmpty(), "the seed holds the window's row");
        bool edited = false;
        try {
            window.run(fx, [&](QWidget* open) {
                edited = true;
                if (theirs >= 0) {
                    const Column& c = window.columns.at(theirs);
                    write(window, c.name, c.value);
                    expected[c.name] = c.value;
                }
                if (mine >= 0) {
                    const Column& c = window.columns.at(mine);
                    c.change(open);
                    expected[c.name] = c.value;
                }
            });
        } catch (const std::exception& e) {
            core::registry().clear();
            QFAIL(e.what());
        }
        core::registry().clear();
        QVERIFY2(edited, "the window opened");
        for (const QString& t : fx.messages.texts())
            QVERIFY2(!t.contains(QLatin1String("Błąd")), qPrintable(t));
        const QMap<QString, QString> after = readRow(window);
        QVERIFY2(!after.isEmpty(), "the row stands");
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // A save with nothing changed writes nothing, not even the moment of the edit.
            if (mine >= 0 && window.derived.contains(it.key()))
                continue;
            QVERIFY2(after.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: '%2', expected '%3'").arg(it.key(), after.value(it.key()), it.value())));
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestTwoInstallations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_two_installations.moc"
