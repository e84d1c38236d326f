#pragma once

#include <QString>

#include <sys/types.h>

namespace mirvano::test {

// The permission bits of the file or folder at path itself (a link is not followed); 0 when absent.
mode_t modeOf(const QString& path);

// A umask of the test's choosing while alive, the one before restored after.
class ScopedUmask final {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    Q_DISABLE_COPY_MOVE(ScopedUmask)

private:
    mode_t m_was;
};

} // namespace mirvano::test
