// Times the export of a long list (20,000 rows of 8 columns) to HTML and to TXT, the way the wizard
// runs it: the copy of the list, the writer with its progress window, the file. Budget: 2 s each.
#include "listtools/T_Export_LV.h"
#include "listtools/writers.h"
#include "platform/shell/shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

using namespace vorn::listtools;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("ARDENO_HOME", home.path().toUtf8());
    vorn::shell::setHandler([](const vorn::shell::Call&) { return std::optional<bool>(true); });

    constexpr int kRows = 20000;
    constexpr int kColumns = 8;
    QTreeWidget list;
    QStringList captions;
    for (int c = 0; c < kColumns; ++c)
        captions << QStringLiteral("Kolumna %1").arg(c + 1);
    list.setHeaderLabels(captions);
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < kRows; ++r) {
        QStringList texts;
        for (int c = 0; c < kColumns; ++c)
            texts << QStringLiteral("Żółć %1 <%2> & Łódź").arg(r).arg(c);
        items << new QTreeWidgetItem(texts);
    }
    list.addTopLevelItems(items);

    bool over = false;
    for (const auto& [format, file, title] :
         {std::tuple{"HTML", "report.htm", "Lista członków"}, std::tuple{"TXT", "report.txt", "Lista członków^ * "}}) {
        QElapsedTimer timer;
        timer.start();
        {
            TExportuj_Liste exporter(list, QStringLiteral("open"), home.filePath(QString::fromLatin1(file)),
                                     QString::fromLatin1(format), QString::fromUtf8(title), QString(), true, true);
            exporter.Drukuj();
        }
        const qint64 ms = timer.elapsed();
        over = over || ms > 2000;
        std::printf("%-4s %d rows x %d columns: %lld ms (budget 2000 ms)\n", format, kRows, kColumns,
                    static_cast<long long>(ms));
    }
    return over ? 1 : 0;
}
