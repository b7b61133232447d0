#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TF_Ustawienia;
}

class QCheckBox;

namespace vorn::budget {

class TForm1;

// Whether a file can be written in the folder: a uniquely named test file is written and removed,
// so no file of the user's is touched.
bool Plik_zapisany(const QString& folder);
// Where the folder choice starts: the first network mount when asked for one, else the root.
QString folderBrowserRoot(bool network);

// "Ustawienia aplikacji...": the document folder and the seven flags, applied to the main window and
// written to the settings file on "Zapisz". It shows what the user last chose, so a value changed for
// this run only (the list's grouping switch, the update check turned off) is not stored unasked.
class TF_Ustawienia : public QDialog
{
    Q_OBJECT

public:
    // owner: the window the dialog is opened from (null: the main window).
    explicit TF_Ustawienia(TForm1& form, QWidget* owner = nullptr);
    ~TF_Ustawienia() override;

    void wstaw_skanClick();
    void usun_sciezkaClick();
    void ZapiszClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    Ui::TF_Ustawienia* ui;
    TForm1& form_;
    bool plik_zalazony = false; // the folder shown is the stored one: no write test
};

} // namespace vorn::budget
