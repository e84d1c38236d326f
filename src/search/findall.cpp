#include "search/findall.h"

#include "cards/recordnavigator.h"
#include "platform/walkprogress.h"
#include "rtf/rtf.h"
#include "search/cardtextwalk.h"
#include "search/searchindex.h"
#include "search/searchtext.h"
#include "search/wordfinder.h"

#include <array>
#include <map>

namespace mirvano {

namespace {

constexpr std::array<CardField, 3> kFields{CardField::Title, CardField::Text, CardField::Source};
// Characters of context before and after the hit, and of the title.
constexpr qsizetype kBefore = 30;
constexpr qsizetype kAfter = 50;
constexpr qsizetype kLongestTitle = 200;
// Cards delivered at once after the first page, and candidates between asking whether to go on.
constexpr qsizetype kBatch = 1000;
constexpr qsizetype kAskEvery = 256;

// Hands the cards found to the caller in pages: the first as soon as it is full.
class Pager final {
public:
    explicit Pager(const FindAll::Deliver& deliver) : m_deliver(deliver) {}

    bool add(FoundCard card)
    {
        m_pending.append(std::move(card));
        ++m_found;
        const qsizetype page = m_delivered == 0 ? FindAll::firstPage : kBatch;
        return m_pending.size() < page || flush();
    }
    bool flush()
    {
        m_delivered += m_pending.size();
        QList<FoundCard> cards;
        cards.swap(m_pending);
        return m_deliver(std::move(cards));
    }
    qsizetype found() const { return m_found; }

private:
    const FindAll::Deliver& m_deliver;
    QList<FoundCard> m_pending;
    qsizetype m_delivered = 0;
    qsizetype m_found = 0;
};

// Asks the caller now and then whether the walk is still wanted.
class WalkWanted final : public WalkProgress {
public:
    explicit WalkWanted(const FindAll::Deliver& deliver) : m_deliver(deliver) {}
    bool reached(qint64) override { return ++m_cards % kAskEvery != 0 || m_deliver({}); }

private:
    const FindAll::Deliver& m_deliver;
    qint64 m_cards = 0;
};

QString oneLineTitle(const QString& title)
{
    QString line = SearchText::oneLine(title);
    if (line.size() <= kLongestTitle)
        return line;
    qsizetype length = kLongestTitle;
    if (line.at(length - 1).isHighSurrogate())
        --length;
    return line.left(length) + QChar(0x2026);
}

} // namespace

FoundCard FindAll::describe(qint64 rowId, CardField field, qsizetype position, qsizetype length,
                            const QString& title, const QString& text)
{
    qsizetype start = std::max<qsizetype>(0, position - kBefore);
    // The context begins and ends at whole words where a space lies near.
    if (start > 0) {
        const qsizetype space = text.indexOf(u' ', start);
        if (space >= 0 && space < position)
            start = space + 1;
    }
    qsizetype end = std::min(text.size(), position + length + kAfter);
    if (end < text.size()) {
        const qsizetype space = text.lastIndexOf(u' ', end);
        if (space > position + length)
            end = space;
    }
    if (start > 0 && start < position && text.at(start).isLowSurrogate())
        ++start;
    if (end < text.size() && end > position + length && text.at(end - 1).isHighSurrogate())
        --end;
    FoundCard card{rowId, field, position, length, oneLineTitle(title), {}, 0};
    if (start > 0)
        card.context = QChar(0x2026);
    card.contextHit = card.context.size() + position - start;
    card.context += SearchText::oneLine(text.mid(start, end - start));
    if (end < text.size())
        card.context += QChar(0x2026);
    return card;
}

FindAll::Outcome FindAll::run(SearchIndex* index, RecordNavigator& walkCards, const QString& typed,
                              unsigned fields, const Deliver& deliver)
{
    const QString word = SearchText::searchWord(typed);
    if (word.isEmpty())
        return {};
    const SearchIndex::State state =
        index && SearchIndex::canServe(word) ? index->state() : SearchIndex::State::Unusable;
    bool indexFailed = state == SearchIndex::State::Damaged;
    if (state == SearchIndex::State::Ready) {
        if (index->drain()) {
            const Outcome outcome = throughIndex(*index, word, fields, deliver);
            if (!outcome.indexFailed)
                return outcome;
            indexFailed = true;
        } else {
            // Another program's lock leaves the index as it is; anything else damaged it.
            indexFailed = !index->lastFailureWasLock();
        }
    }
    Outcome outcome = byWalk(walkCards, word, fields, deliver);
    outcome.indexFailed = indexFailed;
    return outcome;
}

FindAll::Outcome FindAll::throughIndex(SearchIndex& index, const QString& word, unsigned fields,
                                       const Deliver& deliver)
{
    Outcome outcome;
    outcome.usedIndex = true;
    const std::optional<QList<SearchIndex::Candidate>> candidates = index.candidates(word, fields);
    if (!candidates) {
        outcome.indexFailed = true;
        return outcome;
    }
    const WordFinder finder(word);
    Pager pager(deliver);
    qsizetype looked = 0;
    for (const SearchIndex::Candidate& candidate : *candidates) {
        if (++looked % kAskEvery == 0 && !deliver({})) {
            outcome.abandoned = true;
            return outcome;
        }
        // A card deleted since the index was brought up to date is no hit.
        const std::optional<SearchIndex::StoredCard> stored = index.storedCard(candidate.rowId);
        if (!stored)
            continue;
        const std::array<const QByteArray*, 3> values{&stored->title, &stored->text, &stored->source};
        for (const CardField field : kFields) {
            if ((candidate.fields & cardFieldBit(field)) == 0)
                continue;
            const QString text = rtf::plainText(*values.at(std::size_t(field)));
            const qsizetype at = finder.indexIn(text);
            if (at < 0)
                continue;
            const QString title = field == CardField::Title ? text : rtf::plainText(stored->title);
            if (!pager.add(describe(candidate.rowId, field, at, word.size(), title, text))) {
                outcome.abandoned = true;
                return outcome;
            }
            break;
        }
    }
    outcome.found = pager.found();
    outcome.abandoned = !pager.flush();
    return outcome;
}

FindAll::Outcome FindAll::byWalk(RecordNavigator& cards, const QString& word, unsigned fields,
                                 const Deliver& deliver)
{
    Outcome outcome;
    if (word.isEmpty())
        return outcome;
    const WordFinder finder(word);
    struct Hit {
        CardField field;
        qsizetype at;
    };
    std::map<qint64, Hit> hits;
    WalkWanted wanted(deliver);
    for (const CardField field : kFields) {
        if ((fields & cardFieldBit(field)) == 0)
            continue;
        CardTextWalk::WalkReport report;
        report.progress = &wanted;
        const bool read = CardTextWalk::find(
            cards, field, 0, [&finder](qint64, QStringView text) { return finder.matchIn(text, 0); },
            [&hits, field](qint64 rowId, WordFinder::Match match) {
                if (match.at >= 0)
                    hits.try_emplace(rowId, Hit{field, match.at});
                return true;
            },
            &report);
        if (report.cancelled) {
            outcome.abandoned = true;
            return outcome;
        }
        outcome.readFailed = outcome.readFailed || !read;
    }
    Pager pager(deliver);
    for (const auto& [rowId, hit] : hits) {
        const QString title = CardTextWalk::plainText(cards, rowId, CardField::Title).value_or(QString());
        const QString text = hit.field == CardField::Title
                                 ? title
                                 : CardTextWalk::plainText(cards, rowId, hit.field).value_or(QString());
        if (!pager.add(describe(rowId, hit.field, hit.at, word.size(), title, text))) {
            outcome.abandoned = true;
            return outcome;
        }
    }
    outcome.found = pager.found();
    outcome.abandoned = !pager.flush();
    return outcome;
}

} // namespace mirvano
