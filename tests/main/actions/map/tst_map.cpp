// The map window: the script address from the installation, and the map page against a stand-in of
// the map service's script served by the HTTP peer, which records what the page asks of it. Nothing
// is requested outside 127.0.0.1.
#include "main/actions/map/Frm_Mapa.h"
#include "main/actions/map/mapa.h"
#include "main/actions/map/register_map.h"
#include "main/core/registry.h"
#include "platform/base/installation.h"
#include "platform/web/browser.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/peers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QtTest>

using namespace vorn;

namespace {

// The service's script as the page meets it, writing each call into window.mapLog.
const char* const stub = R"stub(
window.mapLog = [];
function note(s) { window.mapLog.push(s); }
function styleName(s) { for (var k in styles) if (styles[k] === s) return k; return "?"; }
window.google = { maps: {
  LatLng: function(lat, lng) { this.lat = lat; this.lng = lng; },
  GeocoderStatus: { OK: "OK" },
  MapTypeId: { ROADMAP: "roadmap" },
  Geocoder: function() {
    this.geocode = function(request, done) {
      note("codeAddress " + request.address);
      done([{ geometry: { location: new google.maps.LatLng(50, 20) } }], "OK");
    };
  },
  Map: function(element, options) {
    note("map " + element.id + " " + options.center.lat + "," + options.center.lng + " zoom " + options.zoom +
         " types " + options.mapTypeControlOptions.mapTypeIds.join("|"));
    this.mapTypes = { set: function(id, type) { note("type " + id + " " + type.name + " " + type.style); } };
    this.setMapTypeId = function(id) { note("current " + id); };
    this.setCenter = function(p) {};
    this.set = function(key, value) { note(key + " " + value); };
  },
  StyledMapType: function(styles, options) { this.name = options.name; this.style = styleName(styles); },
  TrafficLayer: function() { this.setMap = function(m) { note("traffic " + (m ? "on" : "off")); }; },
  BicyclingLayer: function() { this.setMap = function(m) { note("bicycling " + (m ? "on" : "off")); }; },
  Marker: function(options) { note("marker"); }
} };
)stub";

// Notes the address of each request made through the profile it is set on. It neither blocks nor
// redirects, so the requests go on as they would without it. The mutex lets the engine add
// addresses on one thread while the test reads them on another.
class Requests : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        QMutexLocker lock(&mutex);
        urls << info.requestUrl();
    }
    // Gives a copy taken under the lock, so the caller can walk it while further requests are
    // still being noted.
    QList<QUrl> seen()
    {
        QMutexLocker lock(&mutex);
        return urls;
    }

private:
    QMutex mutex;
    QList<QUrl> urls;
};

// Reads window.mapLog as the page holds it now. The entries travel as one JSON text, which keeps
// quotes and backslashes in the addresses intact.
QStringList pageLog(actions::TF_Mapa& map)
{
    QStringList log;
    bool answered = false;
    map.WebBrowser1->runScript(QStringLiteral("JSON.stringify(window.mapLog || [])"), [&](const QVariant& v) {
        for (const QJsonValue& entry : QJsonDocument::fromJson(v.toString().toUtf8()).array())
            log << entry.toString();
        answered = true;
    });
    // The answer arrives through the event loop, which this wait keeps turning. After 5 seconds
    // without one the log stays empty, and the caller's comparison fails beside the warning.
    if (!QTest::qWaitFor([&] { return answered; }, 5000))
        qWarning("The map page gave no answer");
    return log;
}

} // namespace

class TstMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptAddress_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("url");
        QTest::newRow("unset") << "" << "" << "https://maps.googleapis.com/maps/api/js?v=3&sensor=true";
        QTest::newRow("a host") << "maps.example.pl" << "" << "https://maps.example.pl/maps/api/js?v=3&sensor=true";
        QTest::newRow("own scheme and port") << "http://127.0.0.1:8080" << ""
                                             << "http://127.0.0.1:8080/maps/api/js?v=3&sensor=true";
        // The key is encoded as one value: "&", "=" and the space become %26, %3D and %20, so a
        // key cannot add parameters of its own to the address.
        QTest::newRow("a key") << "maps.example.pl" << "a&b=c d"
                               << "https://maps.example.pl/maps/api/js?v=3&sensor=true&key=a%26b%3Dc%20d";
        // A host setting with a scheme that is not a web one gives an empty address, not the
        // default host.
        QTest::newRow("no web address") << "javascript:alert(1)" << "" << "";
        QTest::newRow("a file") << "file:///etc" << "" << "";
    }
    void scriptAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, key);
        QFETCH(QString, url);
        Installation settings;
        if (!host.isEmpty())
            settings.set(QStringLiteral("map_host"), host);
        if (!key.isEmpty())
            settings.set(QStringLiteral("map_key"), key);
        QCOMPARE(actions::mapScriptUrl(settings).toString(QUrl::FullyEncoded), url);
        // Inside the page the address stands as HTML text, so its "&" must appear as "&amp;".
        if (!url.isEmpty())
            QVERIFY(actions::mapPage(actions::mapScriptUrl(settings)).contains(QStringLiteral("/maps/api/js?v=3&amp;sensor=true")));
    }

    // The start view, one codeAddress per line with its text as it stands, then the style and layer
    // switches, against the stand-in script.
    void mapPage()
    {
        test::UnitContext unit;
        QTemporaryDir root;
        // The peer serves this folder, so the file has to lie under the path that mapScriptUrl
        // asks for, /maps/api/js.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("maps/api")));
        QFile js(root.path() + QStringLiteral("/maps/api/js"));
        QVERIFY(js.open(QIODevice::WriteOnly));
        js.write(stub);
        js.close();
        test::HttpPeer http(root.path());
        QVERIFY2(http.ok(), qPrintable(http.error()));
        // The scratch installation is kept and only the map host replaced; the peer's port is
        // known only once it runs, so the settings are written after it and before the window
        // opens.
        Installation settings = test::ScratchDatabase::instance().installation();
        settings.set(QStringLiteral("map_host"), QStringLiteral("http://127.0.0.1:%1").arg(http.port()));
        unit.folder.writeInstallation(settings);
        Requests requests;
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&requests);

        // Characters that would end or break a script string if pasted in raw: an apostrophe, a
        // backslash with double quotes, and a line break. The third line also shows the trimming:
        // its outer spaces go, and CR and LF become a space each, giving "Polna  7+Górki".
        const QStringList lines{QStringLiteral("ul. O'Brien 5+Kraków"), QStringLiteral("C:\\dir \"x\"+Łódź"),
                                QStringLiteral("  Polna\r\n7+Górki  ")};
        // Set before the window is opened below; the checks run while the dialog is up.
        unit.modals.expect(QStringLiteral("TF_Mapa"), [&](QDialog* d) {
            auto* map = qobject_cast<actions::TF_Mapa*>(d);
            QVERIFY(map);
            QCOMPARE(map->cmb_style->currentText(), QStringLiteral("Schłodzony"));
            QVERIFY(map->Panel->isVisible());
            // The traffic layer is the last step of the start, so once it is logged the entries
            // before it are there too.
            QTRY_VERIFY_WITH_TIMEOUT(pageLog(*map).contains(QStringLiteral("traffic on")), 15000);
            QVERIFY(!map->Panel->isVisible());
            QVERIFY(map->isMaximized());
            QCOMPARE(pageLog(*map),
                     (QStringList{QStringLiteral("map map_canvas 52.246923,19.0884812 zoom 11 types roadmap|skin"),
                                  QStringLiteral("type skin Skin Chilled"), QStringLiteral("current skin"),
                                  QStringLiteral("codeAddress ul. O'Brien 5+Kraków"), QStringLiteral("marker"),
                                  QStringLiteral("codeAddress C:\\dir \"x\"+Łódź"), QStringLiteral("marker"),
                                  QStringLiteral("codeAddress Polna  7+Górki"), QStringLiteral("marker"),
                                  QStringLiteral("traffic on")}));
            QVERIFY(map->CheckBoxTraffic->isChecked());

            map->cmb_style->setCurrentIndex(3);
            map->cmb_styleChange();
            map->CheckBoxBicycling->click();
            map->CheckBoxStreeView->click();
            map->CheckBoxTraffic->click();
            // The ten entries of the start, two for the style and one for each box make 15; a
            // style applied twice would give 17.
            QTRY_VERIFY_WITH_TIMEOUT(pageLog(*map).size() == 15, 5000);
            QCOMPARE(pageLog(*map).mid(10),
                     (QStringList{QStringLiteral("type skin Skin Night"), QStringLiteral("current skin"),
                                  QStringLiteral("bicycling on"), QStringLiteral("streetViewControl false"),
                                  QStringLiteral("traffic off")}));
            // A box's caption is bold while it is checked: bicycling was just switched on, street
            // view switched off.
            QCOMPARE(map->CheckBoxBicycling->styleSheet(), QStringLiteral("font-weight: bold;"));
            QCOMPARE(map->CheckBoxStreeView->styleSheet(), QString());
            if (qEnvironmentVariableIsSet("VORN_GRAB_DIR"))
                map->grab().save(qEnvironmentVariable("VORN_GRAB_DIR") + QStringLiteral("/F_Mapa.png"));
            map->reject();
        });
        core::registry().clear();
        actions::register_map();
        QVERIFY(core::registry().call<void(core::MainContext&, QWidget*, const QStringList&)>(
            QStringLiteral("TF_Mapa"), unit.ctx, nullptr, lines));
        // Without this a window that never opened would pass, as the checks above live in its
        // handler.
        QVERIFY(unit.modals.allUsed());
        QVERIFY2(unit.modals.problems().isEmpty(), qPrintable(unit.modals.problems().join(QLatin1Char(';'))));
        // The profile outlives the local interceptor, so it must let go of it here.
        QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
        const QList<QUrl> seen = requests.seen();
        // With nothing recorded the loop below would pass without checking anything.
        QVERIFY(!seen.isEmpty());
        for (const QUrl& url : seen)
            QVERIFY2(url.host() == QLatin1String("127.0.0.1") || url.scheme() == QLatin1String("data"),
                     qPrintable(url.toString()));
        core::registry().clear();
    }
};

int main(int argc, char** argv)
{
    // The engine's preparation and the shared OpenGL contexts come before the QApplication; Qt
    // reads that attribute while the application is constructed.
    web::prepareEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstMap tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_map.moc"
