#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorn::shell {

// One request to the desktop: "open" a file or address, "print" a file on the default printer,
// or "start" a program with its arguments.
struct Call
{
    QString verb;
    QString target;
    QStringList arguments;
};

// A test's handler sees every call; it answers the call's result, or nothing to let it run for real.
using Handler = std::function<std::optional<bool>(const Call&)>;
void setHandler(Handler handler);

// The shell's "open": the file or address in the desktop's program for it; false when the desktop has
// none for a file's type.
bool open(const QString& fileOrUrl);
// A mail to one address: the address is the link's path only, percent-encoded, so "?" or "&" in it
// cannot add headers, recipients or attachments.
QString mailtoLink(const QString& address);
// The shell's "print" of an HTML file: straight to the default printer.
bool print(const QString& htmlFile);
// Starts a program without a shell and without waiting for it.
bool start(const QString& program, const QStringList& arguments = {});

} // namespace vorn::shell
