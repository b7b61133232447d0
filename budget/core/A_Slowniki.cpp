/*
 * Shows the budget groups in the left list and the subgroups of the chosen one, with their
 * amounts, in the right list. Laduj_Slowniki serves both: an empty parameter loads the groups and
 * hands their texts to the context, a group number loads its subgroups. A click on a group goes
 * through Lista_slownik_LClick, which loads the right list and then widens its pane. grupa_ keeps
 * the last loaded number for a refresh, and rozwiniete_ tells whether a group is open, so that
 * showing the page again does not move the splitter. Loads run in the interface thread and report
 * to a progress bar owned elsewhere.
 */
#include "budget/core/A_Slowniki.h"

#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/core/kwoty.h"
#include "budget/core/registry.h"
#include "listtools/Frm_Export.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"
#include "ui_A_Slowniki.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTreeWidget>

namespace vorn::budget {

TA_Slowniki::TA_Slowniki(BudgetContext& context, QWidget* parent)
    : QWidget(parent), ui(new Ui::TA_Slowniki), ctx(context)
{
    ui->setupUi(this);
    ui->Lista_slownik_L->setColumnWidth(0, 70);
    ui->Lista_slownik_L->setColumnWidth(1, 250);
    ui->Lista_slownik_P->setColumnWidth(0, 90);
    ui->Lista_slownik_P->setColumnWidth(1, 230);
    ui->Lista_slownik_P->setColumnWidth(2, 110);
    // The description takes what the other columns leave.
    ui->Lista_slownik_P->header()->setStretchLastSection(false);
    ui->Lista_slownik_P->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 2);
    ustawSzerokosc(false);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Menu_slowniki"));
    // One menu serves both lists, so menuList_ is read when the action fires, not when it is
    // connected.
    connect(menu_->addAction(QStringLiteral("Drukuj - Eksportuj listę")), &QAction::triggered, this,
            [this] { ui::guarded([this] { DrukujClick(menuList_); }); });
    connect(menu_->addAction(QStringLiteral("Odśwież")), &QAction::triggered, this,
            [this] { ui::guarded([this] { OdswiezClick(menuList_); }); });
    separator_ = menu_->addSeparator();
    szczegoly_ = menu_->addAction(QStringLiteral("Szczegóły..."));
    connect(szczegoly_, &QAction::triggered, this, [this] { ui::guarded([this] { SzczegolyClick(); }); });
    // The list is captured by value because the loop variable is gone by the time a menu is asked
    // for. The position comes in viewport coordinates, which leave out the header.
    for (QTreeWidget* list : {ui->Lista_slownik_L, ui->Lista_slownik_P})
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& at) { pokazMenu(list, list->viewport()->mapToGlobal(at)); });

    connect(ui->Lista_slownik_L, &QTreeWidget::itemClicked, this,
            [this] { ui::guarded([this] { Lista_slownik_LClick(); }); });
    connect(ui->Pulpit_slowniki, &QPushButton::clicked, this, &TA_Slowniki::pulpit);
}

TA_Slowniki::~TA_Slowniki()
{
    delete ui;
}

// Both widgets belong to the caller and may be null; the loading code checks them before use.
void TA_Slowniki::setProgress(QProgressBar* bar, QLabel* label)
{
    pasek_ = bar;
    et_progress_ = label;
}

QTreeWidget* TA_Slowniki::Lista_slownik_L() const
{
    return ui->Lista_slownik_L;
}
QTreeWidget* TA_Slowniki::Lista_slownik_P() const
{
    return ui->Lista_slownik_P;
}
QLabel* TA_Slowniki::Panel_naglowek() const
{
    return ui->Panel_naglowek;
}
QLabel* TA_Slowniki::StatusBar_slowniki() const
{
    return ui->StatusBar_slowniki;
}

void TA_Slowniki::ustawSzerokosc(bool opened, int rest)
{
    // Closed, the groups take nearly the whole page; open, a third of it.
    const int width = std::max(600, ui->Splitter1->width());
    // With a width of 900, open gives 300 and 600, and closed with a rest of 60 gives 840 and 60.
    // The floor of 600 keeps the proportions sensible while the splitter is still narrow or not
    // laid out; setSizes then scales the numbers to the real width.
    if (opened)
        ui->Splitter1->setSizes({width / 3, width - width / 3});
    else
        ui->Splitter1->setSizes({width - rest, rest});
}

void TA_Slowniki::pokazany(bool fromTree)
{
    // An open group keeps its widths, including those the user has dragged.
    if (!rozwiniete_)
        ustawSzerokosc(false, fromTree ? 60 : 40);
}

