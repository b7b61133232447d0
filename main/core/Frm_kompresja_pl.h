#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class TF_kompresja_pl;
}

class QLabel;

namespace vorn::net {
class AsyncCall;
struct Result;
} // namespace vorn::net

namespace vorn::core {

class MainContext;

// Sends a compressed copy of the local file to the maker for analysis, showing its three steps:
// the copy, the compression and the mail. The mail goes on a worker thread; the window stays
// responsive and Anuluj ends the transfer.
class TF_kompresja_pl : public QDialog
{
    Q_OBJECT

public:
    explicit TF_kompresja_pl(MainContext& context, QWidget* parent = nullptr);
    ~TF_kompresja_pl() override;

    QString flaga = QStringLiteral("0");
    // The mail body's own lines; each send adds the unit's data after them.
    QStringList Memo1{QStringLiteral("Sprawdzenie bazy danych Ardeno"), QString()};

    bool isSending() const;

    // Handlers.
    void FormActivate();
    void WyslijClick();
    void portExit();
    void pomocClick();
    void AnulujClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    // Starts the mail with the packed copy; its answer comes to mailSent.
    bool wyslij_mail(const QString& path);
    void mailSent(const net::Result& result);
    void setState(QLabel* label, const QString& text, const char* colour);
    void busy(bool on);

    Ui::TF_kompresja_pl* ui;
    MainContext& ctx;
    net::AsyncCall* smtp_;
    bool activated_ = false;
    bool busy_ = false;
};

// The command "Wyślij bazę do analizy...": a window of its own, shown modally and freed.
void analiza_bazyClick(MainContext& context, QWidget* owner);

} // namespace vorn::core
