#pragma once
// Small helpers the settlement, summary and circular tests share.
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/base/appdir.h"
#include "platform/office/office.h"
#include "platform/shell/shell.h"
#include "platform/text/cp1250.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/seams.h"

#include <QDialog>
#include <QtTest>

#include <QFile>
#include <QString>
#include <QStringList>

namespace reports_files {

inline QString tmpObj(const QString& name) { return vorn::programPath(QStringLiteral("tmp_obj/") + name); }

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A written page as text (its bytes are Windows-1250).
inline QString pageText(const QString& name) { return vorn::text::fromWindows1250(fileBytes(tmpObj(name))); }

// "verb target" of each shell call.
inline QStringList callsOf(const vorn::test::ShellRecorder& shell)
{
    QStringList out;
    for (const vorn::shell::Call& c : shell.calls())
        out << c.verb + QLatin1Char(' ') + c.target;
    return out;
}

// Whether LibreOffice Writer runs here; the probe is asked again after a test pointed it elsewhere.
inline bool writerRuns()
{
    vorn::office::setProgram(QString());
    return vorn::office::support().word;
}

// The opener does nothing without the databases, only warns without an active unit, and otherwise
// shows its window.
inline void expectOpener(vorn::test::UnitContext& fx, const QString& opener, const QString& windowName)
{
    const qsizetype shown = fx.modals.shown().size();
    fx.messages.clear();
    fx.ctx.czy_polaczono = false;
    QVERIFY(vorn::core::registry().open(opener, fx.ctx, nullptr));
    fx.ctx.czy_polaczono = true;
    QVERIFY(fx.messages.isEmpty());
    const vorn::core::UnitData unit = fx.ctx.unit();
    fx.ctx.clearActiveUnit();
    vorn::core::registry().open(opener, fx.ctx, nullptr);
    fx.ctx.setActiveUnit(vorn::test::unitA, unit);
    QCOMPARE(fx.messages.messages().size(), 1);
    QCOMPARE(fx.messages.last().title, QStringLiteral("Zaloguj się..."));
    QCOMPARE(fx.messages.last().text, QStringLiteral("Musisz polączyć się z którąś Jednostką OSP"));
    QCOMPARE(fx.messages.last().icon, QMessageBox::Warning);
    QCOMPARE(fx.modals.shown().size(), shown);
    // With both it opens its window, which Esc closes.
    fx.modals.expect(windowName, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    vorn::core::registry().open(opener, fx.ctx, nullptr);
    QCOMPARE(fx.modals.shown().size(), shown + 1);
    QCOMPARE(fx.modals.shown().last(), windowName);
    QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(QStringLiteral(", "))));
}

} // namespace reports_files
