/*
 * Supplies what the map window needs: the address of the map service's script, the HTML page that
 * loads it, the page's base address and the names of the styles. mapScriptUrl works out the script
 * address from the installation's settings, and both mapPage and mapPageBase are derived from that
 * result. The style lists are tied to each other by position and to the page by the keys of its
 * styles object. addressLine prepares the text for the page's codeAddress function.
 */
#include "main/actions/map/mapa.h"

#include "platform/base/installation.h"
#include "platform/web/links.h"

#include <QUrlQuery>

namespace vorn::actions {
namespace {

// The page's functions are called by name from TF_Mapa, so renaming one means changing the calls
// there. They use variables set in initialize(), which runs on the body's load event. SetMapSkin
// replaces the single map type "skin" and selects it. codeAddress gets its answer later through a
// callback; with several addresses, the map ends centred on whichever successful answer arrives
// last. @SCRIPT@ is filled in by mapPage.
const char* const page = R"page(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="initial-scale=1.0, user-scalable=no">
<style type="text/css">html, body, #map_canvas { height: 100%; margin: 0; padding: 0; }</style>
<script type="text/javascript" src="@SCRIPT@"></script>
<script type="text/javascript">
var geocoder;
var map;
var trafficLayer;
var bicyclingLayer;
var styles = {
  "Red": [{featureType: "all", stylers: [{hue: "#ff0000"}]}],
  "Green": [{featureType: "all", stylers: [{hue: "#00ff00"}]}],
  "Countries": [{featureType: "all", stylers: [{visibility: "off"}]},
                {featureType: "water", stylers: [{visibility: "on"}, {lightness: -100}]}],
  "Night": [{featureType: "all", stylers: [{invert_lightness: "true"}]}],
  "Blue": [{featureType: "all", stylers: [{hue: "#0000b0"}, {invert_lightness: "true"}, {saturation: -30}]}],
  "Greyscale": [{featureType: "all", stylers: [{saturation: -100}, {gamma: 0.50}]}],
  "No roads": [{featureType: "road", stylers: [{visibility: "off"}]}],
  "Mixed": [{featureType: "landscape", stylers: [{hue: "#00dd00"}]},
            {featureType: "road", stylers: [{hue: "#dd0000"}]},
            {featureType: "water", stylers: [{hue: "#000040"}]},
            {featureType: "poi.park", stylers: [{visibility: "off"}]},
            {featureType: "road.arterial", stylers: [{hue: "#ffff00"}]},
            {featureType: "road.local", stylers: [{visibility: "off"}]}],
  "Chilled": [{featureType: "road", elementType: "geometry", stylers: [{visibility: "simplified"}]},
              {featureType: "road.arterial", stylers: [{hue: 149}, {saturation: -78}, {lightness: 0}]},
              {featureType: "road.highway", stylers: [{hue: -31}, {saturation: -40}, {lightness: 2.8}]},
              {featureType: "poi", elementType: "labels", stylers: [{visibility: "off"}]},
              {featureType: "landscape", stylers: [{hue: 163}, {saturation: -26}, {lightness: -1.1}]},
              {featureType: "transit", stylers: [{visibility: "off"}]},
              {featureType: "water", stylers: [{hue: 3}, {saturation: -24.24}, {lightness: -38.57}]}]
};
function initialize() {
  geocoder = new google.maps.Geocoder();
  var start = new google.maps.LatLng(52.246923, 19.0884812);
  map = new google.maps.Map(document.getElementById("map_canvas"), {
    zoom: 11,
    center: start,
    mapTypeControlOptions: {mapTypeIds: [google.maps.MapTypeId.ROADMAP, "skin"]}
  });
  trafficLayer = new google.maps.TrafficLayer();
  bicyclingLayer = new google.maps.BicyclingLayer();
  SetMapSkin("Chilled");
}
function SetMapSkin(name) {
  map.mapTypes.set("skin", new google.maps.StyledMapType(styles[name], {name: "Skin"}));
  map.setMapTypeId("skin");
}
function codeAddress(address) {
  geocoder.geocode({address: address}, function(results, status) {
    if (status == google.maps.GeocoderStatus.OK) {
      map.setCenter(results[0].geometry.location);
      new google.maps.Marker({map: map, position: results[0].geometry.location});
    } else {
      alert("Geocode was not successful for the following reason: " + status);
    }
  });
}
function GotoLatLng(lat, lng) {
  var point = new google.maps.LatLng(lat, lng);
  map.setCenter(point);
  new google.maps.Marker({map: map, position: point, title: lat + "," + lng});
}
function TrafficOn() { trafficLayer.setMap(map); }
function TrafficOff() { trafficLayer.setMap(null); }
function BicyclingOn() { bicyclingLayer.setMap(map); }
function BicyclingOff() { bicyclingLayer.setMap(null); }
function StreetViewOn() { map.set("streetViewControl", true); }
function StreetViewOff() { map.set("streetViewControl", false); }
</script>
</head>
<body onload="initialize()">
<div id="map_canvas" style="width:100%; height:100%"></div>
</body>
</html>
)page";

} // namespace

