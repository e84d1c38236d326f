#include "searchindex/varint.h"

#include <array>

namespace mirvano {

void Varint::append(QByteArray& bytes, quint64 value)
{
    // Made whole first: the build appends a number or two for every run of every list, and one
    // append costs much less than one a byte.
    std::array<char, 10> groups{};
    std::size_t size = 0;
    while (value >= 0x80) {
        groups[size++] = char((value & 0x7F) | 0x80);
        value >>= 7;
    }
    groups[size++] = char(value);
    bytes.append(groups.data(), qsizetype(size));
}

bool Varint::read(QByteArrayView bytes, qsizetype& at, quint64& value)
{
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= bytes.size())
            return false;
        const auto byte = quint8(bytes[at++]);
        value |= quint64(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return shift < 63 || byte <= 1;
    }
    return false;
}

} // namespace mirvano
