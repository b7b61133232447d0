#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vorn {
class Installation;
}

namespace vorn::actions {

// The map service's script: https://<map_host>/maps/api/js?v=3&sensor=true (map_host may name its own
// scheme; maps.googleapis.com when unset), with &key=<map_key> when the installation has a key. Empty
// when map_host is no web address.
QUrl mapScriptUrl(const Installation& installation);
// The origin the map page is shown from: the script's own, so the service sees the page as its guest.
QUrl mapPageBase(const QUrl& script);
// The map page the program holds, loading that script.
QString mapPage(const QUrl& script);

// The style names of cmb_style and, in the same order, the page's (ComboBoxSkins).
QStringList styleNames();
QStringList skinNames();

// One line of memoAddress as codeAddress gets it: trimmed, line breaks as blanks.
QString addressLine(const QString& line);

} // namespace vorn::actions
