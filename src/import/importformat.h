#pragma once

#include <QString>

#include <optional>

namespace mirvano {

// The kinds of file an import reads.
enum class ImportFormat { Csv, TextFolder, Gnote, Zim, CherryTree };

class ImportFormats final {
public:
    // The format a command-line name gives ("csv", "teksti", "gnote", "zim", "cherrytree" and
    // their aliases), without regard to case.
    static std::optional<ImportFormat> fromName(const QString& name);
    // The names the command line takes, for its usage text.
    static QString names();
    // How the import window lists the format.
    static QString label(ImportFormat format);
    // Whether the source is a folder (or one file of such a folder) rather than a single file.
    static bool readsFolder(ImportFormat format);
    static constexpr int count = 5;
};

} // namespace mirvano