QUrl mapScriptUrl(const Installation& installation)
{
    QString host = installation.value(QStringLiteral("map_host")).trimmed();
    if (host.isEmpty())
        host = QStringLiteral("maps.googleapis.com");
    // A bare host name gets https; a value with its own scheme keeps it.
    if (!host.contains(QStringLiteral("://")))
        host = QStringLiteral("https://") + host;
    QUrl url = web::webLink(host);
    // An empty address tells the callers that the setting could not be used; mapPageBase passes it
    // on as an empty base.
    if (url.isEmpty())
        return {};
    // Replaces any path that came with map_host, so only its scheme, host and port matter.
    url.setPath(QStringLiteral("/maps/api/js"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("3"));
    query.addQueryItem(QStringLiteral("sensor"), QStringLiteral("true"));
    const QString key = installation.value(QStringLiteral("map_key")).trimmed();
    // The key is encoded before it joins the query: a&b goes in as a%26b, so its & does not begin
    // another parameter. Without a key the parameter is left out altogether.
    if (!key.isEmpty())
        query.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(key)));
    url.setQuery(query);
    return url;
}

QUrl mapPageBase(const QUrl& script)
{
    if (script.isEmpty())
        return {};
    // Scheme, host and port stay; the path becomes a plain "/".
    QUrl base = script.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    base.setPath(QStringLiteral("/"));
    return base;
}

QString mapPage(const QUrl& script)
{
    // The address lands inside a quoted HTML attribute. The ampersand is replaced first, because
    // the later &quot; brings one of its own that must stay as it is. The query v=3&sensor=true is
    // written as v=3&amp;sensor=true, which the browser reads back as the original.
    QString src = script.toString(QUrl::FullyEncoded);
    src.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    src.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return QString::fromUtf8(page).replace(QStringLiteral("@SCRIPT@"), src);
}

QStringList styleNames()
{
    // Only shown to the user; the position is what counts. Entry 3, "Noc", selects "Night" in
    // skinNames, so an entry added, moved or removed here needs the same change there.
    return {QStringLiteral("Czerwony"), QStringLiteral("Zielony"),      QStringLiteral("Kraje"),
            QStringLiteral("Noc"),      QStringLiteral("Niebieski"),    QStringLiteral("Skala szarości"),
            QStringLiteral("bez dróg"), QStringLiteral("Mieszany"),     QStringLiteral("Schłodzony")};
}

QStringList skinNames()
{
    // Each name must equal a key of the page's styles object, letter for letter, as SetMapSkin
    // looks the style up by it.
    return {QStringLiteral("Red"),      QStringLiteral("Green"), QStringLiteral("Countries"),
            QStringLiteral("Night"),    QStringLiteral("Blue"),  QStringLiteral("Greyscale"),
            QStringLiteral("No roads"), QStringLiteral("Mixed"), QStringLiteral("Chilled")};
}

QString addressLine(const QString& line)
{
    // Trimming comes first, so breaks at the ends vanish and only inner ones turn into blanks.
    // "A\r\nB" gets two blanks, one for each character.
    QString text = line.trimmed();
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace vorn::actions
