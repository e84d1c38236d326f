/*
 * Joins first and measures the result afterwards, so a joined text of exactly the largest size
 * still passes.
 */
#include "clipboard/richtextjoin.h"

#include "rtf/rtf.h"

namespace mirvano {

std::optional<QByteArray> joinRichTexts(QByteArrayView own, QByteArrayView copied, qsizetype largest)
{
    QByteArray joined = rtf::join(own, copied);
    if (joined.size() > largest)
        return std::nullopt;
    return joined;
}

} // namespace mirvano
