#pragma once

#include <QByteArray>
#include <QString>

namespace mirvano::test {

// A Jet database of tests/jet/data (see the README there).
QString jetTestFile(const QString& name);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace mirvano::test
