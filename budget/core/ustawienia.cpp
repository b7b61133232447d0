/*
 * Converts the settings between their struct and an eight-line text file, and reads or writes that
 * file. Bad content does not make reading fail: an unusable flag keeps the struct's default.
 */
#include "budget/core/ustawienia.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace vorn::budget {

QByteArray settingsFileBytes(const UstawieniaBudzetu& values)
{
    const QString folder =
        values.sciezka_skan.trimmed().isEmpty() ? QStringLiteral("0") : values.sciezka_skan;
    QByteArray out = folder.toUtf8() + "\r\n";
    for (int i = 1; i < 8; ++i)
        out += QByteArray::number(values.Ust[i]) + "\r\n";
    return out;
}

UstawieniaBudzetu parseSettingsFile(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    UstawieniaBudzetu out;
    // split gives at least one element even for empty bytes, so first() holds.
    const QString folder = QString::fromUtf8(lines.first());
    if (!bytes.isEmpty() && folder != QLatin1String("0")) {
        out.Ust[UstSkan] = 1;
        out.sciezka_skan = folder;
    }
    for (int i = 1; i < 8; ++i) {
        if (i >= lines.size())
            break;
        bool ok = false;
        const int value = lines.at(i).trimmed().toInt(&ok);
        // The search mode runs from 0 to 4, the other flags are 0 or 1; a stored 7 is ignored.
        const int highest = i == UstSzukaj ? 4 : 1;
        if (ok && value >= 0 && value <= highest)
            out.Ust[i] = value;
    }
    return out;
}

std::optional<UstawieniaBudzetu> readSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseSettingsFile(file.readAll());
}

QString writeSettingsFile(const QString& path, const UstawieniaBudzetu& values)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A failed write shows up in commit(), which then leaves the old file in place.
    file.write(settingsFileBytes(values));
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace vorn::budget
