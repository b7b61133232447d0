#pragma once
#include "listtools/listcopy.h"

#include <QObject>
#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace vorn::listtools {

// Writes a copy of a report list into an HTML, DOC, XLS, XML or TXT file, then prints it or opens it.
// One export per object: construct, call Drukuj (or drukuj_TXT_kolumna) once, destroy. While it writes
// it shows a small progress window whose "Anuluj" stops the HTML and XLS writers and a running
// conversion. It knows nothing of the program around it.
class TExportuj_Liste : public QObject
{
    Q_OBJECT
public:
    TExportuj_Liste(const QTreeWidget& Lista, const QString& parametr, const QString& plik, const QString& format,
                    const QString& naglowek, const QString& kolor_listy, bool czy_kolorowac, bool ignoruj_atrybty,
                    Program program = Program::Main);
    ~TExportuj_Liste() override;

    void Drukuj();
    void drukuj_TXT_kolumna(int indeks);
    void Przycisk_Klik();

    // The progress window, "Eksport danych...".
    QWidget* progressWindow() const { return f.get(); }

    // How many rows pass between two turns of the event loop.
    static constexpr int kPumpEvery = 50;

private:
    void drukuj_HTML();
    void drukuj_XLS();
    void drukuj_XML();
    void drukuj_TXT();

    bool pump(qsizetype row);
    void prepareTarget() const;
    void save(const QByteArray& bytes) const;
    void printOrOpen() const;
    void toWord();
    void showConverting(bool cancellable);

    QString nazwa_pliku;
    QString param;
    QString kolor_wiersza;
    ListSnapshot l;
    std::unique_ptr<QWidget> f;
    QProgressBar* pasek = nullptr;
    QPushButton* przycisk = nullptr;
    QLabel* et = nullptr;
    QString naglowek_;
    QString format_;
    bool zatrzymaj = false;
    bool ignoruj_atrybuty_ = true;
    bool czy_kolorowac_ = false;
    Program program_ = Program::Main;
};

} // namespace vorn::listtools
