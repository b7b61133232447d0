/*
 * Moves the registered widgets in turn by a fixed step, pausing after each move, and holds the
 * caller until the slide ends.
 */
#include "listtools/TAnimation_Class.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

namespace vorn::listtools {

TAnimacja::TAnimacja(int opozniene, int koniec, int przesuniecie)
    : koniec_(koniec), opozniene_(opozniene), przesuniecie_(przesuniecie)
{
}

void TAnimacja::AddObiect(QWidget* ob) { lista.append(ob); }

void TAnimacja::Animuj()
{
    // A step of 0 or less would never bring a widget to koniec_, and the loop would not end.
    if (lista.isEmpty() || przesuniecie_ <= 0)
        return;
    for (;;) {
        for (const QPointer<QWidget>& ob : std::as_const(lista)) {
            // The QPointer turns null if the events handled below destroy the widget; that ends
            // the slide too.
            if (!ob || ob->x() >= koniec_)
                return;
            ob->move(ob->x() + przesuniecie_, ob->y());
            // Repaint the step, but take no clicks in the middle of a slide.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(opozniene_);
        }
    }
}

} // namespace vorn::listtools
