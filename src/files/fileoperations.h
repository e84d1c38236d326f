#pragma once

#include <QString>

namespace mirvano {

// Copying, moving, deleting and renaming one file for the file manager. The card file open in
// the main window is never deleted, moved, renamed or written over; a move deletes its source
// only once the copy is complete; nothing overwrites a file by a rename.
class FileOperations final {
public:
    enum class Kind { Copy, Move, Delete, Rename };
    enum class Outcome {
        Done,
        // The destination is the source itself.
        SameFile,
        SourceMissing,
        // The card file open in the main window would be lost or changed under it.
        OpenCardFile,
        CopyFailed,
        // A move made its copy but could not delete the source: both remain.
        SourceKept,
        DeleteFailed,
        NameRefused,
        NameTaken,
        RenameFailed,
    };

    explicit FileOperations(QString openCardFile) : m_openCardFile(std::move(openCardFile)) {}

    // Into folder under the same name, replacing a file of that name there.
    Outcome copy(const QString& source, const QString& folder) const;
    Outcome move(const QString& source, const QString& folder) const;
    Outcome remove(const QString& path) const;
    // The file gets newName in its own folder.
    Outcome rename(const QString& path, const QString& newName) const;

    // The Finnish message for an outcome other than Done (and DeleteFailed, whose text the
    // file manager words itself).
    static QString message(Kind kind, Outcome outcome, const QString& path);

private:
    bool isOpenCardFile(const QString& path) const;

    QString m_openCardFile;
};

} // namespace mirvano
