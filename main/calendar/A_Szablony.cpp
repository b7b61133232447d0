/*
 * Runs the page of document templates: it lists them, adds new ones, opens them in their default
 * program and deletes them. Buttons, menu entries, double clicks and keys lead to the same few
 * handlers, all run through ui::guarded. The tree is the page's working data: a row's hidden id
 * and its file name are what opening and deleting go by. Adding a template ends in a full reload,
 * while deleting one removes just its row. Both finish by updating the count in the main window's
 * status bar.
 */
#include "main/calendar/A_Szablony.h"
#include "main/core/names.h"

#include "main/calendar/inputbox.h"
#include "main/calendar/szablony.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/listrules.h"
#include "main/core/page.h"
#include "main/core/registry.h"
#include "platform/shell/shell.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>

namespace vorn::calendar {
namespace {

// A QPointer turns null by itself when the widget is destroyed, so templatesPage() then returns
// null instead of a dangling pointer.
QPointer<A_Szablony> page_;

const QString savedCount = QStringLiteral("Zapisanych dokumentów - szablonów: ");
const QString fileFilters = QStringLiteral(
    "Wszystkie pliki (*.*) (*);;MS Word (*.doc,*.rtf) (*.doc *.rtf);;OpenOffice (*.odt) (*.odt);;"
    "MS Excel (*.xls,*.csv) (*.xls *.csv);;Pliki PDF (*.pdf);;Zdjęcia (*.bmp *.jpg *.png *.gif)");

} // namespace

A_Szablony* templatesPage()
{
    return page_.data();
}

A_Szablony::A_Szablony(core::MainContext& context, QWidget* parent) : QWidget(parent), ctx_(context)
{
    setupUi(this);
    page_ = this;
    ToolButton5->setIcon(core::icon(42));

    QFont f = Lista_szablony->font();
    f.setPixelSize(13);
    Lista_szablony->setFont(f);
    Lista_szablony->setSelectionMode(QAbstractItemView::SingleSelection);
    // Widths in pixels of id, description and file name. The header's minimum has to drop to 1
    // before they are set, or the id column would be held at the larger default.
    const int widths[] = {1, 400, 250};
    // The id column is there for the code, not for the eye.
    Lista_szablony->header()->setMinimumSectionSize(1);
    for (int c = 0; c < 3; ++c)
        Lista_szablony->setColumnWidth(c, widths[c]);
    ui::showGridLines(Lista_szablony);
    core::followListRules(Lista_szablony, ctx_);
    // Enter and Delete on the list are caught in eventFilter.
    Lista_szablony->installEventFilter(this);

    menu_szablony = new QMenu(this);
    menu_szablony->setObjectName(QStringLiteral("menu_szablony"));
    Otworz1 = menu_szablony->addAction(QStringLiteral("Otwórz Dokument - Szablon"));
    Otworz1->setObjectName(QStringLiteral("Otworz1"));
    Nowy1 = menu_szablony->addAction(QStringLiteral("Nowy Dokument - Szablon"));
    Nowy1->setObjectName(QStringLiteral("Nowy1"));
    menu_szablony->addSeparator();
    Usun1 = menu_szablony->addAction(QStringLiteral("Usuń szablon [Del]"));
    Usun1->setObjectName(QStringLiteral("Usun1"));

    // Wraps a handler for connect. The wrapper takes no arguments, so one form fits signals with
    // different parameters, such as clicked and itemDoubleClicked.
    const auto run = [](auto handler) { return [handler] { ui::guarded(handler); }; };
    connect(ToolButton5, &QToolButton::clicked, this, run([this] { Cofnij_Pulpit1Click(); }));
    connect(nowy_szablon, &QToolButton::clicked, this, run([this] { nowy_szablonClick(); }));
    connect(Nowy1, &QAction::triggered, this, run([this] { nowy_szablonClick(); }));
    connect(otworz_szablon, &QToolButton::clicked, this, run([this] { otworz_szablonClick(); }));
    connect(Otworz1, &QAction::triggered, this, run([this] { otworz_szablonClick(); }));
    connect(Lista_szablony, &QTreeWidget::itemDoubleClicked, this, run([this] { otworz_szablonClick(); }));
    connect(Odswiez_szablon, &QToolButton::clicked, this, run([this] { Odswiez_szablonClick(); }));
    connect(Usun_szablon, &QToolButton::clicked, this, run([this] { Usun_szablonClick(); }));
    connect(Usun1, &QAction::triggered, this, run([this] { Usun_szablonClick(); }));
    // The position arrives in the viewport's coordinates, so it is mapped from the viewport and
    // not from the tree, which also includes the header.
    connect(Lista_szablony, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_szablony->popup(Lista_szablony->viewport()->mapToGlobal(at)); });
}

