#pragma once

#include "exchange/exportformat.h"

#include <QString>

namespace mirvano {

// The name the export window proposes for the file, and how it follows the chosen format.
class ExportTargetName final {
public:
    // Beside the card file, under its name: "kortit.crf" -> "kortit.html".
    static QString proposed(const QString& cardFile, ExportFormat format);
    // The name with the format's ending in place of another format's ending, or added when it
    // has none; a name the user gave another ending keeps it.
    static QString forFormat(const QString& path, ExportFormat format);
};

} // namespace mirvano
