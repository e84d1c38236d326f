#pragma once

#include <QString>

#include <memory>
#include <sys/types.h>

namespace mirvano {

// A file being made beside its final name: written under a temporary name (by the limited child
// that converts a Jet file), which it takes only once complete, and never over an existing file.
// Dropped unfinished, nothing is left.
class NewCardFile final {
public:
    ~NewCardFile();
    Q_DISABLE_COPY_MOVE(NewCardFile)

    enum class Contents {
        // A copy of the empty card file the program makes new card files from, so both are alike.
        EmptyCardFile,
        // Nothing: a scratch file the maker fills as it likes.
        Nothing,
    };
    // The temporary file, created with the given permissions whatever the umask; nullptr and a
    // Finnish message when the folder takes no new file.
    static std::unique_ptr<NewCardFile> create(const QString& path, mode_t mode, Contents contents,
                                               QString* error);

    const QString& temporaryPath() const { return m_temporary; }
    // Gives the file its final name; false with a Finnish message when the name is taken
    // meanwhile or the file cannot be renamed (the temporary file is removed).
    bool finish(QString* error);

    // Takes name for other unless a file, folder or link already has it.
    static bool renameWithoutReplacing(const QString& from, const QString& to);
    // The message on a file that cannot be written.
    static QString cannotWrite(const QString& path);

private:
    explicit NewCardFile(QString path, QString temporary);
    void discard();

    QString m_path;
    QString m_temporary;
};

} // namespace mirvano
