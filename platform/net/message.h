#pragma once
// Inside the network layer only: the bytes of a mail message (RFC 5322 with MIME).

#include "platform/net/net.h"

#include <QByteArray>
#include <QDateTime>

namespace vorn::net::detail {

// An address that can stand in the envelope and in a header as it is: ASCII, one "@", no blanks,
// no brackets, quotes, commas or line breaks.
bool plainAddress(const QString& address);

// A header value: as it stands when it is printable ASCII, else RFC 2047 encoded words (UTF-8,
// base64), folded so that no line grows past 76 characters. Line breaks become blanks.
QByteArray headerText(const QString& text);

// The whole message, CR LF line ends: the text in UTF-8 and, when attachmentName is not empty,
// one attachment in base64.
QByteArray composeMessage(const Mail& mail, const QByteArray& attachment, const QString& attachmentName,
                          const QDateTime& date);

} // namespace vorn::net::detail
