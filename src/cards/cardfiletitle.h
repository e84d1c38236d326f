#pragma once

#include <QString>

namespace mirvano {

// The main window's title for an open card file and the card file's base name.
class CardFileTitle final {
public:
    // "t": the path followed by " - Mirvano"; "f": the file name without its last four
    // characters; any other flag keeps currentTitle.
    static QString forPath(const QString& path, const QString& fullPathInTitle, const QString& currentTitle);
    // The file name of the path without its folder and last four characters.
    static QString baseName(const QString& path);
    // The name of the card file's own template: the base name followed by ".crf".
    static QString templateName(const QString& path) { return baseName(path) + QStringLiteral(".crf"); }
};

} // namespace mirvano
