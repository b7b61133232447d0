#pragma once
// Compression of a whole file into one zlib stream (RFC 1950: header, deflate data, checksum).

#include <QByteArray>
#include <QString>

namespace vorn::core {

// The levels the program asks for: none, fastest, zlib's default and the best.
enum class ZlibLevel { None = 0, Fastest = 1, Default = 2, Best = 3 };

// The bytes as one zlib stream. Throws std::runtime_error when zlib fails.
QByteArray zlibCompress(const QByteArray& data, ZlibLevel level);

// Reads the whole source file and writes its zlib stream as the target file, which appears only
// complete. Throws std::runtime_error (a Polish text) when reading, compressing or writing fails.
void UtilityPasZlib(const QString& source, const QString& target, ZlibLevel level);

} // namespace vorn::core
