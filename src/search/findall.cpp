#include "search/findall.h"

#include "cards/recordnavigator.h"
#include "platform/walkprogress.h"
#include "search/cardtextwalk.h"
#include "search/findallconfirmation.h"
#include "search/formhits.h"
#include "search/hitfinder.h"
#include "search/searchtext.h"
#include "searchindex/searchindex.h"
#include "searchindex/wordforms.h"

#include <limits>
#include <map>

namespace mirvano {

namespace {

// Cards delivered at once after the first page, and candidates between asking whether to go on.
constexpr qsizetype kBatch = 1000;
constexpr qsizetype kAskEvery = 256;
// The row ids the walk reads before it delivers its first page (at least; a hundredth of them on a
// large card file).
constexpr qint64 kFirstWalkCards = 500;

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

} // namespace

std::unique_ptr<HitFinder> FindAll::finderFor(const QString& typed, const WordForms* forms)
{
    const QString word = SearchText::searchWord(typed);
    if (word.isEmpty())
        return nullptr;
    if (forms && forms->isAvailable()) {
        QStringList bases = forms->baseFormsOf(typed.trimmed());
        if (!bases.isEmpty())
            return std::make_unique<FormHits>(*forms, std::move(bases));
    }
    return std::make_unique<WordHits>(word);
}

FindAll::Outcome FindAll::run(SearchIndex* index, RecordNavigator& walkCards, const QString& typed,
                              unsigned fields, const Deliver& deliver, const WordForms* forms)
{
    const std::unique_ptr<HitFinder> finder = finderFor(typed, forms);
    if (!finder)
        return {};
    const QString word = SearchText::searchWord(typed);
    const auto* formHits = dynamic_cast<const FormHits*>(finder.get());
    // The base-form lists serve any word they know; the trigram lists a word of three characters.
    SearchIndex::State state = SearchIndex::State::Unusable;
    bool listsServe = false;
    if (formHits) {
        state = index ? index->state() : state;
        listsServe = state == SearchIndex::State::Ready && index->formsReady();
    } else {
        listsServe = SearchIndex::canServe(word);
        state = index && listsServe ? index->state() : state;
    }
    bool indexFailed = state == SearchIndex::State::Damaged;
    // An index that fails part way has delivered the cards before the failure, exactly: the walk
    // delivers those after them.
    qint64 deliveredThrough = std::numeric_limits<qint64>::min();
    qsizetype delivered = 0;
    const Deliver once = [&](QList<FoundCard> cards) {
        cards.removeIf([deliveredThrough](const FoundCard& card) { return card.rowId <= deliveredThrough; });
        if (!cards.isEmpty())
            deliveredThrough = cards.constLast().rowId;
        delivered += cards.size();
        return deliver(std::move(cards));
    };
    const auto ended = [&](Outcome outcome) {
        outcome.found = delivered;
        outcome.byForms = formHits != nullptr;
        return outcome;
    };
    // What the lists cannot serve: every card is read, over the index's connection and its
    // workers' beside it, without the lists.
    if (index && !listsServe) {
        Outcome outcome = everyCard(*index, *finder, fields, once);
        outcome.indexFailed = indexFailed;
        if (!outcome.readFailed)
            return ended(outcome);
    }
    if (state == SearchIndex::State::Ready) {
        Outcome outcome = formHits ? throughForms(*index, *formHits, fields, once)
                                   : throughIndex(*index, word, fields, once);
        if (!outcome.indexFailed && !outcome.readFailed)
            return ended(outcome);
        indexFailed = outcome.indexFailed;
    }
    Outcome outcome = byWalk(walkCards, *finder, fields, once);
    outcome.indexFailed = indexFailed;
    return ended(outcome);
}

namespace {

// Pages the cards a confirmation finds into the outcome.
void confirm(const HitFinder& finder, unsigned fields, const FindAll::Deliver& deliver,
             FindAll::Outcome& outcome,
             const std::function<FindAllConfirmation::Ended(const FindAllConfirmation::Query&)>& confirmation)
{
    Pager pager(deliver);
    const FindAllConfirmation::Query query{fields, finder,
                                           [&pager](FoundCard card) { return pager.add(std::move(card)); },
                                           [&deliver] { return deliver({}); }};
    switch (confirmation(query)) {
    case FindAllConfirmation::Ended::Done:
        outcome.found = pager.found();
        outcome.abandoned = !pager.flush();
        return;
    case FindAllConfirmation::Ended::Stopped:
        outcome.abandoned = true;
        return;
    case FindAllConfirmation::Ended::ReadFailed:
        outcome.readFailed = true;
        return;
    }
}

} // namespace

FindAll::Outcome FindAll::throughIndex(SearchIndex& index, const QString& word, unsigned fields,
                                       const Deliver& deliver)
{
    Outcome outcome;
    outcome.usedIndex = true;
    std::vector<qint64> rowIds;
    if (!index.candidates(word, fields, [&rowIds](const SearchIndex::Candidate& candidate) {
            rowIds.push_back(candidate.rowId);
            return true;
        })) {
        outcome.indexFailed = true;
        return outcome;
    }
    confirm(WordHits(word), fields, deliver, outcome, [&](const FindAllConfirmation::Query& query) {
        return FindAllConfirmation::candidates(index, rowIds, query);
    });
    return outcome;
}

FindAll::Outcome FindAll::throughForms(SearchIndex& index, const FormHits& finder, unsigned fields,
                                       const Deliver& deliver)
{
    Outcome outcome;
    outcome.usedIndex = true;
    outcome.byForms = true;
    const std::optional<std::vector<qint64>> rowIds = index.formCandidates(finder.keys());
    if (!rowIds) {
        outcome.indexFailed = true;
        return outcome;
    }
    confirm(finder, fields, deliver, outcome, [&](const FindAllConfirmation::Query& query) {
        return FindAllConfirmation::candidates(index, *rowIds, query);
    });
    return outcome;
}

FindAll::Outcome FindAll::everyCard(SearchIndex& index, const QString& word, unsigned fields,
                                    const Deliver& deliver)
{
    return everyCard(index, WordHits(word), fields, deliver);
}

FindAll::Outcome FindAll::everyCard(SearchIndex& index, const HitFinder& finder, unsigned fields,
                                    const Deliver& deliver)
{
    Outcome outcome;
    confirm(finder, fields, deliver, outcome, [&](const FindAllConfirmation::Query& query) {
        return FindAllConfirmation::everyCard(index, query);
    });
    return outcome;
}

namespace {

// The cards of a range of row ids whose chosen fields hold the word, each with its first such field
// and its title. The texts and sources are walked first and the titles last: a card's title is kept
// only once the card is found, and a hit in its title takes the place of one found further on.
struct RangeWalk {
    RecordNavigator& cards;
    const HitFinder& finder;
    unsigned fields = 0;
    WalkProgress& wanted;

