#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace mirvano::test {

// An entry of a zip file as Python's zipfile reads it.
struct ReadEntry {
    QString name;
    // 0 stored, 8 deflated.
    int method = -1;
    int extraBytes = 0;
    qint64 size = 0;
};

struct ReadZip {
    QList<ReadEntry> entries;
    // Whether every entry's bytes inflate to its size and CRC-32.
    bool sound = false;
};

// The zip file read by Python's zipfile, its entries extracted into folder; nullopt when zipfile
// took it for no zip at all (or Python is missing).
std::optional<ReadZip> readZip(const QString& zip, const QString& folder);
// Whether Info-ZIP's unzip -t finds every entry sound.
bool unzipTestsSound(const QString& zip);

} // namespace mirvano::test
