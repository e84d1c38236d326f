#pragma once

#include <QString>

namespace mirvano {

// Path rules. Stored references may use the backslash of their origin; both
// separators count when taking a file name apart.
class Paths final {
public:
    // Folder and name, with a separator only when the folder does not end in one.
    static QString join(const QString& folder, const QString& name);
    // The text after the last '/' or '\'; the whole text when it has neither.
    static QString fileName(const QString& path);
    // A name of a file in a folder and nothing more: not empty, no separator of either kind, not
    // "." or "..", no NUL, no longer than a file system takes (255 bytes of UTF-8). Two dots within
    // a name ("c..kopio.crf") are letters, not a path part.
    static bool isPlainFileName(const QString& name);
    // The Finnish message for a typed name that is not one; a long name is shown shortened.
    static QString refusedNameMessage(const QString& typed);
    // A stored reference turned into a local path: backslashes read as separators.
    static QString toLocal(const QString& stored);
    // The file name without its last four characters (empty when it has four or fewer).
    static QString baseNameWithoutExtension(const QString& path);
};

} // namespace mirvano
