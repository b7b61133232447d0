/*
 * Compares planned and executed budget as a list and as a bar chart built from the same rows. Each
 * statistic sets naglowek, empties both views with wyczysc, runs its query and hands the resulting
 * view to pokaz. That order matters, because pokaz only adds rows, series and axes to what is
 * there. The pages of PC1 carry the flow from the start page, through the group choice where
 * needed, to the list and the chart, and pokazStrone moves one toolbar between the last two.
 */
#include "budget/reports/Frm_Statystyki.h"

#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/reports/statystyki.h"
#include "listtools/Frm_Export.h"
#include "platform/charts/charttools.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QValueAxis>
#include <algorithm>

namespace vorn::budget {

namespace {

// Shared by both bar sets in pokaz, so the marks of plan and execution are formatted alike.
const QString pointMask = QStringLiteral("# ### #00.00");

void showInfo(QWidget* parent, const QString& text)
{
    ui::messageBox(parent, QStringLiteral("Wybierz..."), text, QMessageBox::Information);
}

} // namespace

TF_Statystyki::TF_Statystyki(BudgetContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    QFont bold = Lista->font();
    bold.setBold(true);
    Lista->setFont(bold);
    Lista->setColumnCount(0);
    // Without this the last column would stretch to the window's edge and ignore the width pokaz
    // gives it.
    Lista->header()->setStretchLastSection(false);
    Lista->header()->setSectionsClickable(false);
    ui::showGridLines(Lista);
    // The position comes in viewport coordinates, hence the mapping through the viewport. A menu
    // closed without a choice returns null, which does not equal the print action, so nothing
    // happens.
    connect(Lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("Menu_lista"));
        QAction* print = menu.addAction(QStringLiteral("Drukuj - Eksportuj listę"));
        if (menu.exec(Lista->viewport()->mapToGlobal(at)) == print)
            ui::guarded([this] { DrukujEksportujlist1Click(); });
    });

    QChart* chart = Wykres->chart();
    chart->setTitle(QStringLiteral("Statystyka"));
    chart->setBackgroundBrush(Qt::white);
    // Axis numbers with the computer's decimal separator, as the list's amounts.
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->show();
    Wykres->setRenderHint(QPainter::Antialiasing);
    // Created before the connections below, whose handlers use the pointer without checking it.
    narzedzia = new charts::ChartTools(Wykres);
    // The starting state is taken from the check boxes, so the chart and its controls agree from
    // the outset.
    narzedzia->set3D(wiev_3d->isChecked());
    narzedzia->setMarks(etykiety->isChecked());

    // The member pointer is captured by value, because the connections outlive this local helper.
    const auto on = [this](QAbstractButton* b, void (TF_Statystyki::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    on(wsz_grupy, &TF_Statystyki::wsz_grupyClick);
    on(wg_grup, &TF_Statystyki::wg_grupClick);
    on(stat_lata, &TF_Statystyki::stat_lataClick);
    on(generuj, &TF_Statystyki::generujClick);
    on(wykres_lista, &TF_Statystyki::wykres_listaClick);
    on(eksport, &TF_Statystyki::eksportClick);
    on(ToolButton1, &TF_Statystyki::ToolButton1Click);
    on(ToolButton9, &TF_Statystyki::ToolButton1Click);
    // The casts give the braced list a single element type, since the buttons may be of different
    // classes.
    for (QAbstractButton* close : {static_cast<QAbstractButton*>(Button1), static_cast<QAbstractButton*>(ToolButton8),
                                   static_cast<QAbstractButton*>(Zamknij3)})
        connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(zoom, &QAbstractButton::clicked, this, [this] { narzedzia->zoomIn(); });
    connect(unzoom, &QAbstractButton::clicked, this, [this] { narzedzia->zoomOut(); });
    connect(reset, &QAbstractButton::clicked, this, [this] { narzedzia->resetZoom(); });
    connect(wiev_3d, &QCheckBox::clicked, this, [this] { narzedzia->set3D(wiev_3d->isChecked()); });
    connect(etykiety, &QCheckBox::clicked, this, [this] { narzedzia->setMarks(etykiety->isChecked()); });
    connect(Zapisz, &QAbstractButton::clicked, this, [this] { ui::guarded([this] { ZapiszClick(); }); });
    connect(Drukuj, &QAbstractButton::clicked, this, [this] { ui::guarded([this] { narzedzia->print(this); }); });

    // The main window's years, its year chosen.
    ui::guarded([this] { cmb_rok->addItems(czytajLata(ctx_.Polacz(), ctx_.headId())); });
    // A year missing from the list leaves the index at -1, and rokWybrany then asks for one.
    cmb_rok->setCurrentIndex(cmb_rok->findText(ctx_.rok()));
    Pasek->setValue(0);
    PC1->setCurrentWidget(A_Pocz);
    resize(820, 560);
}

TF_Statystyki::~TF_Statystyki() = default;

QBarSeries* TF_Statystyki::serie() const
{
    // Null until a statistic has been built. The first series is the only one, since wyczysc
    // removes the old one before pokaz adds its own.
    const auto all = Wykres->chart()->series();
    return all.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(all.first());
}

// Takes out the invisible marks pokaz adds to keep equal amounts apart, so a reader gets the plain
// amounts; two lines with the same plan then give two equal texts.
QStringList TF_Statystyki::etykietyOsi() const
{
    const auto axes = Wykres->chart()->axes(Qt::Horizontal);
    QStringList out;
    if (!axes.isEmpty())
        if (auto* axis = qobject_cast<QBarCategoryAxis*>(axes.first()))
            for (const QString& label : axis->categories())
                out << QString(label).remove(QChar(0x200B));
    return out;
}

// Only tells the user. Opening the year list is left to the callers, because generujClick has to
// bring the start page forward first.
bool TF_Statystyki::rokWybrany()
{
    if (cmb_rok->currentIndex() >= 0 && !cmb_rok->currentText().isEmpty())
        return true;
    showInfo(this, QStringLiteral("Wybierz z listy rok budżetowy"));
    return false;
}

void TF_Statystyki::wsz_grupyClick()
{
    if (!rokWybrany()) {
        cmb_rok->showPopup();
        return;
    }
    const QString rok = cmb_rok->currentText();
    naglowek = wsz_grupy->text() + QStringLiteral(" - ") + rok;
    ui::WaitCursor wait;
    // Emptied before the query, so a failed read leaves blank views and not the old figures under
    // the new title.
    wyczysc();
    pokaz(widokGrup(porownanieGrup(ctx_.Polacz(), ctx_.headId(), rok), naglowek));
}

// Spans the account's years, so unlike the other statistics it does not ask for one.
void TF_Statystyki::stat_lataClick()
{
    naglowek = stat_lata->text();
    ui::WaitCursor wait;
    wyczysc();
    pokaz(widokLat(porownanieLat(ctx_.Polacz(), ctx_.headId()), naglowek));
}

// Builds nothing yet: it prepares the page where the group is chosen, and generujClick does the
// rest from there.
void TF_Statystyki::wg_grupClick()
{
    if (!rokWybrany()) {
        cmb_rok->showPopup();
        return;
    }
    panel_grupy->setText(QStringLiteral("Statystyka grup i podgrup budżetowych - ") + cmb_rok->currentText());
    // Filled on the first visit only, so the group chosen earlier is still selected when the user
    // comes back.
    if (cmb_grupa->count() == 0) {
        cmb_grupa->addItems(ctx_.Lista_Grupy());
        cmb_grupa->setCurrentIndex(-1);
    }
    PC1->setCurrentWidget(A_grupy);
}

void TF_Statystyki::generujClick()
{
    // The year first: a group chosen without one still asks for the year.
    if (!rokWybrany()) {
        PC1->setCurrentWidget(A_Pocz);
        cmb_rok->showPopup();
        return;
    }
    if (cmb_grupa->currentIndex() < 0) {
        showInfo(this, QStringLiteral("Wybierz z listy grupę budżetową"));
        cmb_grupa->showPopup();
        return;
    }
    const int grupa = kodGrupy(cmb_grupa->currentText());
    // Takes over the caption wg_grupClick composed, year included, as the title for the chart and
    // the export.
    naglowek = panel_grupy->text();
    ui::WaitCursor wait;
    wyczysc();
    pokaz(widokPodgrup(pozycjeGrupy(ctx_.Polacz(), ctx_.headId(), cmb_rok->currentText(), grupa), grupa));
}

// Brings both views back to the empty state pokaz relies on. Rows, series or axes left behind
// would mix with those of the next statistic.
void TF_Statystyki::wyczysc()
{
    Lista->clear();
    Lista->setColumnCount(0);
    QChart* chart = Wykres->chart();
    chart->zoomReset();
    chart->removeAllSeries();
    // The loop runs over a returned copy of the axis list, so removing from the chart is harmless
    // to it. removeAxis gives ownership back to the caller, hence the delete; removeAllSeries has
    // already deleted the series itself.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    narzedzia->refresh();
}

// Expects plan and wykonano to hold one amount for each element of wiersze, since all three are
// indexed by the same row number.
void TF_Statystyki::pokaz(const WidokStatystyki& widok)
{
    QStringList titles;
    for (const Kolumna& k : widok.kolumny)
        titles << k.tytul;
    // Raises the column count from the 0 left by wyczysc to the number of titles, so it has to
    // come before the loop that sets up the columns.
    Lista->setHeaderLabels(titles);
    for (int c = 0; c < widok.kolumny.size(); ++c) {
        Lista->headerItem()->setTextAlignment(c, widok.kolumny[c].wyrownanie | Qt::AlignVCenter);
        Lista->header()->setSectionResizeMode(c, QHeaderView::Interactive);
        Lista->header()->resizeSection(c, widok.kolumny[c].szerokosc);
    }

    auto* plan = new QBarSet(QStringLiteral("Planowany budżet"));
    auto* wykonanie = new QBarSet(QStringLiteral("Wykonanie budżetu"));
    plan->setObjectName(QStringLiteral("Series1"));
    wykonanie->setObjectName(QStringLiteral("Series2"));
    charts::setMarkMask(plan, pointMask);
    charts::setMarkMask(wykonanie, pointMask);

    Pasek->setMaximum(qMax(1, int(widok.wiersze.size())));
    QStringList labels;
    // Both limits start at 0, so the zero line stays in the chart even when all amounts lie on one
    // side of it.
    double lowest = 0;
    double highest = 0;
    for (int r = 0; r < widok.wiersze.size(); ++r) {
        // Naming the list as parent already appends the row.
        auto* item = new QTreeWidgetItem(Lista, widok.wiersze[r]);
        for (int c = 0; c < widok.kolumny.size(); ++c)
            item->setTextAlignment(c, widok.kolumny[c].wyrownanie | Qt::AlignVCenter);
        // Grosze become złote for the chart only: 123456 is drawn as 1234.56, while the list shows
        // the texts the view brought along.
        const double p = double(widok.plan[r]) / 100.0;
        const double w = double(widok.wykonano[r]) / 100.0;
        *plan << p;
        *wykonanie << w;
        // The axis names each column by its plan's text; equal amounts stay apart by an invisible mark.
        QString label = etykietaPunktu(widok.plan[r]);
        // A loop, because a third equal amount also meets the label that already carries a mark:
        // three equal plans get none, one and two. QBarCategoryAxis drops duplicate categories,
        // which would leave fewer labels than bars.
        while (labels.contains(label))
            label += QChar(0x200B);
        labels << label;
        lowest = std::min({lowest, p, w});
        highest = std::max({highest, p, w});
        Pasek->setValue(r + 1);
    }

    QChart* chart = Wykres->chart();
    auto* series = new QBarSeries(chart);
    series->append(plan);
    series->append(wykonanie);
    chart->addSeries(series);
    // After the theme coloured both sets: the first red, the second keeps the theme's next colour.
    plan->setColor(Qt::red);
    auto* axisX = new QBarCategoryAxis(chart);
    axisX->append(labels);
    // An axis has to belong to the chart before a series can be attached to it; the same goes for
    // the value axis below.
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis(chart);
    // Leaves a tenth of room beyond the outermost bars: 200 gives a top of 220, -50 a bottom of
    // -55. Without positive amounts the top is 1, so an empty or all-zero statistic still has a
    // range to draw.
    axisY->setRange(lowest < 0 ? lowest * 1.1 : 0, highest > 0 ? highest * 1.1 : 1);
    axisY->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    chart->setTitle(widok.tytul);
    Panel4->setText(widok.Panel4);

    Pasek->setValue(0);
    pokazStrone(A_Lista);
    narzedzia->refresh();
}

// Both result pages share ToolBar1, which is moved to the page about to be shown. Tools that act
// on the chart are enabled only there, the export only on the list.
void TF_Statystyki::pokazStrone(QWidget* page)
{
    const bool chart = page == A_Wykres;
    auto* layout = qobject_cast<QBoxLayout*>(page->layout());
    // Inserting the toolbar into the page's layout also makes the page its parent, which takes it
    // off the other page. Nothing is moved when it is already there.
    if (ToolBar1->parentWidget() != page && layout) {
        layout->insertWidget(0, ToolBar1);
        layout->setStretch(0, 0);
    }
    // A Qt widget can end up hidden when its parent changes, so it is shown explicitly.
    ToolBar1->show();
    eksport->setEnabled(!chart);
    for (QWidget* tool : std::initializer_list<QWidget*>{zoom, unzoom, reset, Zapisz, Drukuj, wiev_3d, etykiety})
        tool->setEnabled(chart);
    // The button names the view it leads to, not the one on screen.
    wykres_lista->setText(chart ? QStringLiteral("Lista") : QStringLiteral("Wykres"));
    wykres_lista->setToolTip(chart ? QStringLiteral("Pokaż listę") : QStringLiteral("Pokaż wykres"));
    PC1->setCurrentWidget(page);
}

void TF_Statystyki::wykres_listaClick()
{
    pokazStrone(PC1->currentWidget() == A_Lista ? A_Wykres : A_Lista);
    // pokaz refreshed the tools while the list was in front, so they are refreshed again now that
    // the chart has its page.
    if (PC1->currentWidget() == A_Wykres)
        narzedzia->refresh();
}

void TF_Statystyki::ZapiszClick()
{
    const QString chosen = ui::getSaveFileName(this, QStringLiteral("Zapisz wykres"), QString(),
                                               QStringLiteral("Windows Bitmap (*.bmp)"));
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // The adjusted name is used for saving and in the message, so an error names the file that was
    // really attempted.
    const QString path = charts::bmpFileName(chosen);
    if (!narzedzia->saveTo(path))
        ui::messageBox(this, QStringLiteral("Błąd zapisu..."),
                       QStringLiteral("Nie można zapisać wykresu w pliku: ") + QDir::toNativeSeparators(path),
                       QMessageBox::Critical);
}

void TF_Statystyki::eksportClick()
{
    if (Lista->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"),
                       QMessageBox::Information);
        return;
    }
    // Exports the list as it stands, under the title of the statistic last built.
    listtools::showExportWizard(this, naglowek, *Lista, listtools::Program::Budget);
}

void TF_Statystyki::ToolButton1Click()
{
    PC1->setCurrentWidget(A_Pocz);
}

void TF_Statystyki::keyPressEvent(QKeyEvent* event)
{
    // Esc goes back to the start page first. Returning here keeps the event from QDialog, which
    // would close the window.
    if (event->key() == Qt::Key_Escape && PC1->currentWidget() != A_Pocz) {
        ToolButton1Click();
        return;
    }
    QDialog::keyPressEvent(event); // Esc on the start page closes
}

} // namespace vorn::budget
