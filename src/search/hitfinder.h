#pragma once

#include "search/wordfinder.h"

#include <QString>
#include <QStringView>

namespace mirvano {

// Where a text holds what a query looks for: from at, length characters; at is -1 for nothing.
struct TextHit {
    qsizetype at = -1;
    qsizetype length = 0;
};

// What "Etsi kaikki" looks for in a card's plain text: the first hit in a text. Several threads may
// use one finder at once.
class HitFinder {
public:
    virtual ~HitFinder() = default;
    virtual TextHit firstIn(QStringView text) const = 0;

protected:
    HitFinder() = default;
    Q_DISABLE_COPY_MOVE(HitFinder)
};

// The lower-cased word as written, anywhere in the text (WordFinder).
class WordHits final : public HitFinder {
public:
    explicit WordHits(const QString& word) : m_finder(word), m_length(word.size()) {}
    TextHit firstIn(QStringView text) const override
    {
        const qsizetype at = m_finder.indexIn(text);
        return {at, at < 0 ? 0 : m_length};
    }

private:
    WordFinder m_finder;
    qsizetype m_length;
};

} // namespace mirvano
