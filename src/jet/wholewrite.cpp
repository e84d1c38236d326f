/*
 * Turns write(2), which may take only part of a buffer, into all or failure: the loop resumes
 * after the bytes already taken.
 */
#include "jet/wholewrite.h"

#include <cerrno>
#include <unistd.h>

namespace mirvano {

bool writeWhole(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace mirvano
