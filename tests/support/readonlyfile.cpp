/*
 * Takes the write bits off a path, then tries a real write-open to learn whether that worked. If
 * root still gets through, the calling thread's CAP_DAC_OVERRIDE is lowered and the probe
 * repeated, and its outcome becomes m_enforced. Capabilities belong to a thread, so the object
 * must be destroyed on the thread that made it.
 */
#include "readonlyfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mirvano::test {

namespace {

// Raises or lowers CAP_DAC_OVERRIDE in the calling thread's effective set (within what it permits).
bool setDacOverride(bool on)
{
    // Pid 0 means the calling thread; version 3 splits the capability bits over two 32-bit
    // entries, hence data[2].
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    __u32& effective = data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective;
    const bool permitted = data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].permitted & CAP_TO_MASK(CAP_DAC_OVERRIDE);
    if (on && !permitted)
        return false;
    // The permitted set is passed back unchanged, which is what lets the destructor raise the bit
    // again.
    effective =
        on ? (effective | CAP_TO_MASK(CAP_DAC_OVERRIDE)) : (effective & ~CAP_TO_MASK(CAP_DAC_OVERRIDE));
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : m_path(path), m_permissions(QFile::permissions(path))
{
    const QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!QFile::setPermissions(path, m_permissions & ~writable)) {
        m_whyNot = QStringLiteral("cannot change the mode of ") + path;
        return;
    }
    if (canWrite() && geteuid() == 0)
        m_droppedOverride = setDacOverride(false);
    // Probed again rather than assumed, since giving up the capability can fail.
    m_enforced = !canWrite();
    if (!m_enforced)
        m_whyNot =
            QStringLiteral("the file stays writable after chmod (root that cannot give up CAP_DAC_OVERRIDE)");
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_droppedOverride)
        setDacOverride(true);
    QFile::setPermissions(m_path, m_permissions);
}

bool ReadOnlyFile::canWrite() const
{
    // A folder is writable when a file can be made in it.
    if (QFileInfo(m_path).isDir()) {
        QTemporaryFile probe(m_path + QStringLiteral("/probe-XXXXXX"));
        return probe.open();
    }
    // ReadWrite neither truncates nor changes the file.
    QFile file(m_path);
    return file.open(QIODevice::ReadWrite);
}

} // namespace mirvano::test
