/*
 * Lowers the process's file size limit on construction and restores it on destruction.
 */
#include "diskroom.h"

#include <csignal>

namespace mirvano::test {

DiskRoom::DiskRoom(qint64 bytes)
{
    if (bytes < 0)
        return;
    m_active = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_before;
    // Only the soft limit drops, so raising it again under the unchanged hard limit needs no
    // privilege.
    limit.rlim_cur = rlim_t(bytes);
    m_active = m_active && setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

DiskRoom::~DiskRoom()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_before);
    if (m_signal != SIG_ERR && m_signal != nullptr)
        std::signal(SIGXFSZ, m_signal);
}

} // namespace mirvano::test
