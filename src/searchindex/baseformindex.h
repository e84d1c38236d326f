#pragma once

#include "searchindex/postinglist.h"

#include <optional>
#include <vector>

namespace mirvano {

class ColumnRangeReader;
class ListJoiner;
class SqliteDatabase;
class WordForms;

// The base-form lists of "Kaikki taivutusmuodot" inside the card file, beside the trigram lists
// (SearchIndex): one row for each base form's key (WordForms::keyOf) with the rising row ids of
// the cards that hold a form of it or a compound with it as a part (PostingList), and a row (key -1)
// naming the format and counting the lists, so that a lost or overwritten list reads as damage.
// They are only a filter: each card is confirmed by its words (FormHits). SearchIndex builds, drains
// and drops them with its own lists, in the same transactions.
class BaseFormIndex final {
public:
    static const char* const tableName;
    enum class State { Missing, Ready, Damaged };
    static State state(SqliteDatabase& db);
    // In the caller's transaction.
    static bool drop(SqliteDatabase& db);
    // Makes the table anew with the joined lists, in the caller's transaction.
    static bool write(SqliteDatabase& db, ListJoiner& lists);
    // Adds the cards of the rising row ids, as they read now, to the lists of their base forms, in
    // the caller's transaction. A card gone adds nothing; a base form a card no longer holds stays
    // in its list as a harmless candidate.
    static bool merge(SqliteDatabase& db, ColumnRangeReader& cards, const WordForms& forms,
                      const std::vector<qint64>& rowIds, const PostingList::Bounds& bounds);
    // The rising row ids of the cards in any of the keys' lists; nullopt when a list is damaged.
    static std::optional<std::vector<qint64>> listed(SqliteDatabase& db, const std::vector<quint64>& keys,
                                                     const PostingList::Bounds& bounds);
};

} // namespace mirvano
