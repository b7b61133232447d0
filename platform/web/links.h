#pragma once
#include <QString>
#include <QUrl>

namespace vorn::web {

// An address we agree to show or hand to the default browser: http or https with a host.
// javascript:, file:, data: and every other scheme are refused. Blanks around it do not count.
bool isWebLink(const QString& address);
QUrl webLink(const QString& address); // the parsed link, or an empty QUrl when it is refused

} // namespace vorn::web