    std::map<qint64, FoundCard> hits;
    bool cancelled = false;
    bool readFailed = false;

    void walk(qint64 after, qint64 through)
    {
        for (const CardField field : {CardField::Text, CardField::Source, CardField::Title}) {
            const bool searched = (fields & cardFieldBit(field)) != 0;
            if (!searched && field != CardField::Title)
                continue;
            CardTextWalk::WalkReport report;
            report.progress = &wanted;
            const bool read = CardTextWalk::walk(
                cards, field, after,
                [this, field, searched, through](qint64 rowId, QStringView text) {
                    if (rowId > through)
                        return false;
                    if (field == CardField::Title)
                        visitTitle(rowId, searched, text);
                    else
                        visit(rowId, field, text);
                    return true;
                },
                &report);
            cancelled = report.cancelled;
            readFailed = readFailed || !read;
            if (cancelled)
                return;
        }
    }

    void visit(qint64 rowId, CardField field, QStringView text)
    {
        if (hits.contains(rowId))
            return;
        const TextHit hit = finder.firstIn(text);
        if (hit.at >= 0)
            hits.emplace(rowId,
                         FoundCard::describe(rowId, field, hit.at, hit.length, QString(), text.toString()));
    }

    void visitTitle(qint64 rowId, bool searched, QStringView text)
    {
        const TextHit hit = searched ? finder.firstIn(text) : TextHit{};
        if (hit.at >= 0) {
            const QString title = text.toString();
            hits.insert_or_assign(
                rowId, FoundCard::describe(rowId, CardField::Title, hit.at, hit.length, title, title));
            return;
        }
        if (const auto found = hits.find(rowId); found != hits.end())
            found->second.title = FoundCard::oneLineTitle(text.toString());
    }
};

} // namespace

FindAll::Outcome FindAll::byWalk(RecordNavigator& cards, const QString& word, unsigned fields,
                                 const Deliver& deliver)
{
    if (word.isEmpty())
        return {};
    return byWalk(cards, WordHits(word), fields, deliver);
}

FindAll::Outcome FindAll::byWalk(RecordNavigator& cards, const HitFinder& finder, unsigned fields,
                                 const Deliver& deliver)
{
    Outcome outcome;
    WalkWanted wanted(deliver);
    Pager pager(deliver);
    // A first few cards, then the rest: the first page comes without waiting for every card.
    const qint64 last = cards.lastRowId();
    const qint64 firstEnd = std::max<qint64>(kFirstWalkCards, last / 100);
    for (const auto& [after, through] :
         {std::pair{qint64{0}, firstEnd}, std::pair{firstEnd, std::numeric_limits<qint64>::max()}}) {
        if (after > 0 && after >= last)
            break;
        RangeWalk range{cards, finder, fields, wanted, {}, false, false};
        range.walk(after, through);
        outcome.readFailed = outcome.readFailed || range.readFailed;
        if (range.cancelled) {
            outcome.abandoned = true;
            return outcome;
        }
        for (auto& [rowId, hit] : range.hits) {
            if (!pager.add(std::move(hit))) {
                outcome.abandoned = true;
                return outcome;
            }
        }
    }
    outcome.found = pager.found();
    outcome.abandoned = !pager.flush();
    return outcome;
}

} // namespace mirvano
