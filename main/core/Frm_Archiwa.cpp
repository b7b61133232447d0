/*
 * Shows the unit's archive years in a modal dialog where the user can make one the working year or
 * delete its data for good. The list is filled whenever the window is shown or activated, the
 * selection enables the two buttons, and both actions start from selectedYear. Switching stores
 * the year in the shared MainContext first, then has the statistics and the open page reloaded
 * through loaders called by name from the registry. Zmierok1Click is the way in and opens the
 * window only for a unit that is ready.
 */
#include "main/core/Frm_Archiwa.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/archiwa.h"
#include "main/core/context.h"
#include "main/core/polecenia.h"
#include "main/core/registry.h"
#include "platform/sql/error.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Archiwa.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTreeWidget>

namespace vorn::core {

TF_Archiwa::TF_Archiwa(MainContext& context, QWidget* parent) : QDialog(parent), ui(new Ui::TF_Archiwa), ctx(context)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ui->lista->sortItems(Qt::AscendingOrder);
    connect(ui->lista, &QListWidget::itemSelectionChanged, this, &TF_Archiwa::listaClick);
    // Qt does not support exceptions leaving a slot, so the handlers that reach the database run
    // inside ui::guarded. A double click does the same as the button.
    connect(ui->lista, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { przelaczClick(); }); });
    connect(ui->przelacz, &QToolButton::clicked, this, [this] { ui::guarded([this] { przelaczClick(); }); });
    connect(ui->Usun, &QToolButton::clicked, this, [this] { ui::guarded([this] { UsunClick(); }); });
    connect(ui->Zamknij, &QToolButton::clicked, this, &QDialog::reject);
}

TF_Archiwa::~TF_Archiwa() { delete ui; }

QListWidget* TF_Archiwa::lista() const { return ui->lista; }
QToolButton* TF_Archiwa::przelacz() const { return ui->przelacz; }
QToolButton* TF_Archiwa::Usun() const { return ui->Usun; }

bool TF_Archiwa::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // Opening the window can bring both events, so FormActivate has to bear being run twice in a
    // row. The base class handles the event first.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        ui::guarded([this] { FormActivate(); });
    return handled;
}

void TF_Archiwa::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Adding only the missing years also keeps the user's selection when the window becomes active
// again.
void TF_Archiwa::FormActivate()
{
    // Not emptied first: a year already listed stays once.
    for (const QString& year : archiveYears(ctx.Polacz_mysql(), ctx.NIP_ID()))
        if (ui->lista->findItems(year, Qt::MatchExactly).isEmpty())
            ui->lista->addItem(year);
}

void TF_Archiwa::listaClick()
{
    const bool chosen = !ui->lista->selectedItems().isEmpty();
    ui->przelacz->setEnabled(chosen);
    ui->Usun->setEnabled(chosen);
}

// An empty string stands for no selection, and both actions stop on it.
QString TF_Archiwa::selectedYear() const
{
    const QList<QListWidgetItem*> items = ui->lista->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void TF_Archiwa::przelaczClick()
{
    const QString year = selectedYear();
    if (year.isEmpty())
        return;
    // Null when the window was not opened from the main form; the year is then still switched, but
    // no label or page is refreshed.
    auto* form = qobject_cast<TForm1*>(parentWidget() ? parentWidget()->window() : nullptr);
    // Choosing the year already in use skips the statistics but still closes the dialog and
    // reloads the open page.
    if (year != ctx.rok_roboczy()) {
        const ui::WaitCursor wait;
        // The status bar and the year panel follow the working year.
        ctx.setRok_roboczy(year);
        registry().call(names::Laduj_Statystyke_wyjazdow, ctx);
        if (form) {
            const std::pair<const char*, const char*> headers[] = {{"Panel_rok_ilosc", "Wyjazdy - "},
                                                                   {"Panel_rok_godz", "Czas pracy - "}};
            for (const auto& [name, prefix] : headers)
                if (auto* label = form->findChild<QLabel*>(QString::fromLatin1(name)))
                    label->setText(QString::fromUtf8(prefix) + year);
        }
    }
    // Closes the dialog before the page loads. The object stays valid after this, because
    // Zmierok1Click holds it on its stack until the modal run returns.
    accept();
    if (!form)
        return;
    const ui::WaitCursor wait;
    // Only the page in view is reloaded, and only if it is one of these two.
    const int page = form->PC1()->currentIndex();
    if (page == A_Akcje) {
        registry().call(names::Zaladuj_Akcje, ctx, form->Progress());
    } else if (page == A_Zawody) {
        registry().call(names::Zaladuj_Zawody, ctx, form->Progress());
        // Counted after the load, so the status bar shows the new year's number; it shows 0 if the
        // list is not found.
        const auto* list = form->PC1()->widget(A_Zawody)->findChild<QTreeWidget*>(QStringLiteral("Lista_zawody"));
        form->setStatusPanel(2, QStringLiteral("Wszystkich współzawodnictw: ") +
                                    QString::number(list ? list->topLevelItemCount() : 0));
    }
}

void TF_Archiwa::UsunClick()
{
    const QString year = selectedYear();
    if (year.isEmpty())
        return;
    // Any answer but 1 leaves the data alone.
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy napewno chcesz usunąć na stałe wszystkie dane z ") + year +
                                QStringLiteral(" roku"),
                            4) != 1)
        return;
    ui::WaitCursor wait;
    try {
        deleteYear(ctx.Polacz_mysql(), ctx.NIP_ID(), year);
    } catch (const sql::DbError& e) {
        // Released by hand so that the error box does not appear under a wait cursor. The return
        // below leaves both year lists as they were.
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd usuwania..."), QStringLiteral("Błąd usuwania! \r\n") + e.text(),
                       QMessageBox::Critical);
        return;
    }
    QStringList years = ctx.Lista_lat();
    if (years.removeAll(year) > 0)
        ctx.setLista(Lista::lat, years);
    // Deleting an item also takes it out of its list widget; findItems returned a separate list,
    // so the loop is not disturbed.
    for (QListWidgetItem* item : ui->lista->findItems(year, Qt::MatchExactly))
        delete item;
    // Called directly so that the buttons match whatever is selected once the year is gone.
    listaClick();
}

void Zmierok1Click(MainContext& context, QWidget* owner)
{
    if (!unitReady(context, owner))
        return;
    TF_Archiwa window(context, owner);
    ui::runModal(&window);
}

} // namespace vorn::core
