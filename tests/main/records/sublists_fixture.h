#pragma once
#include "main/records/Frm_Nowy_czlonek.h"
#include "tests/support/main/unit_context.h"

#include <memory>
#include <QTreeWidget>

namespace sublists {

// Member 7 of unit A with rows in all four lists, member 8 of unit A with none, and rows of unit B
// that name member 7 too: they must never show or change.
void writeMembers();
// Unit B's rows as they stand, to compare after a write.
QStringList unitBRows();

// The rows of one list as the user reads them: the cells after the hidden id column.
QList<QStringList> cells(const QTreeWidget* list);
QStringList captions(const QTreeWidget* list);
// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget);

// The window-test context with the records' routines registered and the member card made for it.
class Card
{
public:
    Card();
    ~Card();
    vorn::records::TF_Nowy_czlonek* operator->() const { return card.get(); }
    vorn::records::TF_Nowy_czlonek& get() const { return *card; }
    // Opens the member as the members page does and shows the card.
    bool open(int id);
    // Opens the member, goes to the second tab and loads the list typ ("0".."3").
    bool openList(int id, const QString& typ);
    QPushButton* listButton(const QString& typ) const;
    // Selects the list's row and opens it in the detail panel.
    void openRow(int row);

    vorn::test::UnitContext u;

private:
    std::unique_ptr<vorn::records::TF_Nowy_czlonek> card;
};

} // namespace sublists
