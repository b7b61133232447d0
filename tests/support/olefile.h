#pragma once
#include <QString>
#include <QStringList>

namespace vorn::test {

// The streams of an OLE compound file (a Word 97 or Excel 97 file), read with python3-olefile.
QStringList oleStreams(const QString& path);

} // namespace vorn::test
