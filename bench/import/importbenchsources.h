#pragma once

#include "import/importformat.h"

#include <QString>

namespace mirvano {
class RecordNavigator;
}

namespace mirvano::bench {

// The sources the import benchmark reads, written from a card file's cards: card N becomes the
// note, page, file or node "Kortti N" with the card's text, its first word bold. CSV is the
// export's own file.
class ImportBenchSources final {
public:
    // Writes the source of format at path (a file, or a folder for the formats that read one);
    // false when it could not be written.
    // A CherryTree document is XML when path ends in .ctd, else SQLite.
    static bool write(ImportFormat format, RecordNavigator& cards, const QString& path);
};

} // namespace mirvano::bench
