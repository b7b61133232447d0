#pragma once
#include <QTreeWidget>

namespace vorn::budget {

// The budget list: its rows are the plan lines only, one flat list for the export, the phrase
// search and the colours; a group's header (code and description) is drawn above its first row and
// its footer below its last, and a collapsed group shows its header alone.
class TListaBudzetowa : public QTreeWidget
{
    Q_OBJECT

public:
    // Data of column 0 of a row.
    enum Rola {
        RolaNaglowek = Qt::UserRole + 1, // the group's header, on its first row
        RolaPodtytul,                     // the group's description, on its first row
        RolaStopka,                       // the group's footer, on its last row
        RolaZwinieta,                     // the group is collapsed (its first row)
        RolaGrupa,                        // the row's group code
        RolaPlan,                         // planned amount, grosze
        RolaWykonano,                     // executed amount, grosze
    };

    explicit TListaBudzetowa(QWidget* parent = nullptr);

    int wysokoscNaglowka() const;
    int wysokoscStopki() const;

Q_SIGNALS:
    // A click on a group's header.
    void naglowekKlikniety(int grupa);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool naNaglowku(const QPoint& pos, int* grupa) const;
};

} // namespace vorn::budget
