#pragma once

#include <QFileDevice>
#include <QString>

namespace mirvano::test {

// Makes a file (or a folder: no file can be made, deleted or renamed in it) read-only for the code
// under test while alive, and restores it after.
// Tests often run as root, where file modes do not stop writes; then the calling thread also
// gives up CAP_DAC_OVERRIDE for the time being, so the modes bind it like any user.
class ReadOnlyFile final {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    Q_DISABLE_COPY_MOVE(ReadOnlyFile)

    // Whether opening the file for writing is now refused; when not, whyNot() says why.
    bool isEnforced() const { return m_enforced; }
    QString whyNot() const { return m_whyNot; }

private:
    bool canWrite() const;

    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_droppedOverride = false;
    bool m_enforced = false;
    QString m_whyNot;
};

} // namespace mirvano::test
