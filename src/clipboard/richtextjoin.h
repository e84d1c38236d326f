#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace mirvano {

// A box's rich text followed by a copied one, each keeping its formatting; nullopt when the
// result would be larger than a box can read back (largest, in bytes of RTF).
std::optional<QByteArray> joinRichTexts(QByteArrayView own, QByteArrayView copied, qsizetype largest);

} // namespace mirvano
