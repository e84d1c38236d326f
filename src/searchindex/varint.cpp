/*
 * Decodes a number byte by byte; a failed read leaves `at` past the bytes consumed.
 */
#include "searchindex/varint.h"

namespace mirvano {

bool Varint::read(QByteArrayView bytes, qsizetype& at, quint64& value)
{
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= bytes.size())
            return false;
        const auto byte = quint8(bytes[at++]);
        value |= quint64(byte & 0x7F) << shift;
        // The tenth byte, at shift 63, has room for one bit only.
        if ((byte & 0x80) == 0)
            return shift < 63 || byte <= 1;
    }
    return false;
}

} // namespace mirvano
