#pragma once
#include <QList>
#include <QPointer>

class QWidget;

namespace vorn::listtools {

// Slides controls to the right in steps until one of them reaches the stop position.
class TAnimacja
{
public:
    TAnimacja(int opozniene, int koniec, int przesuniecie);

    void AddObiect(QWidget* ob);
    void Animuj();

private:
    int koniec_;
    int opozniene_;
    int przesuniecie_;
    QList<QPointer<QWidget>> lista; // not owned
};

} // namespace vorn::listtools
