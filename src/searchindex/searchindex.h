#pragma once

#include "cards/cardfield.h"
#include "cards/columnrangereader.h"
#include "searchindex/postinglist.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mirvano {

class SqliteDatabase;
class ListTable;
class WordForms;

// The index of the cards' plain texts kept inside the card file, for "Etsi kaikki": for each key
// (three lower-cased characters, TrigramKeys) the list of the cards whose title, text or source
// holds it (PostingList), one row a key. It keeps no copy of the texts and only says which cards
// may hold a word; the caller confirms each with WordFinder. Plain-SQL triggers on the card table
// record every changed row in a change log (CardChangeLog) that any writer fills, the program's own
// connections with triggers of their own; drain() brings those rows in
// beside the lists, each with its keys as they are now, so that one save rewrites one row; once
// many rows have changed, they are merged into the lists; a query reads the rows still in the log
// from the cards themselves.
class SearchIndex final {
public:
    ~SearchIndex();
    Q_DISABLE_COPY_MOVE(SearchIndex)

    // A writable connection of its own to the card file; nullptr when the file cannot be written
    // (read-only, or not a card file): the caller walks instead.
    static std::unique_ptr<SearchIndex> open(const QString& cardFile);

    enum class State {
        // Not built, or a part of it (a trigger, the log, a table) is gone: writes may have
        // passed unrecorded, so it is rebuilt. An index of the FTS5 kind older versions made
        // counts as missing too.
        Missing,
        Ready,
        // Its lists were lost or overwritten: it would miss cards. It is dropped and built again.
        Damaged,
        // The card table's row ids do not fit the index's numbering, or it has none.
        Unusable,
    };
    State state();

    // Told of each card put into the index while building; false stops and rolls everything back.
    using Progress = std::function<bool(qint64 rowId)>;
    // Drops whatever is left of an index and builds it again, with its log and triggers, in one
    // transaction. False when cancelled or refused (a lock, a full disk): the file is as before.
    bool build(const Progress& progress = {});
    // About how many bytes of lists a build holds while it reads; past them it puts its lists aside
    // in a temporary file of its own until it writes them (0: it holds them all).
    void setBuildMemory(qint64 bytes);
    static constexpr qint64 defaultBuildMemory = qint64{4} << 20;
    // Drops the index, its log, its changed rows and its triggers (one transaction).
    bool drop();
    // Brings the rows the log names into the index and empties the log, in one transaction. False
    // when it could not (a lock, damage). A query needs none of it: it reads the cards the log names.
    bool drain();
    // Asked between pieces of work whether no newer query waits; false stops.
    using Wanted = std::function<bool()>;
    // The work a query leaves, done between queries: drains the log, merges the changed rows into
    // the lists in pieces of a bounded size once more have gathered than each query should read
    // beside them, and makes the lists again once the merges have left many stale entries. False
    // when it could not (a lock, damage); a piece stopped or refused leaves the index as it was.
    bool keepUp(const Wanted& wanted = [] { return true; });
    // The last failure was another connection's lock, not damage.
    bool lastFailureWasLock() const;
    // How many rows the log names now.
    qint64 pendingRows();
    // How many changed rows stand beside the lists now.
    qint64 changedRows();

    // Whether the index can serve a word (lower-cased, SearchText::searchWord): three characters
    // at least and no surrogates.
    static bool canServe(const QString& word);

    // The cards that may hold the word in one of the given fields (the lists do not tell a card's
    // fields apart), in stored order, each with the fields to look in (bit 1 << int(CardField)).
    // nullopt when the query failed (a damaged index).
    struct Candidate {
        qint64 rowId = 0;
        unsigned fields = 0;
    };
    std::optional<QList<Candidate>> candidates(const QString& word, unsigned fields);
    // The same, each candidate visited as the index gives it, until visit returns false. False when
    // the query failed.
    bool candidates(const QString& word, unsigned fields, const std::function<bool(const Candidate&)>& visit);

    // Keeps the base-form lists of "Kaikki taivutusmuodot" (BaseFormIndex) with the trigram lists,
    // their words looked up in forms: built with them once wanted (state() is Missing until then),
    // and drained and dropped with them while they exist. Without forms, lists a merge would leave
    // behind are dropped instead.
    void useForms(std::shared_ptr<const WordForms> forms, bool wanted);
    // Whether the base-form lists stand ready beside ready trigram lists.
    bool formsReady();
    // The cards that may hold a form of a base form of the keys (WordForms::keyOf), rising: those
    // its lists name and every card changed since the lists were made. nullopt when damaged.
    std::optional<std::vector<qint64>> formCandidates(const std::vector<quint64>& keys);

    // The lowest and highest row id of the card table ({1, 0} for none); nullopt when the read
    // failed or they lie beyond the index's numbering.
    std::optional<std::pair<qint64, qint64>> rowIdBounds();
    // Reads the searched fields of cards (title, text, source, in that order) over the index's
    // connection, on the thread that owns it.
    ColumnRangeReader& cards();
    // What a worker thread needs to read the same fields over a connection of its own.
    const ColumnRangeReader::Column& cardSource() const { return m_source; }

    // The names the index takes in the card file, for tests and the program's own checks.
    static const char* const tableName;
    static const char* const changedName;

private:
    SearchIndex(std::unique_ptr<SqliteDatabase> db, ColumnRangeReader::Column source);
    bool createAll();
    bool dropAll();
    bool exists(const char* type, const QString& name);
    // What a list can hold in this card file: the row ids of its cards and of the rows changed since
    // the lists were made, and no more of them than the file's size allows.
    std::optional<PostingList::Bounds> listBounds();
    // The row ids of the cards whose lists hold every key, before the changed rows are seen to.
    std::optional<std::vector<qint64>> listed(const QList<quint64>& keys);
    // Merges the changed rows of the lowest row ids into the lists, in one transaction.
    // The lowest changed rows, and for each key they hold now the rows that hold it.
    struct ChangedPiece {
        std::vector<qint64> rows;
        std::map<quint64, std::vector<qint64>> added;
    };
    std::optional<ChangedPiece> readChangedPiece();
    bool uniteIntoLists(const std::map<quint64, std::vector<qint64>>& added,
                        const PostingList::Bounds& bounds);
    bool mergePiece();
    // How many changed rows were merged into the lists since they were made; nullopt when unreadable.
    std::optional<qint64> mergedRows();
    // Whether merging the changed rows left, piece by piece, costs more than making the lists
    // again; sizes (listAndFileBytes) are read at the first question that needs them. nullopt when
    // they could not be read.
    std::optional<bool> mergesCostMore(qint64 changed, std::optional<std::pair<qint64, qint64>>& sizes);
    // The bytes of the stored lists and of the whole card file; nullopt when unread.
    std::optional<std::pair<qint64, qint64>> listAndFileBytes();

    std::unique_ptr<SqliteDatabase> m_db;
    ColumnRangeReader::Column m_source;
    std::unique_ptr<ColumnRangeReader> m_cards;
    std::unique_ptr<ListTable> m_listRead;
    qint64 m_buildMemory = defaultBuildMemory;
    // The last build was refused by another connection's lock.
    bool m_refusedByLock = false;
    std::shared_ptr<const WordForms> m_forms;
    bool m_formsWanted = false;
};

} // namespace mirvano
