#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace Ui {
class TForm1;
}

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vorn::budget {

class BudgetContext;
class TA_Pocz;
class TA_Slowniki;
class TAktualizacje;
enum class UpdateAnswer;

// The first argument of the command line that is not empty: an empty quoted argument counts as none.
QString pierwszyArgument(const QStringList& arguments);
// The account id of the installation's key (VORN_Key of VORN.db in the program folder), read
// read-only; "" when there is none.
QString kluczKonta();

// The budget module's main window: the hub every window of the module reaches the context through.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // arguments without the program's name.
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr,
                    const QString& connectionName = QStringLiteral("Polacz"));
    ~TForm1() override;

    BudgetContext& context() { return *ctx; }

    bool logowanie = false;       // started with an account the installation knows (or a blank one)
    int licznik_aktualizacji = 0; // update watchdog ticks; -1 once the check answered
    bool slowniki_rozwiniete = false;

    QStackedWidget* PC1() const;
    QComboBox* cmb_rok() const { return cmb_rok_; }
    QTreeWidget* Drzewo() const;
    QWidget* Ribbon1() const { return Ribbon1_; }
    bool ribbonTabsVisible() const;
    QAction* action(const QString& name) const;
    QLabel* nazwa() const;
    QProgressBar* Pasek() const;
    QLabel* et_progress() const;
    QLineEdit* edt_nawigacja() const { return edt_nawigacja_; }
    QLabel* et_caly_budzet2() const { return et_caly_budzet2_; }
    QLabel* et_wykonano_budzet2() const { return et_wykonano_budzet2_; }
    QWidget* new_Aktualizacje() const { return new_Aktualizacje_; }
    QLabel* Panel_Update() const { return Panel_Update_; }
    QTimer* Timer1() const { return Timer1_; }
    QTimer* Timer_akt2() const { return Timer_akt2_; }
    TAktualizacje* aktualizacje() const;
    TA_Pocz* A_Pocz() const { return A_Pocz_; }
    TA_Slowniki* A_Slowniki() const { return A_Slowniki_; }
    // Whether the side panel's category is expanded and enabled: "opcje", "gmina", "zamkniecie".
    bool kategoriaRozwinieta(const QString& which) const;

    // Operations the other windows call.
    void Laduj_Statystyke(const QString& r);
    void Laduj_Slowniki(const QString& param);
    void Ladowanie_jednostek();
    void Odczyt_Ustawien();
    void Zapisz_Ustawienia();
    // Brings the window in line with the settings in force, at the start's read and after a save
    // alike: the document folder's "VORNB" made, the list buttons, search mode, ribbon and tree,
    // with the tree's first node selected when it is shown expanded.
    void zastosujUstawienia();
    void Nowy_budzet(int flaga);

    // Commands.
    void FormActivate();
    void Timer1Timer();
    void Timer_akt2Timer();
    void New_UpdateExecute();
    void EdytujClick();
    void BazaClick(bool fromTree = false);
    void UsunPlikiClick();
    void PomocClick();
    void SmsClick();
    void Ukryj_wstegeClick();
    void StopClick();
    void ZamknijClick();
    // The settings dialog, owned by owner (null: this window).
    void UstawieniaClick(QWidget* owner = nullptr);
    void AboutClick();
    void PulpitClick();
    void DrzewoClick(QTreeWidgetItem* item);
    void tool_szukajEnter();
    void cmb_rokChange();
    void setNawigacja(const QString& text);
    void rozwinDrzewo(bool expanded);
    // Runs an opener of the registry with this window as owner.
    void openWindow(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRibbon();
    void buildPages();
    void connectCommands();
    void pokazLocked();
    void setKategoria(const QString& which, bool expanded, bool enabled);
    // After the plan wizard: the years as stored, the newest active when the new plan made it.
    void poNowymPlanie(const QStringList& before);
    void startUpdateCheck();
    void updateAnswered(UpdateAnswer answer);
    void stopUpdateCheck();
    bool FormKeyDown(QObject* receiver, int key, Qt::KeyboardModifiers modifiers);

    Ui::TForm1* ui;
    BudgetContext* ctx;
    QWidget* Ribbon1_ = nullptr;
    QWidget* ribbonPages_ = nullptr;
    QComboBox* cmb_rok_ = nullptr;
    QLineEdit* edt_nawigacja_ = nullptr;
    QLabel* et_caly_budzet2_ = nullptr;
    QLabel* et_wykonano_budzet2_ = nullptr;
    QWidget* new_Aktualizacje_ = nullptr;
    QLabel* Panel_Update_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer_akt2_ = nullptr;
    TA_Pocz* A_Pocz_ = nullptr;
    TA_Slowniki* A_Slowniki_ = nullptr;
    QPointer<TAktualizacje> aktualizacje_;
    QString captionBeforeProbe_;
    bool activated_ = false;
    bool updateCheckStarted_ = false;
};

} // namespace vorn::budget

// The main window, reached by every window of the module.
extern vorn::budget::TForm1* Form1;
