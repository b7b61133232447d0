#pragma once
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>

namespace vorn::sql {

using Binding = QPair<QString, QVariant>;
using Bindings = std::initializer_list<Binding>;

// One statement with named parameters. Every value is bound, never spliced into the text; a null
// string binds as "" and NULL reads back as "". Failures throw DbError.
class Query
{
public:
    Query(QSqlDatabase db, QString statement);

    Query& bind(const QString& name, const QVariant& value);
    Query& bind(Bindings values);

    // Sends the statement. A connection found gone before the statement reached the server is
    // reopened once, outside a transaction; a statement that may have run is never sent twice.
    Query& exec();

    bool next() { return query_.next(); }
    QVariant value(int column) const { return query_.value(column); }
    QVariant value(const QString& column) const { return query_.value(column); }
    bool isNull(const QString& column) const { return query_.isNull(column); }
    QString text(int column) const;
    QString text(const QString& column) const;
    int toInt(const QString& column, int fallback = 0) const;
    int numRowsAffected() const { return query_.numRowsAffected(); }
    QVariant lastInsertId() const { return query_.lastInsertId(); }
    QSqlQuery& raw() { return query_; }

private:
    QSqlDatabase db_;
    QString statement_;
    QList<Binding> bindings_;
    QSqlQuery query_;
};

// The binding rule in one place: a null string becomes "".
QVariant boundValue(const QVariant& value);

// Runs a statement that returns no rows; gives the number of rows it changed.
int execute(QSqlDatabase db, const QString& statement, Bindings values = {});
// The first column of the first row, or an invalid value when there is none.
QVariant scalar(QSqlDatabase db, const QString& statement, Bindings values = {});

} // namespace vorn::sql
