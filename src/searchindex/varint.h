#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace mirvano {

// Unsigned integers in seven-bit groups, low group first, the high bit saying another follows: the
// index's lists are mostly small gaps, one byte each.
class Varint final {
public:
    static void append(QByteArray& bytes, quint64 value);
    // Reads the number at `at` and moves past it; false when the bytes end inside it or it is
    // longer than a 64-bit number (damage).
    static bool read(QByteArrayView bytes, qsizetype& at, quint64& value);
};

} // namespace mirvano
