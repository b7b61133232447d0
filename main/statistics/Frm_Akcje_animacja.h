#pragma once
#include "ui_Frm_Akcje_animacja.h"

#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QTimer;

namespace vorn::core {
class MainContext;
}

namespace vorn::statistics {

// "Roczna statystyka wyjazdów...": the year's departures as twelve bars that grow when the year is
// loaded; a grown bar lists its month's actions, and a row opens the action card.
class TF_Akcje_Animacja : public QDialog, public Ui::TF_Akcje_Animacja
{
    Q_OBJECT

public:
    explicit TF_Akcje_Animacja(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Akcje_Animacja() override;

    QTimer* Timer1 = nullptr;
    // One 10 px step of the growing bar per tick; a test may run it to the end.
    QTimer* Timer_wzrost = nullptr;

    int najwieksza_ilosc = 0;
    int miesiac = 0;
    int ilosc_miesiaca = 0;
    int kolumna_sortowania = 0;
    bool sortuj_rosnaco = false;

    QFrame* slupek(int month) const { return bars_.value(month - 1); }
    QLabel* nazwa(int month) const { return names_.value(month - 1); }
    // The count label over a bar, once its month was drawn.
    QLabel* etykieta(int month) const;
    bool rosnie() const;
    // Runs the growth to its end at once.
    void dokonczWzrost();

    void FormActivate();
    void Timer1Timer();
    void LADUJClick();
    void styczenClick(int month);
    void cmb_rokChange();
    void akcja_szczClick();
    void export_rapClick();
    void ListaColumnClick(int column);
    void CofnijClick() { PC1->setCurrentWidget(A_Mies); }
    static QString znajdz_miesiac(int month);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString rok() const { return cmb_rok->currentText(); }
    void Licz();
    void Etykieta(QFrame* bar);
    void nastepnyMiesiac();
    void koniecLadowania();
    void pomaluj(QFrame* bar, const QColor& colour);
    void rosnij();

    core::MainContext& ctx_;
    QList<QFrame*> bars_;
    QList<QLabel*> names_;
    QList<int> counts_;
    int target_ = 0;
    bool shown_ = false;
};

} // namespace vorn::statistics

extern vorn::statistics::TF_Akcje_Animacja* F_Akcje_Animacja;
