#pragma once

#include "settings/preferences.h"

#include <QString>

namespace mirvano {

// The main window's title for an open card file and the card file's base name.
class CardFileTitle final {
public:
    // FullPath: the path followed by " - Mirvano"; FileName: the file name without its last four
    // characters; Unchanged keeps currentTitle.
    static QString forPath(const QString& path, TitleStyle style, const QString& currentTitle);
    // The file name of the path without its folder and last four characters.
    static QString baseName(const QString& path);
    // The name of the card file's own template: the base name followed by ".crf".
    static QString templateName(const QString& path) { return baseName(path) + QStringLiteral(".crf"); }
};

} // namespace mirvano
