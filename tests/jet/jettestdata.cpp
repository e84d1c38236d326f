/*
 * Builds paths into the source tree, so tests use the databases in place, and reads whole files
 * into memory.
 */
#include "jettestdata.h"

#include "testisolation.h"

#include <QFile>

namespace mirvano::test {

QString jetTestFile(const QString& name)
{
    return sourceFolder() + QStringLiteral("/tests/jet/data/") + name;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace mirvano::test
