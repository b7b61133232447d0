// The member card's second tab on the scratch database: the four lists of member 7 (rows in all of
// them) and member 8 (none), their own sort and colours, the export, the detail panel and its hidden
// writes; unit B's rows that name member 7 never show and never change.
#include "listtools/Frm_Export.h"
#include "main/core/context.h"
#include "main/records/czlonek_inne.h"
#include "sublists_fixture.h"
#include "sublists_tests.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QSqlQuery>
#include <QtTest>

using namespace vorn;
using Rows = QList<QStringList>;

namespace {

// The text holds a CR LF break and the signs < > and & on purpose. A list cell is expected to give
// it back unchanged, while the panel's QPlainTextEdit returns its breaks as a bare LF, which is
// why the panel tests expect "Linia 1\nLinia <2> & 3" for the same stored value.
const QString lines = QStringLiteral("Linia 1\r\nLinia <2> & 3");

// Sorting is driven by a real mouse click, so the header's own click handling runs as it does for
// a user. The header takes the mouse on its viewport, so the point is reckoned in viewport
// coordinates.
void clickHeader(QTreeWidget* list, int section)
{
    QHeaderView* header = list->header();
    // The middle of the section keeps the click away from its edges, where a header starts a
    // resize instead of a sort. For a section at 251 that is 120 wide the click lands at x = 311.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Reads the colour as it is painted, not the one set on the item, so a delegate's or a style's
// painting counts too. The row must be in view, because the picture covers the viewport alone.
QColor rowColour(QTreeWidget* list, int row)
{
    const QImage image = list->viewport()->grab().toImage();
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    // Column 0 is 1 pixel wide and column 1 is 250, so x = 200 lies in the name column, to the
    // right of the short kinds of dues that the colour test shows. A longer name there would put
    // text under the sampled pixel.
    return image.pixelColor(200, r.center().y());
}

// Gives a whole row as column to value, so that two calls around a save can be compared in one
// step and a change in a column nobody thought of shows too. Table and condition go into the
// statement as text; the values are bound.
QVariantMap stored(const QString& table, const QString& where, const test::Columns& values)
{
    return test::selectRow(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), values);
}

// A field of the open detail panel by its part of the entry: "first", "second", "day" or "notes".
QWidget* panelField(const records::TF_Nowy_czlonek& card, const QString& typ, const QString& field)
{
    // The first part of an entry sits in another widget for each kind of list: trainings use cmb1,
    // decorations cmb_odznacz, and equipment and dues share Edit1. The callers can then name the
    // part alone and leave the widget to this function.
    if (field == QLatin1String("first"))
        return typ == QLatin1String("1") ? static_cast<QWidget*>(card.cmb1)
               : typ == QLatin1String("2") ? static_cast<QWidget*>(card.cmb_odznacz)
                                           : static_cast<QWidget*>(card.Edit1);
    // Decorations have no second part: the panel hides Edit2 for them, so a change written as
    // "second=" makes sense for the other three lists.
    if (field == QLatin1String("second"))
        return card.Edit2;
    if (field == QLatin1String("day"))
        return card.Data1;
    // Whatever is not one of the three names above ends here, a misspelt field name included, so a
    // wrong name in a data row reads or writes the notes.
    return card.Uwagi2;
}

// Finds the widget's kind by trying the casts in turn. The last step is a static_cast with no
// check, so panelField must return nothing but a line edit, a combo box, a date edit or the plain
// text edit. A new kind of input needs its own branch before it.
QString panelText(const records::TF_Nowy_czlonek& card, const QString& typ, const QString& field)
{
    QWidget* w = panelField(card, typ, field);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentText();
    // The date is given in ISO form, not as the field displays it, so that the data rows can write
    // it like "2012-03-01" whatever display format the field has.
    if (auto* day = qobject_cast<QDateEdit*>(w))
        return day->date().toString(Qt::ISODate);
    return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

// "field=value", typed as the user types it.
void typeInPanel(const records::TF_Nowy_czlonek& card, const QString& typ, const QString& change)
{
    // The text is cut at the first equals sign only. The value keeps later ones and its blanks:
    // "first= " gives the field "first" and a value of one blank, which the test of an emptied
    // name needs.
    const QString field = change.section(QLatin1Char('='), 0, 0);
    const QString value = change.section(QLatin1Char('='), 1);
    QWidget* w = panelField(card, typ, field);
    // The same change goes in by another setter for each kind of widget. An editable combo box
    // takes any text, as a user could type it; a fixed one can only be set to an entry it has, and
    // findText gives -1 for a missing one, which leaves nothing chosen.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(value);
    else if (auto* list = qobject_cast<QComboBox*>(w))
        list->isEditable() ? list->setEditText(value) : list->setCurrentIndex(list->findText(value));
    else if (auto* day = qobject_cast<QDateEdit*>(w))
        day->setDate(QDate::fromString(value, Qt::ISODate));
    else
        static_cast<QPlainTextEdit*>(w)->setPlainText(value);
}

} // namespace

// Each test builds its own card, opens a list of member 7 or 8, acts on the widgets and compares
// the list, the panel, the messages and the tables. A slot ending in _data fills the table for the
// slot of the same name, which QtTest then runs once per row. The bodies are wrapped in try
// because an exception must not leave a test slot; QFAIL turns it into an ordinary failure with
// its text, and the run goes on.
class TstSubLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and again before each of its data rows. The
    // tests insert, change and delete rows, and the expected counts and positions hold only when
    // every run starts from the fixture's rows.
    void init() { sublists::writeMembers(); }

