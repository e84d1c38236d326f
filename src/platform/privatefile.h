#pragma once

#include <QString>

namespace mirvano {

// A file the program makes from another (a backup, a recovery file, a converted or exported card
// file) is no more readable than the file it comes from: whoever may read the copy could read the
// original anyway.
class PrivateFile final {
public:
    // Creates path as a new empty file, never an existing one and never through a link, with at most
    // source's read and write permissions (the owner's always, so the program can write it; the
    // group's only while the new file belongs to source's group). Returns the file open for reading
    // and writing, or -1 and a Finnish reason; the caller closes it.
    static int openNew(const QString& path, const QString& source, QString* reason);
    // The same, the file closed again: false and a Finnish reason when it could not be made.
    static bool create(const QString& path, const QString& source, QString* reason);
    // Copies source into a new file at path made as above; false and a Finnish reason, with
    // nothing left at path, when it could not be made or written whole.
    static bool copy(const QString& source, const QString& path, QString* reason);
    // Opens the program's own file at path for appending, never through a link; a missing one is
    // made readable and writable by its owner alone. Returns the open file, or -1 and a Finnish
    // reason; the caller closes it.
    static int openOwnForAppending(const QString& path, QString* reason);
};

} // namespace mirvano
