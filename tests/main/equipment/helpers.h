#pragma once
#include "platform/sql/error.h"
#include "tests/support/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace equipment_test {

// A statement of the test's own (a trigger, a bulk fill) through the administrator's connection.
inline void exec(const QString& statement)
{
    QSqlQuery q(vorn::test::ScratchDatabase::instance().admin());
    if (!q.exec(statement))
        throw vorn::sql::DbError::from(q.lastError(), statement);
}

// QFETCH as an expression, for a value used once.
template <class T> T fetch(const char* name)
{
    return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
}

} // namespace equipment_test
