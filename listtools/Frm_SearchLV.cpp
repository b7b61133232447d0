/*
 * Searches a list column by column and thins it to the rows that match in the column the user
 * picks. The first showing starts Timer1, whose single tick runs Znajdz, so the search begins from
 * the event loop and not inside the show call. Znajdz fills Lista and sets the caption of Anuluj,
 * which AnulujClick reads to choose between closing, stopping and applying. The search loop
 * processes events on its way, so a click can set zatrzymaj while it runs.
 */
#include "listtools/Frm_SearchLV.h"

#include "listtools/search.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimer>

namespace vorn::listtools {

TF_SearchLV* F_SearchLV = nullptr;

TF_SearchLV::TF_SearchLV(QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    setObjectName(QStringLiteral("TF_SearchLV"));
    setFixedSize(416, 328);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The column's number, which applying reads, stays out of sight in its 1 px column, below the
    // style's least section size.
    Lista->header()->setMinimumSectionSize(1);
    Lista->setColumnWidth(0, 1);
    Lista->setColumnWidth(1, 400);
    ui::showGridLines(Lista, QColor(0xc0, 0xc0, 0xc0));
    Lista->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TF_SearchLV::Timer1Timer);
    connect(Anuluj, &QPushButton::clicked, this, &TF_SearchLV::AnulujClick);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &TF_SearchLV::ListaDblClick);
}

TF_SearchLV::~TF_SearchLV()
{
    if (F_SearchLV == this)
        F_SearchLV = nullptr;
}

void TF_SearchLV::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog that is hidden and shown again gets another showEvent; the flag limits the
    // automatic search to the first.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TF_SearchLV::FormActivate()
{
    zatrzymaj = false;
    Timer1->start();
}

void TF_SearchLV::Timer1Timer()
{
    // Stopped first, because a QTimer repeats and Znajdz processes events: another tick would
    // start a second search inside the running one.
    Timer1->stop();
    Znajdz();
    // The dialog may have been closed while Znajdz was processing events, so focus and selection
    // are set only in a visible window.
    if (Lista->topLevelItemCount() > 0 && isVisible()) {
        Lista->setFocus();
        Lista->setCurrentItem(Lista->topLevelItem(0));
        Lista->topLevelItem(0)->setSelected(true);
    }
}

void TF_SearchLV::Znajdz()
{
    const QString phrase = fraza->text();
    Panel->setText(QStringLiteral("Szukam frazy. Czekaj..."));
    et_fraza->setText(QStringLiteral("Fraza: ") + phrase);
    Panel->repaint();

    // Without a list both counts are 0, the loops are skipped and the phrase is reported as not
    // found.
    const int columns = LV_List ? LV_List->columnCount() : 0;
    const int rows = LV_List ? LV_List->topLevelItemCount() : 0;
    Pasek1->setRange(0, qMax(1, columns));
    Pasek2->setRange(0, qMax(1, rows));
    const QString needle = phrase.toLower();
    const QTreeWidgetItem* header = LV_List ? LV_List->headerItem() : nullptr;

    for (int c = 0; c < columns && !zatrzymaj; ++c) {
        Pasek2->setValue(0);
        Pasek1->setValue(c + 1);
        // One hit settles a column, so the row loop ends there and a column is listed at most
        // once. With 120 rows and no hit, events are handled at rows 0, 50 and 100, and zatrzymaj
        // is tested right after.
        for (int r = 0; r < rows; ++r) {
            if (r % kPumpEvery == 0) {
                Pasek2->setValue(r);
                QCoreApplication::processEvents();
            }
            if (zatrzymaj || !LV_List)
                break;
            if (containsPhrase(LV_List->topLevelItem(r)->text(c), needle)) {
                auto* result = new QTreeWidgetItem(Lista);
                result->setText(0, QString::number(c));
                result->setText(1, header ? header->text(c) : QString());
                Pasek2->setValue(Pasek2->maximum());
                break;
            }
        }
    }

    // A stop after the first hit still offers the columns found so far under "Zastosuj"; only a
    // stop without hits is reported as stopped.
    if (Lista->topLevelItemCount() == 0) {
        if (zatrzymaj) {
            et_fraza->clear();
            Panel->setText(QStringLiteral("Wyszukiwanie zatrzymane !"));
        } else {
            Panel->setText(QStringLiteral("Frazy nie znaleziono"));
            et_fraza->setText(QStringLiteral("Fraza: ") + phrase);
        }
        Anuluj->setText(QStringLiteral("Anuluj"));
    } else {
        setWindowTitle(QStringLiteral("Wyszukiwanie zakończone..."));
        Panel->setText(QStringLiteral("Wyszukiwanie zakończone!"));
        et_fraza->setText(QStringLiteral("Fraza: ") + phrase);
        Anuluj->setText(QStringLiteral("Zastosuj"));
        Lista->show();
    }
    // Empty bars (a maximum of 0 would make them run as busy indicators).
    Pasek1->setRange(0, 1);
    Pasek1->setValue(0);
    Pasek2->setRange(0, 1);
    Pasek2->setValue(0);
}

void TF_SearchLV::AnulujClick()
{
    const QString state = Anuluj->text();
    if (state == QLatin1String("Anuluj")) {
        reject();
    } else if (state == QLatin1String("STOP")) {
        zatrzymaj = true;
        Lista->show();
    } else if (state == QLatin1String("Zastosuj")) {
        Zastosuj();
    }
}

// Takes the column number from the narrow column 0 of the chosen line. The list is hidden with its
// updates off while rows are removed, so it is not redrawn for each one, and wasVisible keeps a
// list hidden that was hidden before.
void TF_SearchLV::Zastosuj()
{
    const QList<QTreeWidgetItem*> chosen = Lista->selectedItems();
    if (chosen.isEmpty() || !LV_List)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const int column = chosen.first()->text(0).toInt();
    Pasek1->setValue(0);
    Pasek2->setValue(0);
    Pasek1->setRange(0, qMax(1, LV_List->topLevelItemCount()));
    const bool wasVisible = LV_List->isVisible();
    LV_List->hide();
    LV_List->setUpdatesEnabled(false);
    keepRowsContaining(*LV_List, column, fraza->text(), [this](qsizetype row) {
        if (row % kPumpEvery == 0) {
            Pasek1->setValue(int(row));
            QCoreApplication::processEvents();
        }
    });
    LV_List->setUpdatesEnabled(true);
    LV_List->setVisible(wasVisible);
    accept();
}

// Goes through AnulujClick, so the button's caption also decides what a double-click or Enter
// does.
void TF_SearchLV::ListaDblClick()
{
    if (Lista->topLevelItemCount() > 0 && !Lista->selectedItems().isEmpty())
        AnulujClick();
}

bool TF_SearchLV::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListaDblClick();
            // The key counts as handled, so Enter does not travel on to the dialog and press a
            // default button as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_SearchLV::reject()
{
    // Esc or the frame's close during a search: the search stops at its next row.
    zatrzymaj = true;
    QDialog::reject();
}

void showPhraseSearch(QWidget* owner, QTreeWidget& list, const QString& phrase)
{
    TF_SearchLV search(owner);
    F_SearchLV = &search;
    // The phrase and the list must be set before the dialog runs, since the first tick of Timer1
    // reads both.
    search.fraza->setText(phrase);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    search.LV_List = &list;
    ui::runModal(&search);
    F_SearchLV = nullptr;
}

} // namespace vorn::listtools
