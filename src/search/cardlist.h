#pragma once

#include "search/cardtextwalk.h"

#include <QList>
#include <QString>

namespace mirvano {

class RecordNavigator;
class WalkProgress;

// One line of the card list and the card it was built from, so that of equal titles the
// picked one is fetched.
struct CardListEntry {
    qint64 rowId = 0;
    // The title's plain text as shown (untrimmed), each line break shown as a space.
    QString title;
};

// The titles of all cards (showCardList), read in one walk without moving the navigator.
class CardList final {
public:
    // Walks every title of the open card file once; progress may stop the walk.
    static CardList build(RecordNavigator& cards, WalkProgress* progress = nullptr);

    // Every card, empty titles included.
    int cardCount() const { return m_cardCount; }
    // The first card of the table (listed or not); 0 when there are no cards.
    qint64 firstRowId() const { return m_firstRowId; }
    // The listed lines (titles not blank) in table order.
    const QList<CardListEntry>& entries() const { return m_entries; }
    // Indexes into entries() in alphabetical order: Finnish collation (å, ä, ö after z), case
    // ignored; equal titles keep table order.
    const QList<int>& alphabetical() const { return m_alphabetical; }
    // False when the card file could not be read to the end; the list holds what was read.
    bool isComplete() const { return m_complete; }
    // The user stopped the walk; the list holds what was read.
    bool wasCancelled() const { return m_report.cancelled; }
    // Titles the reader could not read whole (listed with the part that could be read).
    int partlyReadCount() const { return m_report.partlyRead; }

private:
    void sortAlphabetically();

    QList<CardListEntry> m_entries;
    QList<int> m_alphabetical;
    int m_cardCount = 0;
    qint64 m_firstRowId = 0;
    bool m_complete = true;
    CardTextWalk::WalkReport m_report;
};

} // namespace mirvano
