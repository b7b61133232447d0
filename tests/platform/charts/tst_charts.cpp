// The chart tools offscreen: bitmap files, landscape printing, zoom, value marks and the depth shade.
#include "platform/charts/charttools.h"
#include "platform/shell/printer.h"
#include "tests/support/seams.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QLineSeries>
#include <QProcess>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

using namespace vorn;

namespace {

// A line of twelve months with 5 h 7 min in May, as the hours statistic draws it.
struct LineChart
{
    QChartView view;
    QLineSeries* series = new QLineSeries;
    QValueAxis* x = new QValueAxis;
    QValueAxis* y = new QValueAxis;
    charts::ChartTools* tools = nullptr;

    LineChart()
    {
        for (int m = 0; m < 12; ++m)
            series->append(m, m == 4 ? 5 + 7 / 60.0 : m % 3);
        charts::setDecimals(series, 2);
        view.chart()->addSeries(series);
        view.chart()->addAxis(x, Qt::AlignBottom);
        view.chart()->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        x->setRange(0, 11);
        y->setRange(0, 6);
        view.resize(600, 400);
        view.show();
        tools = new charts::ChartTools(&view);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        tools->refresh();
    }
};

QImage picture(QChartView& view)
{
    QCoreApplication::processEvents();
    return view.grab().toImage();
}

} // namespace

class TstCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesOneBitmapUnderTheChosenName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("without ending") << "x" << "x.bmp";
        QTest::newRow("with ending") << "x.bmp" << "x.bmp";
        QTest::newRow("capital ending") << "X.BMP" << "X.BMP";
        QTest::newRow("a folder in the way") << "zajety" << "";
    }
    void savesOneBitmapUnderTheChosenName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        LineChart chart;
        QTemporaryDir dir;
        if (saved.isEmpty())
            QDir(dir.path()).mkdir(chosen + QStringLiteral(".bmp"));
        test::ModalDriver modals;
        test::MessageRecorder messages;
        modals.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            QVERIFY(dialog->nameFilters().join(QString()).contains(QStringLiteral("Windows Bitmap")));
            dialog->selectFile(dir.filePath(chosen));
            d->accept();
        });
        if (saved.isEmpty()) {
            QVERIFY(!chart.tools->save(nullptr));
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nie można zapisać wykresu w pliku: ") +
                                                   dir.filePath(chosen + QStringLiteral(".bmp"))});
            QCOMPARE(messages.last().title, QStringLiteral("Błąd zapisu..."));
            QCOMPARE(messages.last().icon, QMessageBox::Critical);
            QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
            return;
        }
        QVERIFY(chart.tools->save(nullptr));
        QVERIFY(messages.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
        QFile file(dir.filePath(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM"));
        const QImage image(dir.filePath(saved), "BMP");
        QCOMPARE(image.size(), chart.view.size());
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    }

    void cancelledSaveWritesNothing()
    {
        LineChart chart;
        test::ModalDriver modals;
        modals.expect(QStringLiteral("QFileDialog"), [](QDialog* d) { d->reject(); });
        QVERIFY(!chart.tools->save(nullptr));
        QVERIFY(modals.allUsed());
    }

    void printsInLandscape()
    {
        LineChart chart;
        test::PdfPrinter printer;
        test::MessageRecorder messages;
        QVERIFY(chart.tools->print(nullptr));
        QVERIFY(messages.isEmpty());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {printer.path()});
        QVERIFY(info.waitForFinished(10000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out));
        QVERIFY(m.captured(1).toDouble() > m.captured(2).toDouble());
    }

    void withoutPrinterWarns()
    {
        LineChart chart;
        test::MessageRecorder messages;
        shell::setDefaultPrinterPdf(QString());
        if (shell::hasPrinter())
            QSKIP("this machine has a printer");
        QVERIFY(!chart.tools->print(nullptr));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Brak drukarki..."));
        QCOMPARE(messages.last().text, QStringLiteral("Nie można wydrukować. Nie masz zainstalowanej żadnej drukarki"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
    }

    void zoomsAndResets()
    {
        LineChart chart;
        const qreal span = chart.x->max() - chart.x->min();
        chart.tools->zoomIn();
        QVERIFY(chart.tools->zoomed());
        QVERIFY(qAbs((chart.x->max() - chart.x->min()) - span / 1.1) < 0.01);
        chart.tools->zoomOut();
        chart.tools->zoomOut();
        QVERIFY(chart.x->max() - chart.x->min() > span);
        chart.tools->resetZoom();
        QVERIFY(!chart.tools->zoomed());
        QCOMPARE(chart.x->min(), 0.0);
        QCOMPARE(chart.x->max(), 11.0);
    }

    void marksShowDecimalsWithAComma()
    {
        LineChart chart;
        QVERIFY(chart.tools->markTexts().contains(QStringLiteral("5,12")));
        QVERIFY(chart.tools->markTexts().contains(QStringLiteral("0,00")));
        const QImage with = picture(chart.view);
        chart.tools->setMarks(false);
        QVERIFY(chart.tools->markTexts().isEmpty());
        QVERIFY(picture(chart.view) != with);

        // Bars of whole numbers mark their values over each bar.
        QChartView bars;
        auto* set = new QBarSet(QStringLiteral("a"));
        *set << 3 << 0 << 12;
        auto* series = new QBarSeries;
        series->append(set);
        bars.chart()->addSeries(series);
        auto* axis = new QBarCategoryAxis;
        axis->append({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        bars.chart()->addAxis(axis, Qt::AlignBottom);
        series->attachAxis(axis);
        bars.resize(400, 300);
        bars.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bars));
        charts::ChartTools tools(&bars);
        tools.refresh();
        QCOMPARE(tools.markTexts(), (QStringList{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("12")}));
    }

    void depthShadeFollowsBothSliders()
    {
        LineChart chart;
        chart.tools->setMarks(false);
        const QImage flat = picture(chart.view);
        chart.tools->set3D(true);
        const QImage shaded = picture(chart.view);
        QVERIFY(shaded != flat);
        chart.tools->setDepth(80);
        const QImage deeper = picture(chart.view);
        QVERIFY(deeper != shaded);
        chart.tools->setRotation(180);
        const QImage turned = picture(chart.view);
        QVERIFY(turned != deeper);
        chart.tools->set3D(false);
        QCOMPARE(picture(chart.view), flat);
    }
};

QTEST_MAIN(TstCharts)
#include "tst_charts.moc"
