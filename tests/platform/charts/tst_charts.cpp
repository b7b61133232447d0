// The chart tools offscreen: bitmap files, landscape printing, zoom, value marks and the depth shade.
#include "platform/charts/charttools.h"
#include "platform/shell/printer.h"
#include "tests/support/charts.h"
#include "tests/support/seams.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QProcess>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <algorithm>

using namespace vorn;

namespace {

// A line of twelve months with 5 h 7 min in May, as the hours statistic draws it.
struct LineChart
{
    QChartView view;
    // The series and both axes start without an owner; the chart takes them over in addSeries and
    // addAxis, so nothing here deletes them.
    QLineSeries* series = new QLineSeries;
    QValueAxis* x = new QValueAxis;
    QValueAxis* y = new QValueAxis;
    charts::ChartTools* tools = nullptr;

    LineChart()
    {
        // May is m == 4 and holds 5 + 7/60 = 5.1167, which two decimals round to 5.12. The other
        // months hold m % 3, that is 0, 1 or 2, so the chart has several zero points too.
        for (int m = 0; m < 12; ++m)
            series->append(m, m == 4 ? 5 + 7 / 60.0 : m % 3);
        charts::setDecimals(series, 2);
        // The series and the axes must belong to the chart before attachAxis, which refuses an
        // axis or a series the chart doesn't know.
        view.chart()->addSeries(series);
        view.chart()->addAxis(x, Qt::AlignBottom);
        view.chart()->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        // The ranges are set after attaching, and by hand, so the span of 11 on x is a fixed
        // starting point that the zoom test can calculate with.
        x->setRange(0, 11);
        y->setRange(0, 6);
        view.resize(600, 400);
        view.show();
        tools = new charts::ChartTools(&view);
        // The marks depend on where the chart has laid out its plot, so the window has to be on
        // screen before refresh() places them.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        tools->refresh();
    }
};

// Runs the waiting layout and paint events first, so that the picture shows the state just set and
// not the one before it. The tests compare these pictures pixel by pixel.
QImage picture(QChartView& view)
{
    QCoreApplication::processEvents();
    return view.grab().toImage();
}

} // namespace