void TA_Slowniki::Laduj_Slowniki(const QString& param)
{
    ui::WaitCursor wait;
    if (param.isEmpty()) {
        if (pasek_) {
            // A range from 0 to 0 turns the bar into a busy indicator, as the number of groups is
            // not known before the read.
            pasek_->setRange(0, 0);
        }
        QTreeWidget* list = ui->Lista_slownik_L;
        list->setUpdatesEnabled(false);
        list->clear();
        QStringList texts;
        // Runs on an exception too, so the list does not stay frozen nor the bar busy.
        const auto restore = qScopeGuard([&] {
            list->setUpdatesEnabled(true);
            if (pasek_) {
                pasek_->setRange(0, 100);
                pasek_->setValue(0);
            }
        });
        for (const Grupa& g : czytajGrupy(ctx.Polacz())) {
            // Giving the list as parent both appends the item and makes the list its owner.
            new QTreeWidgetItem(list, {QString::number(g.Kod), g.Opis});
            texts << grupaText(g);
        }
        // Reached after a complete read; if the query throws, the context keeps its earlier texts.
        ctx.setLista(Lista::Grupy, texts);
        return;
    }

    if (et_progress_)
        et_progress_->setText(QStringLiteral("Ładowanie słowników. Czekaj..."));
    if (pasek_) {
        pasek_->setRange(0, 100);
        pasek_->setValue(0);
    }
    // Lets the label and the bar repaint before the blocking read. User input is held back, so a
    // second click cannot start another load inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QTreeWidget* list = ui->Lista_slownik_P;
    list->setUpdatesEnabled(false);
    list->clear();
    const auto restore = qScopeGuard([&] {
        list->setUpdatesEnabled(true);
        if (pasek_)
            pasek_->setValue(0);
    });
    // Stored before the read, so a refresh can try the same group again after a failed query.
    grupa_ = param.toInt();
    const QList<Podgrupa> rows = czytajPodgrupy(ctx.Polacz(), ctx.headId(), ctx.rok(), grupa_);
    // At least 1, because a range of 0 to 0 for an empty group would show the busy indicator.
    if (pasek_)
        pasek_->setRange(0, std::max<int>(1, rows.size()));
    const bool withYear = !ctx.rok().trimmed().isEmpty();
    qint64 suma = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Podgrupa& p = rows.at(i);
        if (pasek_)
            pasek_->setValue(i + 1);
        QString amount = QStringLiteral("<Brak danych>");
        if (withYear) {
            // With a year set, a subgroup without an amount shows 0 and adds nothing to the sum.
            // Without a year the rows keep the "no data" text and the sum in the status bar stays
            // zero.
            amount = p.kwota ? kwotaText(*p.kwota) : QStringLiteral("0");
            suma += p.kwota.value_or(0);
        }
        auto* item = new QTreeWidgetItem(list, {QString::number(p.Kod), p.Opis, amount});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        const QColor stripe = i % 2 == 1 ? QColor(0xE4, 0xE4, 0xE4) : QColor(Qt::white);
        for (int c = 0; c < 3; ++c)
            item->setBackground(c, stripe);
    }
    ui->StatusBar_slowniki->setText(QStringLiteral("Pozycji: [") + QString::number(rows.size()) +
                                    QStringLiteral("];  Kwota: [") + kwotaText(suma) + QStringLiteral("]"));
}

void TA_Slowniki::Lista_slownik_LClick()
{
    QTreeWidgetItem* item = ui->Lista_slownik_L->currentItem();
    // A current item can remain after it has been deselected, so the selection is tested as well.
    // With nothing selected the right pane is folded back.
    if (!item || !item->isSelected()) {
        rozwiniete_ = false;
        ustawSzerokosc(false);
        return;
    }
    rozwiniete_ = true;
    ui::WaitCursor wait;
    if (pasek_)
        pasek_->show();
    ui->Panel_naglowek->setText(item->text(0) + QStringLiteral(" - ") + item->text(1));
    // Declared before the load, so the label is cleared and the bar hidden even when the query
    // throws.
    const auto done = qScopeGuard([this] {
        if (et_progress_)
            et_progress_->clear();
        if (pasek_)
            pasek_->hide();
    });
    Laduj_Slowniki(item->text(0));
    ustawSzerokosc(true);
}

void TA_Slowniki::pokazMenu(QTreeWidget* list, const QPoint& globalPos)
{
    // Set before the menu opens, because popup returns at once and the actions read it later.
    menuList_ = list;
    const bool podgrupy = list == ui->Lista_slownik_P;
    // Details exist for subgroups alone, so the action and its separator are hidden together for
    // the groups.
    szczegoly_->setVisible(podgrupy);
    separator_->setVisible(podgrupy);
    menu_->popup(globalPos);
}

void TA_Slowniki::DrukujClick(QTreeWidget* list)
{
    if (!list)
        return;
    if (list->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"),
                       QMessageBox::Information);
        return;
    }
    // The right list is titled with the header that the click wrote, the group's number and
    // description.
    const QString title = list == ui->Lista_slownik_P ? ui->Panel_naglowek->text()
                                                      : QStringLiteral("Lista dostępnych grup budżetowych");
    listtools::showExportWizard(window(), title, *list, listtools::Program::Budget);
}

void TA_Slowniki::OdswiezClick(QTreeWidget* list)
{
    // The right list is reloaded only once grupa_ holds a group number, zero included.
    if (list == ui->Lista_slownik_L)
        Laduj_Slowniki(QString());
    else if (list == ui->Lista_slownik_P && grupa_ >= 0)
        Laduj_Slowniki(QString::number(grupa_));
}

void TA_Slowniki::SzczegolyClick()
{
    QTreeWidgetItem* grupa = ui->Lista_slownik_L->currentItem();
    QTreeWidgetItem* podgrupa = ui->Lista_slownik_P->currentItem();
    // Both lists must have a selected row, since the details are found by the pair of group and
    // subgroup numbers.
    if (!grupa || !podgrupa || !grupa->isSelected() || !podgrupa->isSelected())
        return;
    SzczegolyPozycji s;
    s.Grupa = grupa->text(0).toInt();
    s.PGrupa = podgrupa->text(0).toInt();
    // For group 3 and subgroup 12 named "Paliwo" this gives "Szczegóły: 3 - 12: Paliwo".
    s.caption = QStringLiteral("Szczegóły: ") + grupa->text(0) + QStringLiteral(" - ") + podgrupa->text(0) +
                QStringLiteral(": ") + podgrupa->text(1);
    s.Panel_Grupa = grupa->text(0) + QStringLiteral(" - ") + grupa->text(1);
    s.Panel_PGrupa = podgrupa->text(0) + QStringLiteral(" - ") + podgrupa->text(1);
    // The details window is reached by its registered name, so its entry must be in the registry
    // before this call.
    registry().call(names::Szczegoly_pozycji, ctx, window(), s);
}

} // namespace vorn::budget
