/*
 * Parses key=value text into a hash and writes it back. Loading from disk uses the same parser as
 * plain text, and the typed getters read through value(). Comments and blank lines are dropped
 * while reading, so toText() does not bring them back.
 */
#include "platform/base/installation.h"

#include "platform/base/appdir.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

namespace vorn {

Installation Installation::fromText(const QString& text)
{
    Installation inst;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming also removes the '\r' of Windows line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first '=' splits: "a=b=c" gives key "a" with value "b=c".
        if (eq <= 0)
            continue;
        // A repeated key keeps its last value.
        inst.values_.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return inst;
}

Installation Installation::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return fromText(QString::fromUtf8(f.readAll()));
}

Installation Installation::current()
{
    return load(programPath(QStringLiteral("Instalacja.dat")));
}

QString Installation::value(const QString& key, const QString& fallback) const
{
    const auto it = values_.constFind(key);
    return it == values_.constEnd() ? fallback : *it;
}

int Installation::intValue(const QString& key, int fallback) const
{
    bool ok = false;
    // A missing key reads as empty text, which is no number, so it too gives the fallback.
    const int v = value(key).toInt(&ok);
    return ok ? v : fallback;
}

bool Installation::flag(const QString& key, bool fallback) const
{
    const QString v = value(key);
    if (v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("0"))
        return false;
    return fallback;
}

QString Installation::toText() const
{
    QStringList keys = values_.keys();
    // QHash has no fixed order; sorting makes equal settings give equal text.
    std::sort(keys.begin(), keys.end());
    QString out;
    for (const QString& k : keys)
        out += k + QLatin1Char('=') + values_.value(k) + QLatin1Char('\n');
    return out;
}

} // namespace vorn
