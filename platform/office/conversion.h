#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QProcess;
class QTimer;

namespace vorn::office {

struct Job
{
    QString input; // the file to convert
    QString filter; // "doc:MS Word 97", "xls:MS Excel 97", "csv:..."
    QString outDir; // the output is <outDir>/<input's base name>.<filter's extension>
    QString inFilter; // import filter when type detection would pick the wrong one
    int timeLimitMs = 180000;
};

struct Result
{
    bool ok = false;
    bool cancelled = false;
    QString output; // path of the converted file
    QString error; // Polish text for the user
};

// The file a job writes.
QString outputPath(const Job& job);

// One soffice conversion, run through QProcess without blocking the event loop. The process runs in
// its own process group, so a time-out or a cancel kills soffice.bin and not only its launcher.
class Conversion : public QObject
{
    Q_OBJECT
public:
    explicit Conversion(QObject* parent = nullptr);
    ~Conversion() override;

    void start(const Job& job);
    void cancel();
    bool isRunning() const;
    Result result() const { return result_; }

Q_SIGNALS:
    void finished();

private:
    void finish(Result result);
    void kill();

    Job job_;
    Result result_;
    QString profileSlot_;
    std::unique_ptr<QProcess> process_;
    QTimer* limit_ = nullptr;
    bool active_ = false;
};

// Runs a job to its end while the event loop keeps running; cancelled() is asked on every turn
// and a true answer kills the conversion.
Result convert(const Job& job, const std::function<bool()>& cancelled = {});

} // namespace vorn::office
