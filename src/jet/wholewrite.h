#pragma once

#include <QByteArrayView>

namespace mirvano {

// Writes every byte to a file descriptor, going on after a signal; false when it cannot.
bool writeWhole(int fd, QByteArrayView bytes);

} // namespace mirvano
