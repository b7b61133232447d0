/*
 * Packs a file into one zlib stream, wholly in memory: the source is read to its end, compressed
 * in one call and written through a temporary file. Each step that fails leaves through fail() as
 * an exception, so a later step never works on partial data.
 */
#include "main/core/UtilityPasZlib.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>
#include <zlib.h>

namespace vorn::core {
namespace {

int zlibLevel(ZlibLevel level)
{
    switch (level) {
    case ZlibLevel::None:
        return Z_NO_COMPRESSION;
    case ZlibLevel::Fastest:
        return Z_BEST_SPEED;
    case ZlibLevel::Default:
        return Z_DEFAULT_COMPRESSION;
    case ZlibLevel::Best:
        break;
    }
    return Z_BEST_COMPRESSION;
}

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

QByteArray zlibCompress(const QByteArray& data, ZlibLevel level)
{
    // compressBound gives the worst-case size. compress2 then lowers size to the bytes really
    // written, and the resize below cuts the unused tail off.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), zlibLevel(level));
    if (rc != Z_OK)
        fail(QStringLiteral("Błąd kompresji danych (zlib %1).").arg(rc));
    out.resize(qsizetype(size));
    return out;
}

void UtilityPasZlib(const QString& source, const QString& target, ZlibLevel level)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Nie można odczytać pliku %1.").arg(source));
    const QByteArray data = in.readAll();
    // readAll returns whatever it got before an error, so without this check a truncated source
    // would be packed as if complete.
    if (in.error() != QFileDevice::NoError)
        fail(QStringLiteral("Nie można odczytać pliku %1.").arg(source));
    in.close();

    const QByteArray packed = zlibCompress(data, level);
    QSaveFile out(target);
    // Until commit succeeds, a target that already exists keeps its old content.
    if (!out.open(QIODevice::WriteOnly) || out.write(packed) != packed.size() || !out.commit())
        fail(QStringLiteral("Nie można zapisać pliku %1.").arg(target));
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace vorn::core