A_Szablony::~A_Szablony() = default;

int A_Szablony::count() const
{
    return Lista_szablony->topLevelItemCount();
}

core::TForm1* A_Szablony::mainWindow() const
{
    return core::mainWindowOf(this);
}

void A_Szablony::setStatus(int panel, const QString& text) const
{
    core::setMainStatus(this, panel, text);
}

void A_Szablony::showPage() const
{
    // The page may have no main window; nothing is switched then.
    if (core::TForm1* main = mainWindow())
        main->PC1()->setCurrentIndex(core::A_Szablony);
}

QTreeWidgetItem* A_Szablony::selectedRow() const
{
    // The list allows a single selection, so the first entry is the whole of it; null means that
    // no row is chosen.
    const QList<QTreeWidgetItem*> selected = Lista_szablony->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void A_Szablony::Zaladuj_szablony(QProgressBar* progress)
{
    ui::WaitCursor wait;
    if (progress)
        progress->setValue(0);
    Lista_szablony->setUpdatesEnabled(false);
    // Sorting is off during the load, so rows are not re-sorted at each insertion; the former
    // setting is remembered for Finish to restore.
    const bool sorting = Lista_szablony->isSortingEnabled();
    Lista_szablony->setSortingEnabled(false);
    Lista_szablony->clear();

    core::TForm1* main = mainWindow();
    // The waiting panel belongs to the main window's own progress bar. With another bar, or none,
    // it stays out of the load.
    QWidget* panel = main && progress == main->Progress() ? main->Panel_Progress() : nullptr;
    if (panel) {
        if (auto* caption = panel->findChild<QLabel*>())
            caption->setText(QStringLiteral("Ładowanie szablonów. Proszę czekać..."));
        panel->show();
        panel->repaint();
        // Lets the panel appear before the database is read; user input is held back, so no click
        // can start a second load meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The panel, the bar, the count and the cursor come back however the load ends.
    struct Finish
    {
        A_Szablony* page;
        QProgressBar* progress;
        QWidget* panel;
        bool sorting;
        ~Finish()
        {
            // Sorting returns while updates are still off, so the list is drawn once, already in
            // order.
            page->Lista_szablony->setSortingEnabled(sorting);
            page->Lista_szablony->setUpdatesEnabled(true);
            if (progress)
                progress->setValue(0);
            if (panel)
                panel->hide();
            // Counted at the end, so the status gives the rows really in the list, even after a
            // load that broke off.
            page->setStatus(2, QStringLiteral("Szablonów - dokumantów: ") + QString::number(page->count()));
        }
    } finish{this, progress, panel, sorting};

    const QList<Template> rows = readTemplates(ctx_.Polacz());
    // An empty result leaves the maximum alone: a QProgressBar whose minimum and maximum are both
    // 0 shows a busy animation.
    if (progress && !rows.isEmpty())
        progress->setMaximum(int(rows.size()));
    const QFileIconProvider icons;
    for (int i = 0; i < rows.size(); ++i) {
        // Counts skipped rows as well, so the bar still reaches its end: 10 stored templates with
        // 3 files missing fill it to 10 and list 7.
        if (progress)
            progress->setValue(i + 1);
        const Template& t = rows.at(i);
        const QString file = templateFile(t.Nazwa_pliku);
        // A template whose file cannot be found is left out of the list; its database row is not
        // touched.
        if (file.isEmpty() || !QFileInfo(file).isFile())
            continue;
        // The column order is relied on elsewhere: deleting reads the id from column 0, and
        // opening and deleting read the file name from column 2.
        auto* item = new QTreeWidgetItem(Lista_szablony, {QString::number(t.id), t.Opis, t.Nazwa_pliku});
        item->setIcon(1, icons.icon(QFileInfo(file)));
    }
}

void A_Szablony::Odswiez_szablonClick()
{
    ui::WaitCursor wait;
    core::TForm1* main = mainWindow();
    Zaladuj_szablony(main ? main->Progress() : nullptr);
    // Replaces the text the load has just put in the same status panel.
    setStatus(2, savedCount + QString::number(count()));
    showPage();
}

void A_Szablony::Szblonydokumentw1Click()
{
    // An empty list is loaded before the page is shown; a filled one is shown as it stands,
    // without reading the database again.
    if (count() == 0) {
        Odswiez_szablonClick();
        return;
    }
    setStatus(2, savedCount + QString::number(count()));
    showPage();
}

void A_Szablony::nowy_szablonClick()
{
    const QString source = ui::getOpenFileName(this, QStringLiteral("Otwórz"), QString(), fileFilters);
    if (source.isEmpty())
        return;
    QString description;
    // Cancelling or leaving the description empty ends here, before anything is copied or stored.
    if (!inputBox(this, QStringLiteral("Wpisz opis..."), QStringLiteral("Wpisz w polu opis dokumentu - szablonu"),
                  description) ||
        description.isEmpty())
        return;
    ui::WaitCursor wait;
    if (!addTemplate(ctx_.Polacz(), source, description)) {
        // The wait cursor must go before the message box, or it would stay over a window that
        // expects an answer.
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd kopiowania..."),
                       QStringLiteral("Nie udało się skopiować pliku do folderu Szablony. Szablon nie został dodany"),
                       QMessageBox::Warning);
        return;
    }
    // The reload brings in the new row with its icon, the count and the page itself.
    Odswiez_szablonClick();
}

void A_Szablony::otworz_szablonClick()
{
    const QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const QString file = templateFile(row->text(2));
    // This message is only for a file that has a path but no program to open it. An empty path
    // falls through to the general failure message below.
    if (!file.isEmpty() && !hasDefaultApplication(file)) {
        ui::messageBox(this, QStringLiteral("Brak aplikacji..."),
                       QStringLiteral("Nie masz zainstalowanego żadnego programu skojarzonego z takim typem pliku!"),
                       QMessageBox::Warning);
        return;
    }
    if (file.isEmpty() || !shell::open(file))
        ui::messageBox(this, QStringLiteral("Błąd uruchomienia..."),
                       QStringLiteral("Próba otwarcia pliku zakończyła się niepowodzeniem!"), QMessageBox::Critical);
}

void A_Szablony::Usun_szablonClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // Only the answer 1 goes on to the deletion; any other leaves the template as it is.
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."), QStringLiteral("Czy napewno czcesz na stałe usunąć Szablon?"),
                            4) != 1)
        return;
    ui::WaitCursor wait;
    // The stored template goes first: should that throw, the row stays in the list. The file name
    // must also be read before the row is deleted.
    if (!row->text(0).isEmpty())
        deleteTemplate(ctx_.Polacz(), row->text(0).toInt(), row->text(2));
    // Deleting a QTreeWidgetItem also takes it out of its tree, so the count below is already the
    // new one.
    delete row;
    setStatus(2, savedCount + QString::number(count()));
}

void A_Szablony::Cofnij_Pulpit1Click()
{
    // An opener registered under this name takes precedence; otherwise the main window is handed
    // an Escape key press.
    if (core::registry().open(core::names::Cofnij_Pulpit1Click, ctx_, window()))
        return;
    if (core::TForm1* main = mainWindow())
        main->FormKeyPress(Qt::Key_Escape);
}

bool A_Szablony::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista_szablony && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Called from an event and not through a wrapped signal, so it needs its own guard.
            // Returning true stops the tree from handling the key as well.
            ui::guarded([this] { otworz_szablonClick(); });
            return true;
        }
        if (key == Qt::Key_Delete) {
            ui::guarded([this] { Usun_szablonClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorn::calendar