// Drives ChartTools on real chart views and judges it by what comes out: files on disk, a printed
// PDF, axis ranges, mark texts and pictures of the view. Most tests build a LineChart, change one
// setting and compare with a state taken earlier, so the order of picture and change matters in
// them. The two tests on crowded or shaded bars build their own views, because they need exact
// values, colours and widths. Dialogs and messages are handled by recorders set up before the call
// that opens them.
class TstCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savesOneBitmapUnderTheChosenName_data()
    {
        // An empty "saved" marks the row in which saving has to fail; the test then takes its
        // other branch.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        // The ending is added only where it's absent: "x" becomes "x.bmp", while "x.bmp" and
        // "X.BMP" stay as they are, so the check on the ending ignores case.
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
        // A folder that already bears the final name, "zajety.bmp", makes it impossible to open a
        // file there.
        if (saved.isEmpty())
            QDir(dir.path()).mkdir(chosen + QStringLiteral(".bmp"));
        test::ModalDriver modals;
        test::MessageRecorder messages;
        // The handler is registered before save() is called, because save() waits in the dialog
        // and the test gets no other chance to answer it.
        modals.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            QVERIFY(dialog->nameFilters().join(QString()).contains(QStringLiteral("Windows Bitmap")));
            dialog->selectFile(dir.filePath(chosen));
            d->accept();
        });
        if (saved.isEmpty()) {
            QVERIFY(!chart.tools->save(nullptr));
            // The message names the path with the ending added, not the name as it was chosen.
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nie można zapisać wykresu w pliku: ") +
                                                   dir.filePath(chosen + QStringLiteral(".bmp"))});
            QCOMPARE(messages.last().title, QStringLiteral("Błąd zapisu..."));
            QCOMPARE(messages.last().icon, QMessageBox::Critical);
            // QDir::Files leaves out the blocking folder itself, so an empty list means that no
            // partial or temporary file stayed behind.
            QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
            return;
        }
        QVERIFY(chart.tools->save(nullptr));
        QVERIFY(messages.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
        QFile file(dir.filePath(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every BMP file begins with the letters BM. This tells a real bitmap from another picture
        // format that was merely given the .bmp name.
        QCOMPARE(file.read(2), QByteArray("BM"));
        const QImage image(dir.filePath(saved), "BMP");
        // The bitmap has the size of the view, one pixel for each of its units.
        QCOMPARE(image.size(), chart.view.size());
        // A point near the corner lies outside the plot, so it shows the background, which has to
        // be white in the file.
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    }

    void cancelledSaveWritesNothing()
    {
        LineChart chart;
        test::ModalDriver modals;
        modals.expect(QStringLiteral("QFileDialog"), [](QDialog* d) { d->reject(); });
        QVERIFY(!chart.tools->save(nullptr));
        // save() would also return false if it gave up before asking. That the dialog was used
        // proves the refusal came from the cancel.
        QVERIFY(modals.allUsed());
    }

    void printsInLandscape()
    {
        LineChart chart;
        // Has to exist before print() is called, since it makes the output land in a PDF file, at
        // printer.path().
        test::PdfPrinter printer;
        test::MessageRecorder messages;
        QVERIFY(chart.tools->print(nullptr));
        QVERIFY(messages.isEmpty());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {printer.path()});
        // waitForFinished also returns false when pdfinfo can't be started, so a machine without
        // that tool fails here and not at the pattern below.
        QVERIFY(info.waitForFinished(10000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo prints the page as width x height in points. A4 on its side gives about 842 x
        // 595, so the first number has to be the larger one; upright paper would give 595 x 842.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out));
        QVERIFY(m.captured(1).toDouble() > m.captured(2).toDouble());
    }

    void withoutPrinterWarns()
    {
        LineChart chart;
        test::MessageRecorder messages;
        shell::setDefaultPrinterPdf(QString());
        // With a real printer installed the warning can't be reached, and going on would send a
        // page to it.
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
        // One step in divides the span by 1.1: 11 / 1.1 = 10. The tolerance allows for rounding in
        // the axis limits.
        QVERIFY(qAbs((chart.x->max() - chart.x->min()) - span / 1.1) < 0.01);
        // Two steps out after one step in have to end wider than the start, so the original range
        // is no limit to zooming out.
        chart.tools->zoomOut();
        chart.tools->zoomOut();
        QVERIFY(chart.x->max() - chart.x->min() > span);
        chart.tools->resetZoom();
        QVERIFY(!chart.tools->zoomed());
        // QCOMPARE on doubles uses a relative tolerance, which shrinks to nothing at 0.0. The
        // reset therefore has to put back the remembered limits; multiplying the zoom steps back
        // could leave a tiny remainder.
        QCOMPARE(chart.x->min(), 0.0);
        QCOMPARE(chart.x->max(), 11.0);
    }

    void marksShowDecimalsWithAComma()
    {
        LineChart chart;
        // 5.1167 hours read "5,12", and the zero months read "0,00": the two decimals asked for in
        // LineChart are kept for whole values too.
        QVERIFY(chart.tools->markTexts().contains(QStringLiteral("5,12")));
        QVERIFY(chart.tools->markTexts().contains(QStringLiteral("0,00")));
        // Taken while the marks are still on, because the comparison below needs both states.
        const QImage with = picture(chart.view);
        chart.tools->setMarks(false);
        QVERIFY(chart.tools->markTexts().isEmpty());
        // An empty list of texts alone wouldn't show that the marks have left the screen.
        QVERIFY(picture(chart.view) != with);

        // Bars of whole numbers mark their values over each bar.
        QChartView bars;
        // No decimals are set on this chart, so the values have to appear as plain whole numbers.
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
        // The marks come in the order of the categories, and the bar of height 0 has one as well.
        // The extra parentheses keep the commas inside the braces from being read as macro
        // arguments.
        QCOMPARE(tools.markTexts(), (QStringList{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("12")}));
    }

    void depthShadeFollowsBothSliders()
    {
        LineChart chart;
        // Without the marks, a difference between two pictures can come only from the shade.
        chart.tools->setMarks(false);
        const QImage flat = picture(chart.view);
        chart.tools->set3D(true);
        const QImage shaded = picture(chart.view);
        QVERIFY(shaded != flat);
        chart.tools->setDepth(80);
        const QImage deeper = picture(chart.view);
        // Each picture is compared with the one just before it, so every slider has to change the
        // drawing by itself and not merely add to the effect of set3D.
        QVERIFY(deeper != shaded);
        chart.tools->setRotation(180);
        const QImage turned = picture(chart.view);
        QVERIFY(turned != deeper);
        chart.tools->set3D(false);
        // Depth and rotation still hold their new values here. Switching the shade off has to
        // bring back the flat chart to the last pixel regardless of them.
        QCOMPARE(picture(chart.view), flat);
    }

    // Deep shades beside the bars of the years statistic leave every value mark as the flat chart
    // shows it, on screen and in the saved bitmap.
    void deepShadesLeaveTheMarksReadable_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("rotation");
        QTest::newRow("deepest, up right") << 100 << 360;
        QTest::newRow("deeper, up right") << 60 << 360;
        QTest::newRow("deepest, up left") << 100 << 90;
    }
    void deepShadesLeaveTheMarksReadable()
    {
        QFETCH(int, depth);
        QFETCH(int, rotation);
        QChartView view;
        view.chart()->legend()->hide();
        QList<QBarSet*> sets;
        QList<QRgb> shades;
        // Each row is one bar set with a value for each of the two years. A high bar stands next
        // to a low one, so the shade of one can reach the mark of the other.
        const QList<std::pair<QColor, QList<qreal>>> rows{
            {Qt::red, {8, 3}}, {Qt::green, {12, 2}}, {Qt::blue, {1, 0}}};
        for (const auto& [colour, values] : rows) {
            auto* set = new QBarSet(colour.name());
            set->setColor(colour);
            set->append(values);
            sets << set;
            // The shade is looked for by its exact colour, the bar's own colour divided by 2.2:
            // pure red 255 becomes about 116.
            shades << colour.darker(220).rgb();
        }
        auto* series = new QBarSeries;
        series->append(sets);
        view.chart()->addSeries(series);
        auto* years = new QBarCategoryAxis;
        years->append({QStringLiteral("2025"), QStringLiteral("2026")});
        auto* values = new QValueAxis;
        values->setRange(0, 14);
        view.chart()->addAxis(years, Qt::AlignBottom);
        view.chart()->addAxis(values, Qt::AlignLeft);
        series->attachAxis(years);
        series->attachAxis(values);
        view.setRenderHint(QPainter::Antialiasing);
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        charts::ChartTools tools(&view);
        // Depth and rotation are set while the shade is still off. The flat and the shaded
        // pictures then differ by set3D(true) alone.
        tools.setDepth(depth);
        tools.setRotation(rotation);
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("wykres.bmp"));
        // Both calls write to the same path. That works because QImage reads the whole file at
        // once, so the flat bitmap is in memory before the second call overwrites it. A failed
        // save gives a null image, which the size check below catches.
        const auto pictures = [&] {
            return std::pair{picture(view), tools.saveTo(saved) ? QImage(saved, "BMP") : QImage()};
        };
        const auto [flatOnScreen, flatSaved] = pictures();

        // Where each mark lies in the view's picture.
        QList<QRect> marks;
        // The marks are found among the scene's items by their text. Their boxes go from scene to
        // viewport coordinates, then move by the viewport's position, because the picture also
        // holds the frame around the viewport.
        for (QGraphicsItem* item : view.scene()->items())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
                text && tools.markTexts().contains(text->text()))
                marks << view.mapFromScene(text->sceneBoundingRect()).boundingRect().translated(view.viewport()->pos());
        // Three sets over two years; the value 0 has its mark too.
        QCOMPARE(marks.size(), 6);
        for (const QRect& mark : marks) {
            // An empty box would look the same with and without the shade, and the comparison
            // below would pass for nothing. So each box has to hold some dark pixels first.
            int dark = 0;
            for (int y = mark.top(); y <= mark.bottom(); ++y)
                for (int x = mark.left(); x <= mark.right(); ++x)
                    dark += qGray(flatOnScreen.pixel(x, y)) < 100;
            QVERIFY(dark > 0); // the mark's digits, in black
        }

        tools.set3D(true);
        const auto [shadedOnScreen, shadedSaved] = pictures();
        const std::tuple<const char*, QImage, QImage> compared[] = {{"on screen", flatOnScreen, shadedOnScreen},
                                                                    {"saved", flatSaved, shadedSaved}};
        for (const auto& [where, flat, shaded] : compared) {
            // The boxes were measured on the flat screen picture and are used for all four
            // pictures, so the sizes have to agree.
            QVERIFY2(!shaded.isNull() && shaded.size() == flat.size(), where);
            int beside = 0; // marks with a shade right by them: the case the shade would cover
            for (const QRect& mark : marks) {
                // Six pixels more on each side, cut at the picture's edge so that no pixel is read
                // outside it.
                const QRect around = mark.adjusted(-6, -6, 6, 6) & shaded.rect();
                bool shadeBeside = false;
                for (int y = around.top(); y <= around.bottom(); ++y)
                    for (int x = around.left(); x <= around.right(); ++x) {
                        // rgb() gives full opacity whatever the format of the image, so the value
                        // can be compared with the list of shades, which was made in the same way.
                        const QRgb pixel = shaded.pixelColor(x, y).rgb();
                        if (mark.contains(x, y))
                            QVERIFY2(pixel == flat.pixelColor(x, y).rgb(),
                                     qPrintable(QStringLiteral("%1: %2,%3").arg(QLatin1String(where)).arg(x).arg(y)));
                        else
                            shadeBeside = shadeBeside || shades.contains(pixel);
                    }
                beside += shadeBeside;
            }
            // If no shade came near a mark, the equal pixels would prove nothing; at least one
            // mark has to be in that position.
            QVERIFY2(beside > 0, where);
        }
    }

    // Bars of amounts as large as a budget holds, and categories with long names: no value mark lies
    // over another or leaves the view, and each axis label shows whole. Level marks stay level where
    // they have room; over columns too narrow for them they stand upright, and where even that fails
    // a mark is left out rather than drawn over its neighbour.
    void crowdedTextsShowWhole_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("marks"); // "level", "upright" or "some left out"
        // The last column says which outcome the row expects, and it also picks the values: small
        // ones for "level", twelve-digit amounts for the other two.
        QTest::newRow("room to spare") << 2 << QStringLiteral("2025") << QStringLiteral("level");
        QTest::newRow("twelve digits over four columns")
            << 4 << QStringLiteral("JAŚMINOWO GÓRNE") << QStringLiteral("upright");
        QTest::newRow("twelve columns") << 12 << QStringLiteral("JAŚMINOWO") << QStringLiteral("some left out");
    }
    void crowdedTextsShowWhole()
    {
        QFETCH(int, columns);
        QFETCH(QString, name);
        QFETCH(QString, marks);
        QChartView view;
        view.chart()->legend()->hide();
        auto* plan = new QBarSet(QStringLiteral("plan"));
        auto* done = new QBarSet(QStringLiteral("done"));
        QStringList names;
        // With the large amounts, "done" falls by 100000000000 from one column to the next: over
        // four columns it goes from 999999999999.99 to 699999999999.99. The bars thus end at
        // different heights while their texts stay about equally wide.
        for (int i = 0; i < columns; ++i) {
            *plan << (marks == QLatin1String("level") ? 12.5 : 999999999999.99);
            *done << (marks == QLatin1String("level") ? 3.0 : 999999999999.99 - i * 100000000000.0);
            names << name + u' ' + QString::number(i + 1);
        }
        for (QBarSet* set : {plan, done})
            charts::setMarkMask(set, QStringLiteral("# ### #00.00"));
        auto* series = new QBarSeries;
        series->append({plan, done});
        view.chart()->addSeries(series);
        auto* axis = new QBarCategoryAxis;
        axis->append(names);
        auto* values = new QValueAxis;
        // Leaves a tenth of the height free above the tallest bar for its mark. The first column
        // is enough to find that bar, because "plan" is constant and "done" only falls: 12.5 gives
        // an axis up to 13.75.
        values->setRange(0, 1.1 * std::max(plan->at(0), done->at(0)));
        view.chart()->addAxis(axis, Qt::AlignBottom);
        view.chart()->addAxis(values, Qt::AlignLeft);
        series->attachAxis(axis);
        series->attachAxis(values);
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        charts::ChartTools tools(&view);
        tools.refresh();

        // The helper returns its complaints as texts, so a failure lists each of them and not just
        // the first.
        const QStringList markTrouble = test::markProblems(view);
        QVERIFY2(markTrouble.isEmpty(), qPrintable(markTrouble.join(u'\n')));
        const QStringList labelTrouble = test::axisLabelProblems(view, names);
        QVERIFY2(labelTrouble.isEmpty(), qPrintable(labelTrouble.join(u'\n')));
        const QList<QRect> boxes = test::markBoxes(view);
        // Each mark has several characters, so a level one is wider than high; a box higher than
        // wide means turned text.
        const auto upright = std::count_if(boxes.begin(), boxes.end(), [](const QRect& b) { return b.height() > b.width(); });
        if (marks == QLatin1String("level")) {
            // Two sets give two marks for each column, 4 in this row.
            QCOMPARE(boxes.size(), 2 * columns);
            QCOMPARE(upright, 0);
        } else if (marks == QLatin1String("upright")) {
            QCOMPARE(boxes.size(), 2 * columns);
            QCOMPARE(upright, boxes.size());
        } else {
            // Twelve columns could carry 24 marks. Some have to be missing, but at least 12 must
            // remain, so leaving out all of them doesn't pass.
            QVERIFY(boxes.size() >= columns && boxes.size() < 2 * columns);
        }
    }
};

// Creates the application object that widgets can't be built without.
QTEST_MAIN(TstCharts)
#include "tst_charts.moc"
