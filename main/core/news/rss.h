#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace vorn {
class Installation;
}

namespace vorn::core::news {

// One topic of the association's feed: the title shown and the address it opens.
struct RssItem
{
    QString tytul;
    QString link;
};

// "http://" + rss_host + "/rss.xml".
QString feedAddress(const Installation& installation);
// The downloaded copy, "temp.osp_rss.xml" in the program folder.
QString feedFile();

// The encoding named by the file's XML declaration, or "" when it names none.
QByteArray declaredEncoding(const QByteArray& bytes);
// The feed as text: by its byte order mark, else by its declared encoding, else UTF-8.
QString decodeFeed(const QByteArray& bytes);

// The feed's typographic quotes and "&quot;" as plain quotes.
QString Zmien_znaki(const QString& text);

// The feed read line by line, not as XML: every line holding "<title>" gives a topic whose title is
// that line without its title tags and whose link is the next line without its link tags (empty
// when the title stands on the last line). The first topic is the channel's own title.
QList<RssItem> parseFeed(const QString& text);

} // namespace vorn::core::news
