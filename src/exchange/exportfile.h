#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace mirvano {

class ExportDevice;

// What an export writes: the file, and for HTML the folder of its pictures beside it (NAME_kuvat).
// Both are made under temporary names beside their targets, no more readable than the card file,
// and take their names only once the export is complete; dropped before that, nothing is left.
class ExportFile final {
public:
    // nullptr and a Finnish reason when the target's folder takes no new file.
    static std::unique_ptr<ExportFile> create(const QString& target, const QString& cardFile,
                                              QString* reason);
    ~ExportFile();
    Q_DISABLE_COPY_MOVE(ExportFile)

    ExportDevice& device() { return *m_device; }
    // The pictures' folder as the file links it ("kortit_kuvat" for "kortit.html").
    static QString picturesFolderName(const QString& target);
    // The folder pictures are copied into now, made the first time it is asked for; nullopt and a
    // Finnish reason when it cannot be made.
    std::optional<QString> picturesFolder(QString* reason);
    // Whether something is already where the export would put its file or its pictures' folder.
    static bool targetTaken(const QString& target, bool withPictures);

    // Writes the file to the disk and gives it (and the pictures' folder) its final name, in place
    // of what was there only when replace is set; false and a Finnish reason, nothing left, when
    // it could not be written whole or renamed.
    bool commit(bool replace, QString* reason);

private:
    ExportFile(QString target, QString temporary, QString cardFile, std::unique_ptr<ExportDevice> device);
    bool placePictures(bool replace, QString& oldFolder, QString* reason);
    void discard();

    QString m_target;
    QString m_temporary;
    QString m_cardFile;
    std::unique_ptr<ExportDevice> m_device;
    QString m_temporaryPictures;
};

} // namespace mirvano
