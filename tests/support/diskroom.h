#pragma once

#include <QtGlobal>

#include <sys/resource.h>

namespace mirvano::test {

// While alive, a file this process writes cannot grow past bytes, as on a disk that is full
// (a negative size leaves files as they are). The write that would pass it fails (EFBIG) instead
// of stopping the process.
class DiskRoom final {
public:
    explicit DiskRoom(qint64 bytes);
    ~DiskRoom();
    Q_DISABLE_COPY_MOVE(DiskRoom)

private:
    rlimit m_before{};
    bool m_active = false;
    void (*m_signal)(int) = nullptr;
};

} // namespace mirvano::test