    // The captions and widths count the narrow first column, which holds the row's id and has no
    // caption. The expected rows leave it out, so they have one cell fewer than there are
    // captions. Ids are checked apart, because their values are not fixed here.
    void eachListShowsItsRows_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("status");
        const QStringList equipment{QString(), "Nazwa", "Data pobrania", "Ilość", "Uwagi"};
        const QStringList trainings{QString(), "Nazwa szkolenia", "Wynik", "Data szkolenia", "Uwagi"};
        const QStringList decorations{QString(), "Typ odznaczenia", "Data odznaczenia", "Uwagi"};
        const QStringList dues{QString(), "Typ składki", "Data składki", "Kwota", "Uwagi"};
        // Dates in ISO form sort as text in the order of time: 2020-01-15 stands before
        // 2021-03-01. The first row also carries the two-line note, so the notes column is checked
        // with its break and its markup signs.
        QTest::newRow("equipment by date")
            << 7 << "0" << equipment << QList<int>{1, 250, 120, 90, 150}
            << Rows{{"Buty specjalne", "2020-01-15", "2", lines}, {"Hełm", "2021-03-01", "1", "Rozmiar L"}}
            << "W sumie: 2";
        // The dates show that the order is not by date: the training of 2015 stands before the one
        // of 2012. If the list were sorted by date like the other three, these two rows would
        // change places.
        QTest::newRow("trainings by id")
            << 7 << "1" << trainings << QList<int>{1, 250, 100, 120, 250}
            << Rows{{"Szkolenie podstawowe", "5", "2015-06-01", ""}, {"Kurs KPP", "Zaliczony", "2012-02-01", lines}}
            << "Wszystkich szkoleń: 2";
        QTest::newRow("decorations by date")
            << 7 << "2" << decorations << QList<int>{1, 250, 120, 250}
            << Rows{{"ZŁOTY MEDAL", "2016-05-03", lines}, {"BRĄZOWY MEDAL", "2018-05-03", ""}}
            << "Wszystkich odznaczeń: 2";
        // The sum in single precision would miss the grosz: 98765.43 + 1234.56 + 0.01.
        QTest::newRow("dues by date, exact sum")
            << 7 << "3" << dues << QList<int>{1, 250, 120, 100, 150}
            << Rows{{"Darowizna", "2023-12-01", "98 765,43", lines},
                    {"Składka roczna", "2024-01-10", "1 234,56", ""},
                    {"Wpisowe", "2025-02-01", "0,01", ""}}
            << "Wszystkich składek: 3  / Koszt: 100 000,00";
        // The four rows for member 8 keep the captions and widths of the full lists. An empty list
        // must still set up its columns and give a count of 0, and for dues a total of 0,00 as
        // well.
        QTest::newRow("no equipment") << 8 << "0" << equipment << QList<int>{1, 250, 120, 90, 150} << Rows{}
                                      << "W sumie: 0";
        QTest::newRow("no trainings") << 8 << "1" << trainings << QList<int>{1, 250, 100, 120, 250} << Rows{}
                                      << "Wszystkich szkoleń: 0";
        QTest::newRow("no decorations") << 8 << "2" << decorations << QList<int>{1, 250, 120, 250} << Rows{}
                                        << "Wszystkich odznaczeń: 0";
        QTest::newRow("no dues") << 8 << "3" << dues << QList<int>{1, 250, 120, 100, 150} << Rows{}
                                 << "Wszystkich składek: 0  / Koszt: 0,00";
    }
    void eachListShowsItsRows()
    {
        QFETCH(int, member);
        QFETCH(QString, typ);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, widths);
        QFETCH(Rows, rows);
        QFETCH(QString, status);
        try {
            sublists::Card card;
            QVERIFY(card.openList(member, typ));
            QPushButton* pressed = card.listButton(typ);
            QCOMPARE(card->panel_inne_g->text(), QStringLiteral("Opcja: ") + pressed->text());
            // The list being shown is the one whose button is disabled; the other three stay open
            // to a click. The comparison covers both sides, so a button wrongly left enabled fails
            // as well as one wrongly disabled.
            for (const QString t : {"0", "1", "2", "3"})
                QCOMPARE(card.listButton(t)->isEnabled(), t != typ);
            QCOMPARE(card->PC2->currentWidget(), card->A_lista);
            QVERIFY(card->ToolBar1->isEnabled());
            QCOMPARE(sublists::captions(card->Lista_inne), captions);
            for (int c = 0; c < widths.size(); ++c)
                QCOMPARE(card->Lista_inne->columnWidth(c), widths[c]);
            QCOMPARE(sublists::cells(card->Lista_inne), rows);
            // A row loaded from the database carries its id as text in column 0. toInt gives 0 for
            // an empty or a non-numeric text, so the comparison with 0 catches both. Rows just
            // added in the panel are the exception and have no id there.
            for (int i = 0; i < card->Lista_inne->topLevelItemCount(); ++i)
                QVERIFY(card->Lista_inne->topLevelItem(i)->text(0).toInt() > 0);
            QCOMPARE(card->StatusBar_inne->text(), status);
            // Amounts and quantities stand at the right, results in the middle.
            if (typ == QLatin1String("0") || typ == QLatin1String("3")) {
                // Column 3 is the quantity in the equipment list and the amount in the dues list.
                // The mask drops the vertical part of the alignment, which would otherwise make
                // the numbers differ although the text stands at the right.
                QCOMPARE(card->Lista_inne->headerItem()->textAlignment(3) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
                // An empty list has no first item, and topLevelItem(0) would be null, so the
                // cell's alignment is looked at only when rows are expected. The header is checked
                // in either case.
                if (!rows.isEmpty())
                    QCOMPARE(card->Lista_inne->topLevelItem(0)->textAlignment(3) & Qt::AlignHorizontal_Mask,
                             int(Qt::AlignRight));
            }
            // Refreshing shows the same rows again.
            card->Odswiez_inne->click();
            QCOMPARE(sublists::cells(card->Lista_inne), rows);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // By date the dues already stand from the largest amount to the smallest: 98 765,43, then 1
    // 234,56, then 0,01. The first click on the amount column therefore has to turn the list round
    // to pass, and the second has to turn it back.
    void theCardSortsByItsOwnState()
    {
        try {
            sublists::Card card;
            QVERIFY(card.openList(7, QStringLiteral("3")));
            // This is a copy taken before the clicks. The card keeps a sort state of its own, and
            // the context's one must come out of three clicks on two columns exactly as it went
            // in, or sorting here would change the order of a list elsewhere.
            const listview::SortState mainBefore = card.u.ctx.sort;
            clickHeader(card->Lista_inne, 3);
            QCOMPARE(card->Lista_inne->topLevelItem(0)->text(3), QStringLiteral("0,01"));
            QCOMPARE(card->Lista_inne->topLevelItem(2)->text(3), QStringLiteral("98 765,43"));
            clickHeader(card->Lista_inne, 3);
            QCOMPARE(card->Lista_inne->topLevelItem(0)->text(3), QStringLiteral("98 765,43"));
            QCOMPARE(card->Lista_inne->topLevelItem(2)->text(3), QStringLiteral("0,01"));
            // Kinds compare without regard to case.
            clickHeader(card->Lista_inne, 1);
            // The column clicked before was left descending. The new column still starts
            // ascending, which puts Darowizna ahead of Składka roczna and Wpisowe; a direction
            // carried over from the other column would put Wpisowe first.
            QCOMPARE(card->Lista_inne->topLevelItem(0)->text(1), QStringLiteral("Darowizna"));
            QCOMPARE(card.u.ctx.sort.sort_desc, mainBefore.sort_desc);
            QCOMPARE(card.u.ctx.sort.index_column, mainBefore.index_column);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void rowColoursFollowTheSettings_data()
    {
        QTest::addColumn<int>("colouring");
        QTest::newRow("on") << 1;
        QTest::newRow("off") << 0;
    }
    void rowColoursFollowTheSettings()
    {
        QFETCH(int, colouring);
        try {
            sublists::Card card;
            // The settings are taken as a copy, changed and put back as a whole, before the list
            // is opened, so that the rows are built and painted with the new values.
            core::Ustawienia u = card.u.ctx.ust();
            u.Ust_czy_kolorowac_liste = colouring;
            u.Ust_kolor_listy = QColor(200, 255, 200);
            card.u.ctx.setUstawienia(u);
            QVERIFY(card.openList(7, QStringLiteral("3")));
            // A selected or current row is painted in the highlight colour, which would hide the
            // row's own. Both have to go: clearing the selection alone leaves the current item,
            // which may still be marked.
            card->Lista_inne->clearSelection();
            card->Lista_inne->setCurrentIndex(QModelIndex());
            const QColor window = card->Lista_inne->palette().color(QPalette::Base);
            QCOMPARE(rowColour(card->Lista_inne, 0), window);
            // The second of three rows takes the set colour and its neighbours keep the list's
            // base colour, so the tint falls on every other row, starting with the second. With
            // colouring off, the same row must look like the others.
            QCOMPARE(rowColour(card->Lista_inne, 1), colouring ? QColor(200, 255, 200) : window);
            QCOMPARE(rowColour(card->Lista_inne, 2), window);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void printingAList()
    {
        try {
            sublists::Card card;
            // Member 8 has no trainings, so printing must stop at one message. The check of the
            // shown dialogs further on proves that the export wizard was not opened behind it.
            QVERIFY(card.openList(8, QStringLiteral("1")));
            card->drukuj_inne->click();
            QCOMPARE(card.u.messages.messages().size(), 1);
            const ui::Message empty = card.u.messages.last();
            QCOMPARE(empty.kind, 0);
            QCOMPARE(empty.title, QStringLiteral("Brak danych"));
            QCOMPARE(empty.text, QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"));
            QVERIFY(card.u.modals.shown().isEmpty());
            // The same card is used for both halves of the test, so it is put away before it is
            // opened for another member.
            card->hide();

            QVERIFY(card.openList(7, QStringLiteral("1")));
            QString title;
            Rows rows;
            // The handler has to be in place before the click, because the wizard runs inside it.
            // The handler copies the title and the rows into local variables, and they are
            // compared after the click has returned and no dialog is open any more.
            card.u.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
                auto* wizard = static_cast<listtools::TF_Export*>(d);
                title = wizard->naglowek->text();
                rows = sublists::cells(wizard->tmp_lista_export);
                // Rejecting ends the wizard, so that the click that opened it can return; nothing
                // is exported.
                wizard->reject();
            });
            card->drukuj_inne->click();
            // Without this check a wizard that never opened would show only as an empty title
            // below, and it would be harder to see why.
            QVERIFY(card.u.modals.problems().isEmpty());
            QCOMPARE(title, QStringLiteral("Lista szkoleń: Kowalski Jan"));
            // The wizard's list must have the same cells in the same order as the card's. The
            // parentheses around Rows are needed: without them the commas inside the braces would
            // split the macro's arguments.
            QCOMPARE(rows, (Rows{{"Szkolenie podstawowe", "5", "2015-06-01", ""},
                                 {"Kurs KPP", "Zaliczony", "2012-02-01", lines}}));
            // Back from the wizard the card shows its first tab again.
            QCOMPARE(card->PageControl1->currentIndex(), 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Back from the export wizard on the first tab, the user opens the second tab again and picks the
    // list just printed straight away: its button is not left disabled beside the picture page.
    void theListPrintedIsChosenAgainAfterTheWizard()
    {
        try {
            sublists::Card card;
            QVERIFY(card.openList(7, QStringLiteral("3")));
            // The wizard is only closed here; what it shows is checked in the printing test. The
            // later call to allUsed proves that it was really opened, since otherwise the card
            // would have had no reason to leave its second tab.
            card.u.modals.expect(QStringLiteral("TF_Export"), [](QDialog* d) { d->reject(); });
            card->drukuj_inne->click();
            QVERIFY(card.u.modals.allUsed());
            QCOMPARE(card->PageControl1->currentIndex(), 0);

            card->Inne_ust->click();
            QCOMPARE(card->PageControl1->currentIndex(), 1);
            // Coming back to the second tab starts with no list chosen: the picture page is in
            // front. So all four buttons must be enabled, the one for the dues just printed
            // included, for a disabled one could not be clicked to bring its list back.
            QCOMPARE(card->PC2->currentWidget(), card->A_obraz);
            for (const QString t : {"0", "1", "2", "3"})
                QVERIFY2(card.listButton(t)->isEnabled(), qPrintable(t));
            card.listButton(QStringLiteral("3"))->click();
            QCOMPARE(card->PC2->currentWidget(), card->A_lista);
            // The rows and the status text show that the click loaded the list anew; the page
            // alone could come to the front with nothing in it.
            QCOMPARE(card->Lista_inne->topLevelItemCount(), 3);
            QCOMPARE(card->StatusBar_inne->text(), QStringLiteral("Wszystkich składek: 3  / Koszt: 100 000,00"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A decoration opened in the detail panel shows its whole name from its first letter, in a box
    // as wide as the panel's other fields, with the date right below it (no row is left empty
    // between them); a long dictionary entry does not narrow the box either.
    void aDecorationShowsWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        // The last column tells whether the name is expected to fit. It is checked both ways, so
        // the third name must really be too long for the box; if the box grew enough to hold it,
        // the case of a cut name would no longer be tested and the row would fail.
        QTest::newRow("short") << "BRĄZOWY MEDAL" << true;
        QTest::newRow("long") << "SREBRNY MEDAL ZA ZASŁUGI DLA POŻARNICTWA" << true;
        // The column holds 150 characters, more than any box shows: the name starts at its first letter.
        QTest::newRow("longer than any box")
            << "ZŁOTY ZNAK ZWIĄZKU OCHOTNICZYCH STRAŻY POŻARNYCH RZECZYPOSPOLITEJ POLSKIEJ ZA ZASŁUGI" << false;
    }
    void aDecorationShowsWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, fits);
        try {
            sublists::Card card;
            // The dictionary's second entry is far longer than the short name. A combo box may
            // take its size from its entries, so this one would show if the layout let the
            // dictionary decide the box's width.
            card.u.ctx.setLista(core::Lista::odznaczenia,
                                {QStringLiteral("BRĄZOWY MEDAL"), QStringLiteral("MEDAL 100-LECIA POŻARNICTWA POLSKIEGO NA ZIEMIACH WSCHODNICH")});
            // The row is written before the list is opened, so the card loads it like a stored
            // one. Its date in 2001 lies before the member's other decorations, which puts it
            // first in the list.
            test::insertRow(QStringLiteral("Czlonek_Odznaczenia"),
                            {{QStringLiteral("NIP_ID"), test::unitA}, {QStringLiteral("id_czlonek"), 7},
                             {QStringLiteral("Typ_odznaczenia"), name}, {QStringLiteral("Data_odznaczenia"), QStringLiteral("2001-05-04")},
                             {QStringLiteral("Data_rej"), QStringLiteral("2001-05-04")}, {QStringLiteral("Rok"), 2001}});
            QVERIFY(card.openList(7, QStringLiteral("2")));
            // The row is searched by name because its place depends on the dates. For the short
            // name two rows match, the fixture's and the one added, and the loop keeps the last;
            // either will do, since only the name and the layout are looked at.
            int row = -1;
            for (int i = 0; i < card->Lista_inne->topLevelItemCount(); ++i)
                if (card->Lista_inne->topLevelItem(i)->text(1) == name)
                    row = i;
            QVERIFY(row >= 0);
            card.openRow(row);
            // The panel has just been shown and its layout may still be waiting for an event.
            // Without this the sizes measured below could be those from before the panel opened.
            QCoreApplication::processEvents();
            QComboBox* box = card->cmb_odznacz;
            QLineEdit* edit = box->lineEdit();
            QCOMPARE(box->currentText(), name);
            // The whole name fits the edit; one longer than any box shows from its first letter.
            const QMargins margins = edit->textMargins();
            // The width left for text is that of the inner rectangle without the edit's own text
            // margins; the arrow of the combo box is outside the edit and so already left out.
            const int room = edit->contentsRect().width() - margins.left() - margins.right();
            QVERIFY2((edit->fontMetrics().horizontalAdvance(name) + 4 <= room) == fits, qPrintable(QString::number(room)));
            // A line edit scrolls to keep its cursor in view, and setting a text puts the cursor
            // at the end. A long name would then show its last letters, so the cursor has to be
            // moved back to the start.
            QCOMPARE(edit->cursorPosition(), 0);
            // From the fields' left edge to the panel's right one, over the button beside them.
            const auto at = [&](const QWidget* w) { return QRect(w->mapTo(&card.get(), QPoint()), w->size()); };
            // The three widgets may have different parents, so their positions are all mapped to
            // the card before they are compared. Both edges come from QRect in the same way, so
            // its right edge of left + width - 1 does no harm.
            const QRect boxAt = at(box);
            // The gap to the box is measured from this row's top. QRect's bottom is top + height -
            // 1, so two fields that touch would give a gap of 1; a row left empty between them
            // would push the value past the limit of 16.
            const QRect dateAt = at(card->Data1);
            QCOMPARE(boxAt.left(), dateAt.left());
            QCOMPARE(boxAt.right(), at(card->Anuluj_Inne).right());
            // The card's smallest width is bounded too, so the long dictionary entry can neither
            // narrow the box nor push the whole card wider than 1366 pixels.
            QVERIFY(card->minimumSizeHint().width() <= 1366);
            // The date row follows with no more than the rows' spacing between them.
            QVERIFY2(dateAt.top() - boxAt.bottom() <= 16, qPrintable(QString::number(dateAt.top() - boxAt.bottom())));
            // The picture's name comes from the data row's tag with its blanks turned into
            // underscores, so the three rows do not overwrite each other.
            QVERIFY(test::saveGrab(&card.get(), QStringLiteral("member_decoration_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theDetailPanel_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("captions"); // et1, et2, et3; et2 empty when hidden
        QTest::addColumn<QString>("input");        // the first input shown
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("notes");
        // Row numbers count in the order the list is opened in: for equipment row 0 is the older
        // entry, for trainings row 1 is the one with the higher id. A change to a list's order or
        // to the fixture moves these numbers.
        QTest::newRow("equipment") << "0" << 0 << QStringList{"Nazwa", "Ilość", "Data pobrania"} << "Edit1"
                                   << "Buty specjalne" << "2" << "2020-01-15" << "Linia 1\nLinia <2> & 3";
        QTest::newRow("training") << "1" << 1 << QStringList{"Typ szkolenia", "Wynik:", "Data szkolenia"} << "cmb1"
                                  << "Kurs KPP" << "Zaliczony" << "2012-02-01" << "Linia 1\nLinia <2> & 3";
        // A training the dictionary lacks still shows its stored name.
        QTest::newRow("training not listed")
            << "1" << 0 << QStringList{"Typ szkolenia", "Wynik:", "Data szkolenia"} << "cmb1" << "Szkolenie podstawowe"
            << "5" << "2015-06-01" << "";
        // An empty caption in the middle stands for a part that this kind does not have. The test
        // then expects Edit2 to be hidden and does not look at its text.
        QTest::newRow("decoration") << "2" << 1 << QStringList{"Typ odznaczenia", QString(), "Data odznaczenia"}
                                    << "cmb_odznacz" << "BRĄZOWY MEDAL" << QString() << "2018-05-03" << "";
        QTest::newRow("due with group blanks")
            << "3" << 0 << QStringList{"Typ składki", "Kwota składki", "Data składki"} << "Edit1" << "Darowizna"
            << "98 765,43" << "2023-12-01" << "Linia 1\nLinia <2> & 3";
    }
    void theDetailPanel()
    {
        QFETCH(QString, typ);
        QFETCH(int, row);
        QFETCH(QStringList, captions);
        QFETCH(QString, input);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, day);
        QFETCH(QString, notes);
        try {
            sublists::Card card;
            // The dictionary has two entries and lacks "Szkolenie podstawowe". The row with that
            // training must still show its name, and the count of 2 at the end proves that closing
            // the panel leaves the choices as the dictionary gives them.
            card.u.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP"), QStringLiteral("Kurs dowódców")});
            QVERIFY(card.openList(7, typ));
            // Without a selection nothing opens.
            card->edytuj_inneClick();
            QVERIFY(!card->editPanelOpen());

            card.openRow(row);
            QVERIFY(card->editPanelOpen());
            // The panel serves both a new row and a stored one, and flaga2 tells them apart: "1"
            // here for an opened row, "0" in the test that adds one.
            QCOMPARE(card->flaga2, QStringLiteral("1"));
            // The place in the list and the id in the table are kept apart: item2 is the row's
            // number as text, Id_inne the text of the hidden column. The first finds the list row
            // to refresh after a save, the second the stored row to write.
            QCOMPARE(card->item2, QString::number(row));
            QCOMPARE(card->Id_inne, card->Lista_inne->topLevelItem(row)->text(0));
            // While the panel is open, the list, its tool bar and the list buttons are shut off.
            // Otherwise another row or another list could be chosen and the number kept in item2
            // would point at the wrong row.
            QVERIFY(!card->Lista_inne->isEnabled());
            QVERIFY(!card->ToolBar1->isEnabled());
            QVERIFY(!card->wyposazenie->isEnabled() && !card->skladki->isEnabled());
            QCOMPARE(card->et1->text(), captions[0]);
            QCOMPARE(card->et3->text(), captions[2]);
            // isHidden is asked instead of isVisible because it tells whether this widget itself
            // was hidden, whatever the state of its parents.
            QCOMPARE(!card->Edit2->isHidden(), !captions[1].isEmpty());
            if (!captions[1].isEmpty()) {
                QCOMPARE(card->et2->text(), captions[1]);
                QCOMPARE(card->Edit2->text(), second);
            }
            // One of the three inputs is shown and the other two are hidden. The loop compares
            // object names, so the widgets must be named like their members.
            for (QWidget* w : {static_cast<QWidget*>(card->Edit1), static_cast<QWidget*>(card->cmb1),
                               static_cast<QWidget*>(card->cmb_odznacz)})
                QCOMPARE(!w->isHidden(), w->objectName() == input);
            const QString shown = input == QLatin1String("Edit1")  ? card->Edit1->text()
                                  : input == QLatin1String("cmb1") ? card->cmb1->currentText()
                                                                   : card->cmb_odznacz->currentText();
            QCOMPARE(shown, first);
            QCOMPARE(card->Data1->date().toString(Qt::ISODate), day);
            QCOMPARE(card->Uwagi2->toPlainText(), notes);
            // Pictures are saved only when the environment variable names a folder; an ordinary
            // run writes none. The name holds the kind alone, so the two training rows write to
            // the same file.
            if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
                card->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/panel-%1.png").arg(typ));

            // Esc closes the panel and gives the list back.
            QTest::keyClick(&card.get(), Qt::Key_Escape);
            QVERIFY(!card->editPanelOpen());
            QVERIFY(card->Lista_inne->isEnabled());
            QVERIFY(card->ToolBar1->isEnabled());
            // Esc must be used up by the panel. If it reached the card as well, the card could
            // close or leave the second tab, and the user would lose the list.
            QCOMPARE(card->PageControl1->currentIndex(), 1);
            // The stored name that the dictionary lacked was shown for this row only.
            if (typ == QLatin1String("1"))
                QCOMPARE(card->cmb1->count(), 2);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Closed by its frame with a row open in the panel, the card gives the next member a usable
    // second tab: the list, its four buttons and its tool bar enabled.
    void aCardClosedByItsFrameLeavesTheListsUsable()
    {
        try {
            sublists::Card card;
            QVERIFY(card.openList(7, QStringLiteral("0")));
            card.openRow(0);
            QVERIFY(card->editPanelOpen());
            QVERIFY(!card->Lista_inne->isEnabled());
            QVERIFY(card->close()); // the close event, as the frame's button sends it
            // The card is hidden but not destroyed: the same object is opened again for member 8
            // below, so whatever the open panel had disabled would still be disabled then.
            QVERIFY(!card->isVisible());

            QVERIFY(card.openList(8, QStringLiteral("1")));
            QVERIFY(!card->editPanelOpen());
            QVERIFY(card->Lista_inne->isEnabled());
            QVERIFY(card->ToolBar1->isEnabled());
            // The trainings' button is left out of this loop: their list is the one shown, so its
            // button is disabled by rule.
            for (const char* typ : {"0", "2", "3"})
                QVERIFY(card.listButton(QString::fromLatin1(typ))->isEnabled());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A row open in the panel when the card goes back to its first tab, by any way there: back on the
    // second tab the panel is closed, and the list, its four buttons and its tool bar all work, so the
    // row opens again.
    void backOnTheFirstTabNoRowStaysOpen_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the statistics window and back") << "Statystyki";
        QTest::newRow("Cofnij") << "OK2";
        QTest::newRow("the first tab chosen") << "tab";
    }
    void backOnTheFirstTabNoRowStaysOpen()
    {
        QFETCH(QString, way);
        try {
            sublists::Card card;
            // Counts the openings of the statistics window. It must end at 1 for the way through
            // that window and at 0 for the other two, which shows that each way did what its name
            // says.
            int statistics = 0;
            // The statistics window is looked up by name in the registry, so this entry takes its
            // place and returns at once. The signature is written out in full because the entry is
            // registered under that type, and the lambda's parameters have to match it.
            core::registry().offer<void(core::MainContext&, QWidget*, const QString&, int, const QString&)>(
                QStringLiteral("TF_Sprzet_statystyki"),
                [&](core::MainContext&, QWidget*, const QString&, int, const QString&) { ++statistics; });
            QVERIFY(card.openList(7, QStringLiteral("0")));
            card.openRow(0);
            QVERIFY(card->editPanelOpen());
            // Unlike the list and its tool bar, this button stays enabled with a row open. That
            // makes the first way possible at all.
            QVERIFY(card->Statystyki->isEnabled());
            if (way == QLatin1String("Statystyki"))
                sublists::click(card->Statystyki);
            else if (way == QLatin1String("OK2"))
                sublists::click(card->OK2);
            else
                QTest::mouseClick(card->PageControl1->tabBar(), Qt::LeftButton, {},
                                  card->PageControl1->tabBar()->tabRect(0).center());
            QCOMPARE(statistics, way == QLatin1String("Statystyki") ? 1 : 0);
            QCOMPARE(card->PageControl1->currentIndex(), 0);
            // The button OK2 belongs to the second tab's work and must be gone once the first tab
            // is in front, whichever way led there.
            QVERIFY(card->OK2->isHidden());

            sublists::click(card->Inne_ust);
            QCOMPARE(card->PageControl1->currentIndex(), 1);
            QVERIFY(!card->editPanelOpen());
            // No list is chosen after the return, so no button may be disabled, neither by the
            // panel that was open nor by the equipment list that was shown.
            for (const QString t : {"0", "1", "2", "3"})
                QVERIFY2(card.listButton(t)->isEnabled(), qPrintable(t));
            sublists::click(card.listButton(QStringLiteral("0")));
            QVERIFY(card->Lista_inne->isEnabled());
            QVERIFY(card->ToolBar1->isEnabled());
            QVERIFY(!card.listButton(QStringLiteral("0"))->isEnabled());
            QCOMPARE(card->Lista_inne->topLevelItemCount(), 2);
            // The point is the middle of the second row in viewport coordinates, where the list
            // takes its mouse events. The single click and the double click both go there, so the
            // row is opened as a user would open it and not by a direct call.
            const QPoint at = card->Lista_inne->visualItemRect(card->Lista_inne->topLevelItem(1)).center();
            QTest::mouseClick(card->Lista_inne->viewport(), Qt::LeftButton, {}, at);
            if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
                card->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/sublist-%1.png").arg(QTest::currentDataTag()));
            QTest::mouseDClick(card->Lista_inne->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(card->editPanelOpen());
            // Before the detour the first row was open; the name of the second one proves that the
            // panel was filled afresh and did not keep what it showed earlier.
            QCOMPARE(card->Edit1->text(), QStringLiteral("Hełm"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The panel's save writes only what its user changed there: another installation's change to the
    // same row stands when nothing was changed, and a row deleted meanwhile is said to be gone.
    void anOpenedRowKeepsWhatOthersWrote_data()
    {
        QTest::addColumn<QString>("other"); // what the other installation does while the row is open
        QTest::newRow("another name written") << "UPDATE Czlonek_Wyposazenie SET Nazwa = 'Hełm biały' WHERE id = :id";
        QTest::newRow("the row deleted") << "DELETE FROM Czlonek_Wyposazenie WHERE id = :id";
    }
    void anOpenedRowKeepsWhatOthersWrote()
    {
        QFETCH(QString, other);
        try {
            sublists::Card card;
            QVERIFY(card.openList(7, QStringLiteral("0")));
            // The id is read before the row is opened, because the other installation's statement
            // needs it and the list row may change afterwards.
            const int id = card->Lista_inne->topLevelItem(1)->text(0).toInt();
            card.openRow(1);
            // This runs between opening and saving, so what the panel holds is now out of date.
            // Saving all its fields would put the old name back over the new one.
            sql::execute(test::ScratchDatabase::instance().admin(), other, {{QStringLiteral(":id"), id}});
            // The state to keep is the one after the other's statement, not the one from before
            // the panel opened. For the deleted row it is whatever the lookup gives when there is
            // none, and the same must come back after the save.
            const QVariantMap before = stored(QStringLiteral("Czlonek_Wyposazenie"), QStringLiteral("id = :id"), {{":id", id}});
            // The count guards against a save that answers a missing row by inserting it again.
            const int rows = test::countRows(QStringLiteral("Czlonek_Wyposazenie"));
            card->OK_inne->click();
            QCOMPARE(stored(QStringLiteral("Czlonek_Wyposazenie"), QStringLiteral("id = :id"), {{":id", id}}), before);
            QCOMPARE(test::countRows(QStringLiteral("Czlonek_Wyposazenie")), rows);
            if (other.startsWith(QLatin1String("DELETE"))) {
                QCOMPARE(card.u.messages.texts(), QStringList{QStringLiteral("Wybrany wpis został usunięty z bazy")});
            } else {
                QVERIFY(card.u.messages.isEmpty());
                // Makes sure the other installation's statement really took effect; had it matched
                // no row, the comparison before and after would pass without testing anything.
                QCOMPARE(before.value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Hełm biały"));
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // After the panel's save the list row shows the row as stored: another installation's change to
    // another column beside this user's. Opened again, the panel starts from it, so the next save of
    // a third column leaves the other installation's value in the row.
    void anOpenedRowShowsWhatOthersWrote_data()
    {
        // The body finds the list row by the same number after both saves, so a change may not
        // move it. The due goes from 2024-01-10 to 2024-02-10 and stays between 2023-12-01 and
        // 2025-02-01; the decoration's new date is still the later of two; trainings are in the
        // order of their ids.
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("other");  // the other installation's write while the row is open
        QTest::addColumn<QString>("mine");   // the user's change in the first opening
        QTest::addColumn<QString>("then");   // and in the second
        QTest::addColumn<QString>("seen");   // the other's value in the panel opened again
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("reloaded");
        const QStringList equipment{"Hełm biały", "2021-03-01", "3", "Od magazynu"};
        // Three columns are written by turns: the other one sets the notes, this user the name and
        // then the quantity. After the first save the list shows the new name and the foreign note
        // with the old quantity 1; after the second the quantity is 3 and the note is still there.
        QTest::newRow("equipment") << "0" << 1 << "UPDATE Czlonek_Wyposazenie SET Uwagi = 'Od magazynu' WHERE id = :id"
                                   << "first=Hełm biały" << "second=3" << "notes=Od magazynu"
                                   << QStringList{"Hełm biały", "2021-03-01", "1", "Od magazynu"} << equipment
                                   << equipment;
        const QStringList training{"Kurs KPP", "dobry", "2012-03-01", "Po egzaminie"};
        // The other one changes the result from Zaliczony to dobry while this user moves the date.
        // The panel opened again must show dobry, or the second save, which is about the notes,
        // could bring the old result back.
        QTest::newRow("training") << "1" << 1 << "UPDATE Czlonek_Szkolenia SET Wynik = 'dobry' WHERE id = :id"
                                  << "day=2012-03-01" << "notes=Po egzaminie" << "second=dobry"
                                  << QStringList{"Kurs KPP", "dobry", "2012-03-01", lines} << training << training;
        // The decoration this user names stays as typed in the list.
        QTest::newRow("decoration") << "2" << 1
                                    << "UPDATE Czlonek_Odznaczenia SET Uwagi = 'Nadane przez zarząd' WHERE id = :id"
                                    << "day=2018-06-01" << "first=Srebrny medal" << "notes=Nadane przez zarząd"
                                    << QStringList{"BRĄZOWY MEDAL", "2018-06-01", "Nadane przez zarząd"}
                                    << QStringList{"Srebrny medal", "2018-06-01", "Nadane przez zarząd"}
                                    << QStringList{"SREBRNY MEDAL", "2018-06-01", "Nadane przez zarząd"};
        const QStringList renamed{"SREBRNY MEDAL", "2018-06-01", "Nadane przez zarząd"};
        // Here the column changed by the other is the name itself. This user never types it, so
        // the list shows it upper-cased as it is stored, right after the first save.
        QTest::newRow("decoration renamed by the other")
            << "2" << 1 << "UPDATE Czlonek_Odznaczenia SET Typ_odznaczenia = 'SREBRNY MEDAL' WHERE id = :id"
            << "notes=Nadane przez zarząd" << "day=2018-06-01" << "first=SREBRNY MEDAL"
            << QStringList{"SREBRNY MEDAL", "2018-05-03", "Nadane przez zarząd"} << renamed << renamed;
        const QStringList due{"Składka 2024", "2024-02-10", "1 500,00", ""};
        // The amount is written as 1500 by the other and has to appear as "1 500,00" in the list
        // and in the panel, with the group blank and two decimals.
        QTest::newRow("due") << "3" << 1 << "UPDATE Czlonek_Skladki SET Kwota = 1500 WHERE id = :id"
                             << "first=Składka 2024" << "day=2024-02-10" << "second=1 500,00"
                             << QStringList{"Składka 2024", "2024-01-10", "1 500,00", ""} << due << due;
    }
    void anOpenedRowShowsWhatOthersWrote()
    {
        QFETCH(QString, typ);
        QFETCH(int, row);
        QFETCH(QString, other);
        QFETCH(QString, mine);
        QFETCH(QString, then);
        QFETCH(QString, seen);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, reloaded);
        try {
            // Unit B has rows that name the same member number. Taken before the saves and
            // compared at the end, they show that no statement reached past the unit.
            const QStringList others = sublists::unitBRows();
            sublists::Card card;
            card.u.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP"), QStringLiteral("Kurs dowódców")});
            QVERIFY(card.openList(7, typ));
            const QString id = card->Lista_inne->topLevelItem(row)->text(0);
            card.openRow(row);
            sql::execute(test::ScratchDatabase::instance().admin(), other, {{QStringLiteral(":id"), id.toInt()}});
            typeInPanel(card.get(), typ, mine);
            card->OK_inne->click();
            QVERIFY(card.u.messages.isEmpty());
            QVERIFY(!card->editPanelOpen());
            QCOMPARE(sublists::cells(card->Lista_inne).at(row), first);

            card.openRow(row);
            const QString field = seen.section(QLatin1Char('='), 0, 0);
            // The text after the equals sign is what the other one wrote. Finding it in the panel
            // proves that the panel was filled from the stored row and not from the values it had
            // in its first opening.
            QCOMPARE(panelText(card.get(), typ, field), seen.section(QLatin1Char('='), 1));
            typeInPanel(card.get(), typ, then);
            card->OK_inne->click();
            QVERIFY(card.u.messages.isEmpty());
            QCOMPARE(sublists::cells(card->Lista_inne).at(row), second);

            // The list loaded again shows the row as the database holds it.
            card->Odswiez_inne->click();
            // Loading builds the items anew, so the row is looked up by its id and not by its old
            // number.
            const QList<QStringList> rows = sublists::cells(card->Lista_inne);
            int at = -1;
            for (int i = 0; i < card->Lista_inne->topLevelItemCount(); ++i) {
                if (card->Lista_inne->topLevelItem(i)->text(0) == id)
                    at = i;
            }
            QVERIFY(at >= 0);
            // For three kinds this equals what the list showed after the second save. A
            // decoration's name typed by this user differs: "Srebrny medal" in the list until now,
            // "SREBRNY MEDAL" once it comes from the table.
            QCOMPARE(rows.at(at), reloaded);
            QCOMPARE(sublists::unitBRows(), others);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aNewRowIsStoredInItsForm_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected"); // name column = value, ...
        QTest::addColumn<QStringList>("shown");
        // Blanks around the input are dropped before it is stored: "  Pas bojowy " becomes "Pas
        // bojowy" and " 3 " the number 3. The note typed with a bare LF is expected with CR LF, in
        // the table and in the list.
        QTest::newRow("equipment") << "0" << "  Pas bojowy " << " 3 " << "Czlonek_Wyposazenie"
                                   << QStringList{"Nazwa=Pas bojowy", "Ilosc=3", "Data_pobrania=2026-03-02"}
                                   << QStringList{"Pas bojowy", "2026-03-02", "3", "Uwaga\r\n<b>&"};
        // A training is stored by its name and by its place in the dictionary, counted from 0:
        // "Kurs dowódców" is the second of the two entries the body sets, so id_typ_szkolenia is
        // 1.
        QTest::newRow("training") << "1" << "Kurs dowódców" << "dobry" << "Czlonek_Szkolenia"
                                  << QStringList{"Typ_szkolenia=Kurs dowódców", "id_typ_szkolenia=1", "Wynik=dobry",
                                                 "Data_szkolenia=2026-03-02"}
                                  << QStringList{"Kurs dowódców", "dobry", "2026-03-02", "Uwaga\r\n<b>&"};
        // The table gets the name trimmed and in capitals, Polish letters included, while the list
        // shows it as typed with its blanks until it is loaded again.
        QTest::newRow("decoration") << "2" << " srebrny krzyż zasługi " << QString() << "Czlonek_Odznaczenia"
                                    << QStringList{"Typ_odznaczenia=SREBRNY KRZYŻ ZASŁUGI", "Data_odznaczenia=2026-03-02"}
                                    << QStringList{" srebrny krzyż zasługi ", "2026-03-02", "Uwaga\r\n<b>&"};
        // The amount is read with a blank between groups and a comma: "1 250,5" is stored as
        // 1250.50 and shown as "1 250,50".
        QTest::newRow("due") << "3" << " Składka 2026 " << "1 250,5" << "Czlonek_Skladki"
                             << QStringList{"Typ=Składka 2026", "Kwota=1250.50", "Data_skladki=2026-03-02"}
                             << QStringList{"Składka 2026", "2026-03-02", "1 250,50", "Uwaga\r\n<b>&"};
    }
    void aNewRowIsStoredInItsForm()
    {
        QFETCH(QString, typ);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, shown);
        try {
            const QStringList others = sublists::unitBRows();
            sublists::Card card;
            card.u.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP"), QStringLiteral("Kurs dowódców")});
            QVERIFY(card.openList(7, typ));
            const int before = card->Lista_inne->topLevelItemCount();
            card->Nowy_inneClick();
            QVERIFY(card->editPanelOpen());
            QCOMPARE(card->flaga2, QStringLiteral("0"));
            // A new entry starts on the fixture's day, not on the computer's, so the test gives
            // the same result whenever it runs. For equipment the quantity starts at 1.
            QCOMPARE(card->Data1->date(), test::fixtureNow.date());
            if (typ == QLatin1String("0"))
                QCOMPARE(card->Edit2->text(), QStringLiteral("1"));
            if (typ == QLatin1String("1"))
                card->cmb1->setCurrentIndex(card->cmb1->findText(first));
            else if (typ == QLatin1String("2"))
                card->cmb_odznacz->setEditText(first);
            else
                card->Edit1->setText(first);
            // For a decoration this sets a hidden field to an empty text, which has no effect on
            // what is stored.
            card->Edit2->setText(second);
            // The day is later than every date the member has in these lists, the latest being
            // 2025-02-01. The new row therefore stands last in a list sorted by date, and the
            // checks below can look for it there.
            card->Data1->setDate(QDate(2026, 3, 2));
            card->Uwagi2->setPlainText(QStringLiteral("Uwaga\n<b>&"));
            card->OK_inneClick();
            QVERIFY(card.u.messages.isEmpty());
            QVERIFY(!card->editPanelOpen());

            // The new row's id is not known, so it is found by its day of registration. That day,
            // 2026-06-15, is not the date typed in the panel, so the two columns cannot be mixed
            // up unnoticed.
            const QVariantMap row = stored(table, QStringLiteral("NIP_ID = :nip AND id_czlonek = 7 AND Data_rej = :day"),
                                           {{":nip", test::unitA}, {":day", QStringLiteral("2026-06-15")}});
            QVERIFY(!row.isEmpty());
            for (const QString& pair : expected) {
                const QString column = pair.section(QLatin1Char('='), 0, 0);
                const QVariant value = row.value(column);
                // The amount is compared as a number written with two decimals, because the driver
                // may hand the value over with or without the trailing zero: 1250.5 and 1250.50
                // both give "1250.50".
                QCOMPARE(column == QLatin1String("Kwota") ? QString::number(value.toDouble(), 'f', 2) : value.toString(),
                         pair.section(QLatin1Char('='), 1));
            }
            QCOMPARE(row.value("Uwagi").toString(), QStringLiteral("Uwaga\r\n<b>&"));
            QCOMPARE(row.value("Rok").toString(), QStringLiteral("2026"));
            // The new row stands in the list without an id until the list is loaded again.
            QCOMPARE(card->Lista_inne->topLevelItemCount(), before + 1);
            // Counted from 0, the old number of rows is the index of the one added.
            QTreeWidgetItem* added = card->Lista_inne->topLevelItem(before);
            QCOMPARE(added->text(0), QString());
            QCOMPARE(sublists::cells(card->Lista_inne).last(), shown);
            QCOMPARE(sublists::unitBRows(), others);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void anOpenedRowIsUpdated_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("shown");
        // The blank after the name is dropped both in the table and in the list. The date and the
        // note are not touched and must still be there in the row shown.
        QTest::newRow("equipment") << "0" << 1 << "Hełm biały " << "4" << "Czlonek_Wyposazenie"
                                   << QStringList{"Nazwa=Hełm biały", "Ilosc=4"}
                                   << QStringList{"Hełm biały", "2021-03-01", "4", "Rozmiar L"};
        // Choosing another training must move both columns: the name, and with it the dictionary
        // place, which becomes 1.
        QTest::newRow("training") << "1" << 1 << "Kurs dowódców" << "bardzo dobry" << "Czlonek_Szkolenia"
                                  << QStringList{"Typ_szkolenia=Kurs dowódców", "id_typ_szkolenia=1",
                                                 "Wynik=bardzo dobry"}
                                  << QStringList{"Kurs dowódców", "bardzo dobry", "2012-02-01", lines};
        // The list shows the decoration as typed, the table upper-cased.
        QTest::newRow("decoration") << "2" << 1 << "Brązowy Krzyż" << QString() << "Czlonek_Odznaczenia"
                                    << QStringList{"Typ_odznaczenia=BRĄZOWY KRZYŻ"}
                                    << QStringList{"Brązowy Krzyż", "2018-05-03", ""};
        // The amount as the panel shows it, with its group blank, reads back as its value.
        QTest::newRow("due as shown") << "3" << 0 << "Darowizna" << QString() << "Czlonek_Skladki"
                                      << QStringList{"Typ=Darowizna", "Kwota=98765.43"}
                                      << QStringList{"Darowizna", "2023-12-01", "98 765,43", lines};
    }
    void anOpenedRowIsUpdated()
    {
        QFETCH(QString, typ);
        QFETCH(int, row);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, table);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, shown);
        try {
            const QStringList others = sublists::unitBRows();
            sublists::Card card;
            card.u.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP"), QStringLiteral("Kurs dowódców")});
            QVERIFY(card.openList(7, typ));
            const int id = card->Lista_inne->topLevelItem(row)->text(0).toInt();
            card.openRow(row);
            if (typ == QLatin1String("1"))
                card->cmb1->setCurrentIndex(card->cmb1->findText(first));
            else if (typ == QLatin1String("2"))
                card->cmb_odznacz->setEditText(first);
            else
                card->Edit1->setText(first);
            // An empty entry means that the panel's second field stays as it was filled. In the
            // row for the due this leaves "98 765,43" in the field, so the save meets the
            // program's own way of writing the amount and must keep 98765.43.
            if (!second.isEmpty())
                card->Edit2->setText(second);
            card->OK_inneClick();
            QVERIFY(card.u.messages.isEmpty());
            // The row is read by the id taken before the save, so an update that went to another
            // row, or an insert in its place, would show as unchanged values here.
            const QVariantMap stored_ = stored(table, QStringLiteral("id = :id"), {{":id", id}});
            for (const QString& pair : expected) {
                const QString column = pair.section(QLatin1Char('='), 0, 0);
                const QVariant value = stored_.value(column);
                QCOMPARE(column == QLatin1String("Kwota") ? QString::number(value.toDouble(), 'f', 2) : value.toString(),
                         pair.section(QLatin1Char('='), 1));
            }
            QCOMPARE(sublists::cells(card->Lista_inne).at(row), shown);
            QCOMPARE(sublists::unitBRows(), others);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A saved row takes its place in the list's order: the tab's own (by date, trainings by id), or
    // the column the user sorted by; it stays the selected row.
    void aSavedRowTakesItsPlace_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("sortedBy"); // the header clicked first, -1 none
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("order"); // the first column afterwards
        // The helmet's date goes from 2021-03-01 to 2019-01-01, ahead of the boots of 2020-01-15,
        // so the saved row moves up one place.
        QTest::newRow("equipment by its new date") << "0" << -1 << 1 << "day=2019-01-01"
                                                   << QStringList{"Hełm", "Buty specjalne"};
        // The first due moves from 2023-12-01 to 2024-06-01: past the one of 2024-01-10, but not
        // past the one of 2025-02-01, so it ends in the middle and not simply at the end.
        QTest::newRow("a due by its new date") << "3" << -1 << 0 << "day=2024-06-01"
                                               << QStringList{"Składka roczna", "Darowizna", "Wpisowe"};
        QTest::newRow("a due whose date keeps its place") << "3" << -1 << 1 << "day=2024-01-11"
                                                          << QStringList{"Darowizna", "Składka roczna", "Wpisowe"};
        QTest::newRow("a decoration by its new date") << "2" << -1 << 0 << "day=2019-01-01"
                                                      << QStringList{"BRĄZOWY MEDAL", "ZŁOTY MEDAL"};
        // A date in 2000 is earlier than the other training's, yet nothing moves, because this
        // list goes by id.
        QTest::newRow("trainings keep their ids' order") << "1" << -1 << 0 << "day=2000-01-01"
                                                         << QStringList{"Szkolenie podstawowe", "Kurs KPP"};
        // The click on column 1 sorts by kind, upwards. Darowizna is the first row then, and
        // renamed to Zbiórka it has to go to the end. The tab's order by date would leave it
        // first, so the user's sort must be the one applied.
        QTest::newRow("a due in the user's sort by kind") << "3" << 1 << 0 << "first=Zbiórka"
                                                          << QStringList{"Składka roczna", "Wpisowe", "Zbiórka"};
    }
    void aSavedRowTakesItsPlace()
    {
        QFETCH(QString, typ);
        QFETCH(int, sortedBy);
        QFETCH(int, row);
        QFETCH(QString, change);
        QFETCH(QStringList, order);
        try {
            sublists::Card card;
            card.u.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP")});
            QVERIFY(card.openList(7, typ));
            if (sortedBy >= 0)
                clickHeader(card->Lista_inne, sortedBy);
            // The id is read after the click on the header, since the click may put another entry
            // in this row. It is what the moved row is recognised by at the end.
            const QString id = card->Lista_inne->topLevelItem(row)->text(0);
            card.openRow(row);
            typeInPanel(card.get(), typ, change);
            card->OK_inneClick();
            QVERIFY2(card.u.messages.isEmpty(), qPrintable(card.u.messages.texts().join(QLatin1Char('|'))));
            QStringList first;
            for (const QStringList& cells : sublists::cells(card->Lista_inne))
                first << cells.first();
            QCOMPARE(first, order);
            // The row may stand elsewhere now, so the selection has to follow the entry and not
            // the row number. One selected row also means that the old place was not left
            // selected.
            QVERIFY(card->Lista_inne->currentItem());
            QCOMPARE(card->Lista_inne->currentItem()->text(0), id);
            QCOMPARE(card->Lista_inne->selectedItems().size(), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A stored row whose first input another program left empty: a change of another input alone is
    // saved with no box and the empty value stays as stored; an input its user changes is still
    // checked, and a refused one writes nothing.
    void aStoredRowIsCheckedWhereItsUserChangedIt_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("name"); // the row's stored name
        QTest::addColumn<bool>("blanked"); // its name emptied by another program
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("column"); // what the change writes
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("box"); // "" saved
        // Four rows leave the name empty in the table and change another input; the change must go
        // through although an empty name is refused in a new entry. The last two change the
        // checked input itself and name the message that must stop them.
        QTest::newRow("equipment's quantity") << "0" << "Czlonek_Wyposazenie" << "Nazwa" << "Hełm" << true
                                              << "second=4" << "Ilosc" << "4" << "";
        QTest::newRow("training's result") << "1" << "Czlonek_Szkolenia" << "Typ_szkolenia" << "Kurs KPP" << true
                                           << "second=bardzo dobry" << "Wynik" << "bardzo dobry" << "";
        QTest::newRow("decoration's notes") << "2" << "Czlonek_Odznaczenia" << "Typ_odznaczenia" << "ZŁOTY MEDAL"
                                            << true << "notes=Nadane przez zarząd" << "Uwagi"
                                            << "Nadane przez zarząd" << "";
        QTest::newRow("due's amount") << "3" << "Czlonek_Skladki" << "Typ" << "Darowizna" << true << "second=100"
                                      << "Kwota" << "100.00" << "";
        QTest::newRow("equipment's name emptied") << "0" << "Czlonek_Wyposazenie" << "Nazwa" << "Hełm" << false
                                                  << "first= " << "" << "" << "Pole [Nazwa] nie może być puste";
        QTest::newRow("equipment's quantity a fraction") << "0" << "Czlonek_Wyposazenie" << "Nazwa" << "Hełm" << false
                                                         << "second=1,5" << "" << ""
                                                         << "W  polu [Ilość] musi być liczba całkowita";
    }
    void aStoredRowIsCheckedWhereItsUserChangedIt()
    {
        QFETCH(QString, typ);
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        QFETCH(QString, name);
        QFETCH(bool, blanked);
        QFETCH(QString, change);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, box);
        try {
            // The column's name goes into the text, the name looked for is bound. The unit is part
            // of the condition so that a row of unit B with the same name is not picked.
            const QString where = QStringLiteral("NIP_ID = :nip AND %1 = :name").arg(nameColumn);
            const int id = stored(table, where, {{":nip", test::unitA}, {":name", name}}).value(QStringLiteral("id")).toInt();
            // A row that was not found gives no id, which toInt turns into 0. Stopping here keeps
            // the statement below from running against no row at all.
            QVERIFY(id > 0);
            // The name is emptied before the card is opened, so the card loads the empty value as
            // stored. The name can no longer find the row from here on, which is why its id was
            // taken first and the loop below goes by it.
            if (blanked)
                sql::execute(test::ScratchDatabase::instance().admin(),
                             QStringLiteral("UPDATE %1 SET %2 = '' WHERE id = :id").arg(table, nameColumn),
                             {{QStringLiteral(":id"), id}});
            sublists::Card card;
            card.u.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP"), QStringLiteral("Kurs dowódców")});
            QVERIFY(card.openList(7, typ));
            int row = -1;
            for (int i = 0; i < card->Lista_inne->topLevelItemCount(); ++i)
                if (card->Lista_inne->topLevelItem(i)->text(0).toInt() == id)
                    row = i;
            QVERIFY(row >= 0);
            card.openRow(row);
            QCOMPARE(panelText(card.get(), typ, QStringLiteral("first")), blanked ? QString() : name);
            // Taken after the name was emptied and before the save, this is the row that the save
            // may change in one column at most.
            QVariantMap expected = stored(table, QStringLiteral("id = :id"), {{":id", id}});
            typeInPanel(card.get(), typ, change);
            card->OK_inne->click();
            const QVariantMap after = stored(table, QStringLiteral("id = :id"), {{":id", id}});
            // A refused change leaves exactly one message, an open panel with the user's input and
            // an untouched row. The checks after this block are about a save that went through, so
            // the test ends here.
            if (!box.isEmpty()) {
                QCOMPARE(card.u.messages.texts(), QStringList{box});
                QVERIFY(card->editPanelOpen());
                QCOMPARE(after, expected);
                return;
            }
            QVERIFY2(card.u.messages.isEmpty(), qPrintable(card.u.messages.texts().join(QLatin1Char('|'))));
            QVERIFY(!card->editPanelOpen());
            const QVariant written = after.value(column);
            QCOMPARE(column == QLatin1String("Kwota") ? QString::number(written.toDouble(), 'f', 2) : written.toString(),
                     value);
            // The one column meant to change is taken over into the earlier picture of the row.
            // Comparing the whole rows then proves that no other column was written, the empty
            // name and a training's dictionary number included.
            expected[column] = written;
            QCOMPARE(after, expected);
            QCOMPARE(after.value(nameColumn).toString(), QString());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void thePanelsChecks_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Three blanks count as an empty name, so the check works on the trimmed text.
        QTest::newRow("equipment without a name") << "0" << "   " << "1" << "Wpisz dane..."
                                                  << "Pole [Nazwa] nie może być puste";
        QTest::newRow("a fraction of a helmet") << "0" << "Hełm" << "1,5" << "Błędna liczba..."
                                                << "W  polu [Ilość] musi być liczba całkowita";
        // The body chooses nothing in cmb1 for this kind, so the panel is saved with the box as a
        // new entry opens it, which must count as not chosen. The result "5" alone is not enough.
        QTest::newRow("training not chosen") << "1" << QString() << "5" << "Wpisz dane..."
                                             << "Pole [Typ szkolenia] nie może być puste";
        QTest::newRow("decoration without a name") << "2" << " " << QString() << "Wpisz dane..."
                                                   << "Pole [Typ odznaczenia] nie może być puste";
        QTest::newRow("due in words") << "3" << "Składka" << "sto" << "Błędna liczba..."
                                      << "W  polu [Kwota składki] musi być liczba rzeczywista";
        // Kwota holds twelve digits before the comma, Ilosc an INT: more is refused as too large,
        // never sent.
        const QString dueTooLarge =
            QStringLiteral("Wartość w polu [Kwota składki] jest zbyt duża (największa to 999\u00A0999\u00A0999\u00A0999,99)");
        // The amount is 1 followed by twelve zeros, thirteen digits, and the first whole amount
        // that no longer fits. The next row is the same value without blanks and with its
        // decimals, so both ways of writing it must reach the same answer.
        QTest::newRow("due its column cannot hold") << "3" << "Składka" << "1 000 000 000 000" << "Błędna liczba..."
                                                    << dueTooLarge;
        QTest::newRow("due with its grosze") << "3" << "Składka" << "1000000000000,00" << "Błędna liczba..."
                                             << dueTooLarge;
        // Twenty digits are more than a signed 64-bit number holds, even before the amount is
        // turned into grosze. It must be refused as too large and neither wrap round to a small
        // amount nor count as no number.
        QTest::newRow("due past what grosze count") << "3" << "Składka" << "12345678901234567890" << "Błędna liczba..."
                                                    << dueTooLarge;
        // 2147483648 is one more than the largest INT, 2147483647. The limit in the message is
        // grouped with no-break spaces, so the expected text needs them too.
        QTest::newRow("helmets past the column") << "0" << "Hełm" << "2147483648" << "Błędna liczba..."
                                                 << "Wartość w polu [Ilość] jest zbyt duża (największa to 2\u00A0147\u00A0483\u00A0647)";
        // Member 7 holds this decoration in capitals; the lower-case name must be recognised as
        // the same one.
        QTest::newRow("decoration held already") << "2" << "złoty medal" << QString() << "Duplikat odznaczenia..."
                                                 << "Wybrane odznaczenie jest już zarejestrowane na danego członka";
    }
    void thePanelsChecks()
    {
        QFETCH(QString, typ);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, title);
        QFETCH(QString, text);
        try {
            sublists::Card card;
            card.u.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP")});
            QVERIFY(card.openList(7, typ));
            const Rows before = sublists::cells(card->Lista_inne);
            // The count covers the whole table and not just the member's rows, so a row written
            // for another member or unit would be noticed as well. The dereference needs a kind
            // that subListOf knows, here "0" to "3".
            const int rows = test::countRows(records::tableOf(*records::subListOf(typ)));
            card->Nowy_inneClick();
            if (typ == QLatin1String("2"))
                card->cmb_odznacz->setEditText(first);
            else
                card->Edit1->setText(first);
            card->Edit2->setText(second);
            card->OK_inneClick();
            // One message and no more: the first check that fails ends the save.
            QCOMPARE(card.u.messages.messages().size(), 1);
            QCOMPARE(card.u.messages.last().title, title);
            QCOMPARE(card.u.messages.last().text, text);
            QCOMPARE(card.u.messages.last().icon, QMessageBox::Information);
            // The panel stays open so that the user can correct the input. Neither the table nor
            // the list may have gained a row by then.
            QVERIFY(card->editPanelOpen());
            QCOMPARE(test::countRows(records::tableOf(*records::subListOf(typ))), rows);
            QCOMPARE(sublists::cells(card->Lista_inne), before);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Letter case is ignored, for Ł as for the plain letters, but blanks count: "Złoty medal "
    // with a blank at its end is another name to this function. A caller that wants blanks ignored
    // has to trim the text first.
    void theDuplicateDecoration_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same letters") << "ZŁOTY MEDAL" << true;
        QTest::newRow("other case, Polish letters") << "złoty Medal" << true;
        QTest::newRow("trailing blank") << "Złoty medal " << false;
        QTest::newRow("another decoration") << "Złoty krzyż" << false;
    }
    void theDuplicateDecoration()
    {
        QFETCH(QString, typed);
        QFETCH(bool, duplicate);
        QCOMPARE(records::Jest_Odznaczenie({QStringLiteral("ZŁOTY MEDAL"), QStringLiteral("BRĄZOWY MEDAL")}, typed),
                 duplicate);
    }

    // The status after a deletion is shorter than after loading: the dues show their count without
    // the total, and decorations are counted with "W sumie". A refused deletion leaves the text
    // from loading, so the trainings still say 2.
    void deletingARow_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("status");
        QTest::newRow("equipment, confirmed") << "0" << 1 << "W sumie: 1";
        QTest::newRow("decoration, confirmed") << "2" << 1 << "W sumie: 1";
        QTest::newRow("due, confirmed") << "3" << 1 << "Wszystkich składek: 2";
        QTest::newRow("training, refused") << "1" << 0 << "Wszystkich szkoleń: 2";
    }
    void deletingARow()
    {
        QFETCH(QString, typ);
        QFETCH(int, answer);
        QFETCH(QString, status);
        try {
            const QStringList others = sublists::unitBRows();
            sublists::Card card;
            QVERIFY(card.openList(7, typ));
            const QString table = records::tableOf(*records::subListOf(typ));
            // The id is taken while the item exists; after a confirmed deletion the list no longer
            // has it.
            const int id = card->Lista_inne->topLevelItem(0)->text(0).toInt();
            card->Lista_inne->topLevelItem(0)->setSelected(true);
            // The question is asked and answered inside the call below, so the answer has to be
            // waiting before it. 1 confirms and 0 refuses.
            card.u.messages.answerNext(answer);
            card->usun_inneClick();
            QCOMPARE(card.u.messages.last().kind, 4);
            QCOMPARE(card.u.messages.last().title, QStringLiteral("Usunięcie..."));
            QCOMPARE(card.u.messages.last().text, QStringLiteral("Czy napewno chcesz usunąć zanaczoną pozycję?"));
            // The table decides, not the list: a confirmed deletion leaves no row with this id, a
            // refused one leaves it in place.
            QCOMPARE(test::countRows(table, QStringLiteral("id = :id"), {{":id", id}}), answer == 1 ? 0 : 1);
            QCOMPARE(card->StatusBar_inne->text(), status);
            QCOMPARE(sublists::unitBRows(), others);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Each list has an index of its own, and the plan must name exactly that one. This keeps a
    // changed statement or a dropped index from going unnoticed while the results stay right.
    void theReadsUseTheirIndexes_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("index");
        QTest::newRow("equipment") << "0" << "ix_czlonek_wyposazenie_czlonek";
        QTest::newRow("trainings") << "1" << "ix_czlonek_szkolenia_czlonek";
        QTest::newRow("decorations") << "2" << "ix_czlonek_odznaczenia_czlonek";
        QTest::newRow("dues") << "3" << "ix_czlonek_skladki_czlonek";
    }
    void theReadsUseTheirIndexes()
    {
        QFETCH(QString, typ);
        QFETCH(QString, index);
        try {
            const records::SubList which = *records::subListOf(typ);
            // Many members, so the plan has something to choose.
            QSqlDatabase db = test::ScratchDatabase::instance().admin();
            QSqlQuery fill(db);
            const QString table = records::tableOf(which);
            // Adds 3000 rows, one for each member number: odd numbers go to unit A and even ones
            // to unit B, so member 7 gets one more row in unit A. seq_1_to_3000 is MariaDB's
            // built-in sequence table. The "% 2" with its blank is the SQL remainder; QString::arg
            // replaces only the markers with a digit right after the sign.
            QVERIFY(fill.exec(QStringLiteral("INSERT INTO %1 (NIP_ID, id_czlonek, Data_rej, Rok) "
                                             "SELECT IF(seq % 2, '%2', '%3'), seq, '2026-01-01', '2026' "
                                             "FROM seq_1_to_3000")
                                  .arg(table, test::unitA, test::unitB)));
            // The optimiser works from stored statistics. Without this it could still reckon with
            // a nearly empty table and read it whole, and the test would fail or pass by chance.
            QVERIFY(fill.exec(QStringLiteral("ANALYZE TABLE %1").arg(table)));
            // The tab and the sheet read the same rows in their own order. Both statements are
            // checked, since another ORDER BY can lead the optimiser to another index.
            for (const records::SubListOrder order : {records::SubListOrder::Tab, records::SubListOrder::Sheet})
                QCOMPARE(test::explainKeys(db, records::subListStatement(which, order),
                                           {{":nip", test::unitA}, {":id", 7}}),
                         QStringList{index});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
};

// Lets a common runner start these tests with its own command line. qExec returns the number of
// failed tests, so 0 means that all passed. The class is declared in a source file, which is why
// the moc output has to be included below it.
int runSubListTests(int argc, char** argv)
{
    TstSubLists t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sublists.moc"
