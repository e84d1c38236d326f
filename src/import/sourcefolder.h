#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mirvano {

// The files of a folder an import reads, found in its subfolders too, in name order. A link to a
// folder is not followed and no folder is entered twice, so a loop of links ends; only regular
// files are taken, so a device or a pipe named like a note is never read.
class SourceFolder final {
public:
    struct Listing {
        // The folder the names are relative to.
        QString root;
        // Relative paths with '/'.
        QStringList files;
        // Whether a limit stopped the listing before its end.
        bool cut = false;
    };

    static constexpr int maxDepth = 32;
    static constexpr qsizetype maxFiles = 1000000;

    // The files whose names end in one of suffixes (without regard to case). A path that names
    // one such file gives that file alone, with its folder as the root. nullopt and a Finnish
    // message when the path is neither.
    static std::optional<Listing> list(const QString& path, const QStringList& suffixes, QString* error);
};

} // namespace mirvano
