/*
 * Holds bytes in a temporary file without a name, which the system frees once its descriptor is
 * closed. append() collects them in a memory buffer that flush() writes out, and m_size counts
 * both parts. copyTo() flushes and reads the file back from its start, while clear() empties it
 * for reuse. The first error stays in m_error and makes all three refuse from then on.
 */
#include "exchange/spoolfile.h"

#include "platform/failure.h"
#include "platform/systempath.h"

#include <QIODevice>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace mirvano {

namespace {
constexpr qsizetype bufferBytes = qsizetype{256} * 1024;

// A file of the folder's file system that no name leads to.
int openNameless(const QString& folder)
{
    const QByteArray path = SystemPath::toBytes(folder);
    const int fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // Only errors that can mean the flag is not supported lead to the named file; others, such as
    // a full disk, go back with errno set for create() to report.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    // A file system without such files: a named one, its name removed at once.
    QByteArray pattern = path + "/.mirvano-XXXXXX";
    // mkostemp() writes the chosen name over the X's in place, so the pattern is then the path to
    // unlink.
    const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(pattern.constData());
    return named;
}
} // namespace

SpoolFile::SpoolFile(int fd) : m_fd(fd)
{
    m_buffer.reserve(bufferBytes);
}

SpoolFile::~SpoolFile()
{
    ::close(m_fd);
}

std::unique_ptr<SpoolFile> SpoolFile::create(const QString& folder, QString* reason)
{
    const int fd = openNameless(folder);
    if (fd < 0) {
        if (reason)
            *reason =
                QStringLiteral("Väliaikaista tiedostoa ei voitu luoda. ") + Failure::ofErrno(errno).text();
        return nullptr;
    }
    return std::unique_ptr<SpoolFile>(new SpoolFile(fd));
}

bool SpoolFile::fail(int error)
{
    // Keeps the first error, the cause, over those that follow from it.
    if (m_error == 0)
        m_error = error;
    return false;
}

bool SpoolFile::flush()
{
    const char* data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    // write() may take only part of the bytes, so the loop goes on from where it stopped. A write
    // of nothing is treated as a full disk, which also keeps the loop from running forever.
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    m_buffer.clear();
    return true;
}

bool SpoolFile::append(QByteArrayView bytes)
{
    if (m_error != 0)
        return false;
    // With 200 KiB held, 100 KiB more would pass 256, so the 200 are written first. A single piece
    // over 256 KiB is appended and flushed at once below.
    if (m_buffer.size() + bytes.size() > bufferBytes && !flush())
        return false;
    m_buffer.append(bytes);
    m_size += bytes.size();
    return m_buffer.size() <= bufferBytes || flush();
}

bool SpoolFile::copyTo(QIODevice& out)
{
    if (m_error != 0 || !flush())
        return false;
    QByteArray chunk(bufferBytes, Qt::Uninitialized);
    for (qint64 offset = 0; offset < m_size;) {
        // pread() leaves the file's own position alone, so later appends still go to the end.
        const ssize_t read = ::pread(m_fd, chunk.data(), size_t(chunk.size()), off_t(offset));
        if (read < 0 && errno == EINTR)
            continue;
        // Reaching the end before m_size bytes means the file is shorter than what was written,
        // reported as EIO.
        if (read <= 0)
            return fail(read < 0 ? errno : EIO);
        // A failure of the target is not kept in m_error, since the spool itself is still whole.
        if (out.write(chunk.constData(), read) != read)
            return false;
        offset += read;
    }
    return true;
}

bool SpoolFile::clear()
{
    if (m_error != 0)
        return false;
    m_buffer.clear();
    m_size = 0;
    // Appends go on from the end of the file, which is its start again.
    return (::ftruncate(m_fd, 0) == 0 && ::lseek(m_fd, 0, SEEK_SET) == 0) || fail(errno);
}

} // namespace mirvano
