#pragma once

#include "exchange/cardwriter.h"

class QIODevice;

namespace mirvano {

// Plain UTF-8 text: each card's title, text and source (and picture) on lines of their own, the
// cards separated by a blank line and a line of dashes.
class PlainTextWriter final : public CardWriter {
public:
    explicit PlainTextWriter(QIODevice& out) : m_out(out) {}

    bool writeCard(const ExportedCard& card) override;
    bool finish() override;

    static QString separator();

private:
    QIODevice& m_out;
};

} // namespace mirvano
