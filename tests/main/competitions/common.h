#pragma once
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "tests/support/main/unit_context.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTreeWidget;
class QWidget;

namespace ct {

using vorn::test::unitA;
using vorn::test::unitB;

QSqlDatabase admin();
void exec(const QString& statement);
// Empties the competition, board and member tables.
void clearAll();

// A competition row as another writer leaves it.
struct Z
{
    int id;
    QString nip = unitA;
    QString rok = QStringLiteral("2026");
    QString data = QStringLiteral("2026-05-10");
    QString szczebel = QStringLiteral("Gminny");
    QString grupa = QStringLiteral("Czynny");
    QString miejsce = QStringLiteral("I");
    int czySztafeta = 1;
    QString sztafeta = QStringLiteral("1.45");
    int czyBojowe = 1;
    QString bojowe = QStringLiteral("2.30");
    QVariant karne = 5;
    QString suma = QStringLiteral("9.15");
    QString miasto = QStringLiteral("Kraków");
    QVariant uwagi;
};
void addZawody(const Z& z);
void addUczestnik(const QString& nip, int zawody, int member, const QString& name, const QString& born,
                  const QString& rok = QString());
void addMember(int id, const QString& nip, const QString& nazwisko, const QString& imie, const QString& born);
QByteArray readAll(const QString& path);
// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget);
QStringList column(const QTreeWidget* list, int c);

// A server-side failure: a trigger that signals an error, dropped again at the end of the scope.
class Failure
{
public:
    Failure(const QString& timingAndEvent, const QString& table);
    ~Failure();

private:
    QString name_;
};

// The main window with the competitions and board pages, unit A active for 2026.
class Window
{
public:
    Window();
    ~Window();
    vorn::core::MainContext& ctx() const { return w->context(); }
    QString status(int panel) const;

    vorn::test::UnitContext fx;
    QPointer<vorn::core::TForm1> w;
};

} // namespace ct
