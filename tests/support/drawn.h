#pragma once
// Colours as a window draws them, read from its pixels: a field's ground and a label's text.
#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

namespace vorn::test {

// The colour most of a field's inside is painted in, its frame left out: the ground its text stands
// on. A note's ground is its page's.
inline QColor drawnGround(QWidget* field)
{
    QWidget* painted = field;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
        painted = area->viewport();
    const QImage shot = painted->grab().toImage();
    const int m = qMin(4, qMin(shot.width(), shot.height()) / 4);
    QHash<QRgb, int> count;
    for (int y = m; y < shot.height() - m; ++y)
        for (int x = m; x < shot.width() - m; ++x)
            ++count[shot.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    return QColor(most);
}

// The colour drawn farthest from a label's ground: its text's.
inline QColor drawnInk(QWidget* label)
{
    const QColor ground = drawnGround(label);
    const QImage shot = label->grab().toImage();
    const auto distance = [&](QRgb p) {
        return qAbs(qRed(p) - ground.red()) + qAbs(qGreen(p) - ground.green()) + qAbs(qBlue(p) - ground.blue());
    };
    QRgb ink = ground.rgb();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (distance(shot.pixel(x, y)) > distance(ink))
                ink = shot.pixel(x, y);
    return QColor(ink);
}

// Whether text drawn in the ink reads as the colour: each channel within a little of it, as smoothing
// lightens a glyph's edge.
inline bool inkIs(const QColor& ink, const QColor& colour)
{
    return qAbs(ink.red() - colour.red()) < 70 && qAbs(ink.green() - colour.green()) < 70 &&
           qAbs(ink.blue() - colour.blue()) < 70;
}

} // namespace vorn::test
