#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace mirvano {

// Unsigned integers in seven-bit groups, low group first, the high bit saying another follows: the
// index's lists are mostly small gaps, one byte each.
class Varint final {
public:
    static void append(QByteArray& bytes, quint64 value) { appendTo(bytes, value); }
    // Into any container of chars that grows at its end; in the header, so that the build's
    // writers append without a call a byte.
    template <typename Bytes> static void appendTo(Bytes& bytes, quint64 value)
    {
        while (value >= 0x80) {
            bytes.push_back(char((value & 0x7F) | 0x80));
            value >>= 7;
        }
        bytes.push_back(char(value));
    }
    // Reads the number at `at` and moves past it; false when the bytes end inside it or it is
    // longer than a 64-bit number (damage).
    static bool read(QByteArrayView bytes, qsizetype& at, quint64& value);
};

} // namespace mirvano
