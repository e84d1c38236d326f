#pragma once

#include "search/foundcard.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace mirvano {

class FormHits;
class HitFinder;
class RecordNavigator;
class SearchIndex;
class WordForms;

// Every card whose chosen fields hold a word, by the rules of the search press (case-blind,
// a substring of the plain text): through the index when one serves the word, by walking the
// cards otherwise. The same cards, fields and places either way.
class FindAll final {
public:
    struct Outcome {
        // The index's lists chose the cards to look at.
        bool usedIndex = false;
        // Stopped by the caller (a newer query).
        bool abandoned = false;
        // The index failed (damaged): the answer came from the walk.
        bool indexFailed = false;
        // The card file could not be read to the end.
        bool readFailed = false;
        // The word's forms were looked for (FormHits), not the word as written.
        bool byForms = false;
        qsizetype found = 0;
    };
    // Gets the cards found so far, in stored order; return false to abandon the query.
    using Deliver = std::function<bool(QList<FoundCard> cards)>;
    // How many cards the first delivery waits for: the first page of the list.
    static constexpr qsizetype firstPage = 40;

    // fields: bits of cardFieldBit(). index may be null (no usable index); walkCards (open on the
    // same card file) is used when the index cannot serve. Both belong to the calling thread. With
    // forms, a word Voikko knows finds the cards holding any of its forms (FormHits); the index
    // serves it once its base-form lists are ready.
    static Outcome run(SearchIndex* index, RecordNavigator& walkCards, const QString& typed, unsigned fields,
                       const Deliver& deliver, const WordForms* forms = nullptr);
    // What a query looks for in a card: the forms of the typed word when forms knows it, else the
    // word as written. Null for an empty word.
    static std::unique_ptr<HitFinder> finderFor(const QString& typed, const WordForms* forms);
    // Through the base-form lists alone; indexFailed when they could not answer.
    static Outcome throughForms(SearchIndex& index, const FormHits& finder, unsigned fields,
                                const Deliver& deliver);
    // Through the index alone; indexFailed when it could not answer.
    static Outcome throughIndex(SearchIndex& index, const QString& word, unsigned fields,
                                const Deliver& deliver);
    // Every card, read over the index's connections without its lists (a word too short for them).
    static Outcome everyCard(SearchIndex& index, const QString& word, unsigned fields,
                             const Deliver& deliver);
    static Outcome everyCard(SearchIndex& index, const HitFinder& finder, unsigned fields,
                             const Deliver& deliver);
    // By the walk alone.
    static Outcome byWalk(RecordNavigator& cards, const QString& word, unsigned fields,
                          const Deliver& deliver);
    static Outcome byWalk(RecordNavigator& cards, const HitFinder& finder, unsigned fields,
                          const Deliver& deliver);
};

} // namespace mirvano
