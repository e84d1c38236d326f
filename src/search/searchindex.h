#pragma once

#include "search/cardfield.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// The index of the cards' plain texts kept inside the card file, for "Etsi kaikki". An FTS5 table
// with the trigram tokenizer that keeps no copy of the texts (contentless, no per-row sizes, no
// positions), one entry for each field of each card: it only says which fields may hold a word,
// and the caller confirms each with WordFinder. Plain-SQL triggers on the card table record every
// changed row, with its texts as they were indexed, in a change log that any writer can fill
// (the triggers never touch the FTS5 table); drain() brings those rows into the index.
class SearchIndex final {
public:
    ~SearchIndex();
    Q_DISABLE_COPY_MOVE(SearchIndex)

    // A writable connection of its own to the card file; nullptr when the file cannot be written
    // (read-only, or not a card file): the caller walks instead.
    static std::unique_ptr<SearchIndex> open(const QString& cardFile);

    enum class State {
        // Not built, or a part of it (a trigger, the log, the table) is gone: writes may have
        // passed unrecorded, so it is rebuilt.
        Missing,
        Ready,
        // Its structure was lost: it would find nothing. It is dropped and built again.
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
    // Drops the index, its log and its triggers (one transaction).
    bool drop();
    // Brings the rows the log names into the index and empties the log, in one transaction. False
    // when it could not (a lock, damage): the index must not be used for this query.
    bool drain();
    // The last failure was another connection's lock, not damage.
    bool lastFailureWasLock() const;
    // How many rows the log names now.
    qint64 pendingRows();

    // Whether the index can serve a word (lower-cased, SearchText::searchWord): three characters
    // at least and no surrogates.
    static bool canServe(const QString& word);

    // The cards whose given fields may hold the word, in stored order, each with the fields that
    // may (bit 1 << int(CardField)). nullopt when the query failed (a damaged index).
    struct Candidate {
        qint64 rowId = 0;
        unsigned fields = 0;
    };
    std::optional<QList<Candidate>> candidates(const QString& word, unsigned fields);
    // The same, each candidate visited as the index gives it, until visit returns false. False when
    // the query failed.
    bool candidates(const QString& word, unsigned fields, const std::function<bool(const Candidate&)>& visit);

    // The three texts of a card as the table holds them; nullopt when the card is gone or the read
    // failed.
    struct StoredCard {
        QByteArray title;
        QByteArray text;
        QByteArray source;
    };
    std::optional<StoredCard> storedCard(qint64 rowId);

    // The names the index takes in the card file, for tests and the program's own checks.
    static const char* const tableName;
    static const char* const logName;
    static QStringList triggerNames();

private:
    explicit SearchIndex(std::unique_ptr<SqliteDatabase> db, QByteArray rowId);
    bool createAll();
    bool fill(const Progress& progress);
    bool dropAll();
    // Sets an FTS5 configuration value of the index.
    bool config(const char* name, qint64 value);
    bool exists(const char* type, const QString& name);

    std::unique_ptr<SqliteDatabase> m_db;
    // The card table's row id as SQL (see SqliteDatabase::rowIdName).
    QByteArray m_rowId;
    // Kept prepared: a query reads many cards one by one.
    std::unique_ptr<SqliteStatement> m_cardRead;
};

// Every field choice: the bits of candidates().
constexpr unsigned allCardFields = 0b111;
constexpr unsigned cardFieldBit(CardField field)
{
    return 1U << unsigned(field);
}

} // namespace mirvano
