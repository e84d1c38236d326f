#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mirvano {

// What the file manager decides from a file name alone.
class FileNameRules final {
public:
    enum class Preview { None, Picture, Icon };

    // The last four characters without regard to case: ".bmp", ".ico", ".crf".
    static QString ending(const QString& name) { return name.right(4).toLower(); }
    static bool isCardFile(const QString& name) { return ending(name) == QLatin1String(".crf"); }
    static Preview previewOf(const QString& name);
    // A rename that changes the ending is asked about first; capitals alone do not count.
    static bool changesEnding(const QString& oldName, const QString& newName)
    {
        return ending(oldName) != ending(newName);
    }
    // A new name must be a file name, not a path: no separator, no "..", not blank.
    static bool isAcceptableNewName(const QString& name);
    // The name filters of a typed pattern ("*.txt", "*.bmp;*.ico"); "*.*" lists every file, as on
    // the original's file system. Nothing for a blank pattern or one naming another folder.
    static std::optional<QStringList> filtersOf(const QString& pattern);
};

} // namespace mirvano
