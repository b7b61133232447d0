#pragma once
#include <QHash>
#include <QString>

namespace vorn {

// The installation's settings: key=value lines of Instalacja.dat in the program folder.
// Values are secrets where the key says so (passwords); never log or show them.
class Installation
{
public:
    // Reads the file; a missing or unreadable file gives an empty set (every key at its default).
    static Installation load(const QString& path);
    // Instalacja.dat of the program folder.
    static Installation current();
    static Installation fromText(const QString& text);

    bool contains(const QString& key) const { return values_.contains(key); }
    QString value(const QString& key, const QString& fallback = QString()) const;
    int intValue(const QString& key, int fallback) const;
    bool flag(const QString& key, bool fallback) const;
    void set(const QString& key, const QString& value) { values_.insert(key, value); }
    QString toText() const;

private:
    QHash<QString, QString> values_;
};

} // namespace vorn
