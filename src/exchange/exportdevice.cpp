/*
 * Gathers small writes in memory and passes them to the descriptor in order. The first error stays
 * in m_error and makes later writes fail at once. flushToDisk must come before closeFile, which
 * does not write out what is still buffered.
 */
#include "exchange/exportdevice.h"

#include <cerrno>

#include <unistd.h>

namespace mirvano {

namespace {
constexpr qsizetype bufferBytes = qsizetype{256} * 1024;
}

ExportDevice::ExportDevice(int fd) : m_fd(fd)
{
    m_buffer.reserve(bufferBytes);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

ExportDevice::~ExportDevice()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 ExportDevice::readData(char*, qint64)
{
    return -1;
}

qint64 ExportDevice::writeData(const char* data, qint64 size)
{
    if (failed())
        return -1;
    // With 200 KiB held, a write of 100 KiB empties the buffer first and is then stored; one of
    // 300 KiB goes straight out after the held bytes, which keeps the order.
    if (m_buffer.size() + size > bufferBytes) {
        if (!writeOut(m_buffer.constData(), m_buffer.size()))
            return -1;
        m_buffer.clear();
    }
    if (size >= bufferBytes)
        return writeOut(data, size) ? size : -1;
    m_buffer.append(data, size);
    return size;
}

bool ExportDevice::writeOut(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so ENOSPC is recorded to make failed() true.
            m_error = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool ExportDevice::flushToDisk()
{
    if (failed())
        return false;
    if (!writeOut(m_buffer.constData(), m_buffer.size()))
        return false;
    m_buffer.clear();
    if (::fsync(m_fd) != 0) {
        m_error = errno;
        return false;
    }
    return true;
}

bool ExportDevice::closeFile()
{
    if (m_fd < 0)
        return !failed();
    const int fd = m_fd;
    // Forgotten before closing, so the destructor cannot close the same number again.
    m_fd = -1;
    close();
    if (::close(fd) != 0 && !failed())
        m_error = errno;
    return !failed();
}

} // namespace mirvano
