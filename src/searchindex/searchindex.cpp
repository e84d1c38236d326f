#include "searchindex/searchindex.h"

#include "cards/cardchangelog.h"
#include "cards/sqlitedatabase.h"
#include "rtf/rtf.h"
#include "searchindex/baseformindex.h"
#include "searchindex/keyset.h"
#include "searchindex/listjoiner.h"
#include "searchindex/liststaging.h"
#include "searchindex/listtable.h"
#include "searchindex/postinglist.h"
#include "searchindex/searchindexbuild.h"
#include "searchindex/trigramcollector.h"
#include "searchindex/trigramkeys.h"
#include "searchindex/varint.h"
#include "searchindex/wordforms.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>

namespace mirvano {

const char* const SearchIndex::tableName = "mirvano_hakemisto";
const char* const SearchIndex::changedName = "mirvano_hakemisto_muuttuneet";

namespace {

const QString cardTable = QStringLiteral("tietoa");
// The keys of a word a query looks up at most.
constexpr qsizetype kMostKeys = 6;
// Changed rows kept beside the lists before they are merged into them: each query reads them all.
constexpr qint64 kMostChangedRows = 64;
// Changed rows merged into the lists in one transaction, so that no merge holds the file long.
constexpr qint64 kMergePiece = 128;
// A merge rewrites every list its rows touch, and rows spread over the file touch nearly all: past
// one changed row in this many row ids, making the lists again costs less.
constexpr qint64 kRemakeWhenOneIn = 32;
// Each merged piece rewrites nearly every list, while making them again reads each card and writes
// each list once: a byte of lists merged costs about this many bytes of card file read by a build
// (measured: a piece over 13.7 MB of lists took 160 ms; a build over the 273 MB card file, 96 ms on
// fifteen cores and 236 ms on two). Past that, the pieces left are not merged but the lists remade.
constexpr qint64 kMergedListByteCost = 16;
// A merge adds a changed card's keys as they are now and leaves those it no longer holds, which
// only cost a look at the card. Once the rows merged since the lists were made pass half the row
// ids they cover, the lists are made again.
constexpr qint64 kStaleShare = 2;
// The row of the lists' table that says what the lists are: a key no three characters make. Its
// value names the format and counts the lists, so that lost or foreign rows read as damage.
constexpr qint64 kAboutRow = -1;
const char* const keyColumn = "kolmikko";
const QByteArray formatName = QByteArrayLiteral("Mirvano trigram lists 3");
// A row of a table takes at least this many bytes of the file (its cell and the cell's place in its
// page), so the file's size bounds how many cards and changed rows it holds.
constexpr qint64 kSmallestRowBytes = 4;

bool fitsIndex(qint64 rowId)
{
    return rowId > -PostingList::mostRowId && rowId < PostingList::mostRowId;
}

// The about row: the format, how many lists there are, and how many changed rows were merged into
// them since they were made.
QByteArray aboutValue(qint64 lists, qint64 merged)
{
    QByteArray value = formatName;
    value.append('\0');
    Varint::append(value, quint64(lists));
    Varint::append(value, quint64(merged));
    return value;
}

// The rows merged since the lists were made; nullopt when the about row does not describe lists
// of this format and count.
std::optional<qint64> mergedOf(QByteArrayView about, qint64 lists)
{
    const qsizetype head = formatName.size() + 1;
    if (about.size() <= head || !about.startsWith(formatName) || about.at(head - 1) != '\0')
        return std::nullopt;
    qsizetype at = head;
    quint64 counted = 0;
    quint64 merged = 0;
    if (!Varint::read(about, at, counted) || !Varint::read(about, at, merged) || at != about.size() ||
        counted != quint64(lists) || merged >= quint64(PostingList::mostRowId))
        return std::nullopt;
    return qint64(merged);
}

// The keys of a card's fields as the table holds them.
std::vector<quint64> keysOf(ColumnRangeReader::Values fields)
{
    std::array<QString, 3> texts{rtf::plainText(fields[0]), rtf::plainText(fields[1]),
                                 rtf::plainText(fields[2])};
    TrigramCollector keys;
    keys.addCard(0, texts);
    return keys.keys();
}

} // namespace

SearchIndex::SearchIndex(std::unique_ptr<SqliteDatabase> db, ColumnRangeReader::Column source)
    : m_db(std::move(db)), m_source(std::move(source))
{}

SearchIndex::~SearchIndex()
{
    // The statements go before their connection.
    m_listRead.reset();
    m_cards.reset();
}

std::unique_ptr<SearchIndex> SearchIndex::open(const QString& cardFile)
{
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(cardFile, nullptr);
    if (!db || db->isReadOnly() || db->findTable(cardTable) != cardTable)
        return nullptr;
    ColumnRangeReader::Column source{
        cardFile,
        db->openedFile(),
        cardTable,
        db->rowIdName(cardTable),
        {cardFieldName(CardField::Title), cardFieldName(CardField::Text), cardFieldName(CardField::Source)}};
    return std::unique_ptr<SearchIndex>(new SearchIndex(std::move(db), std::move(source)));
}

ColumnRangeReader& SearchIndex::cards()
{
    if (!m_cards)
        m_cards = std::make_unique<ColumnRangeReader>(*m_db, m_source);
    return *m_cards;
}

bool SearchIndex::exists(const char* type, const QString& name)
{
    SqliteStatement query(*m_db, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?");
    query.bind(1, QString::fromLatin1(type));
    query.bind(2, name);
    return query.step();
}

SearchIndex::State SearchIndex::state()
{
    if (m_source.rowId.isEmpty())
        return State::Unusable;
    if (!CardChangeLog::isPresent(*m_db))
        return State::Missing;
    for (const char* table : {tableName, changedName}) {
        if (!exists("table", QString::fromLatin1(table)))
            return State::Missing;
    }
    for (const QString& trigger : CardChangeLog::triggerNames()) {
        if (!exists("trigger", trigger))
            return State::Missing;
    }
    SqliteStatement about(*m_db, QByteArray("SELECT rivit, (SELECT count(*) FROM ") + tableName + ") FROM " +
                                     tableName + " WHERE kolmikko = ?");
    about.bind(1, kAboutRow);
    if (!about.step())
        return about.isValid() ? State::Damaged : State::Missing;
    if (!mergedOf(about.columnBytes(0), about.columnInt64(1) - 1))
        return State::Damaged;
    switch (BaseFormIndex::state(*m_db)) {
    case BaseFormIndex::State::Damaged:
        return State::Damaged;
    case BaseFormIndex::State::Missing:
        return m_formsWanted && m_forms ? State::Missing : State::Ready;
    case BaseFormIndex::State::Ready:
        return State::Ready;
    }
    return State::Damaged;
}

void SearchIndex::useForms(std::shared_ptr<const WordForms> forms, bool wanted)
{
    m_forms = forms && forms->isAvailable() ? std::move(forms) : nullptr;
    m_formsWanted = wanted;
}

bool SearchIndex::formsReady()
{
    return m_forms && state() == State::Ready && BaseFormIndex::state(*m_db) == BaseFormIndex::State::Ready;
}

std::optional<std::vector<qint64>> SearchIndex::formCandidates(const std::vector<quint64>& keys)
{
    const std::optional<PostingList::Bounds> bounds = listBounds();
    if (!bounds)
        return std::nullopt;
    std::optional<std::vector<qint64>> listedRows = BaseFormIndex::listed(*m_db, keys, *bounds);
    if (!listedRows)
        return std::nullopt;
    // A changed card may hold a form the lists do not know of yet; it is read like the others.
    std::vector<qint64> changed;
    SqliteStatement rows(*m_db, QByteArray("SELECT rivi FROM ") + changedName + " UNION SELECT rivi FROM " +
                                    CardChangeLog::tableName + " ORDER BY 1");
    while (rows.step())
        changed.push_back(rows.columnInt64(0));
    if (rows.hasError() || !rows.isValid())
        return std::nullopt;
    std::vector<qint64> found;
    found.reserve(listedRows->size() + changed.size());
    std::set_union(listedRows->begin(), listedRows->end(), changed.begin(), changed.end(),
                   std::back_inserter(found));
    return found;
}

bool SearchIndex::dropAll()
{
    for (const QString& trigger : CardChangeLog::triggerNames()) {
        if (!m_db->exec(("DROP TRIGGER IF EXISTS main." + sqlIdentifier(trigger)).constData()))
            return false;
    }
    m_listRead.reset();
    return BaseFormIndex::drop(*m_db) &&
           m_db->exec((QByteArray("DROP TABLE IF EXISTS ") + CardChangeLog::tableName).constData()) &&
           m_db->exec((QByteArray("DROP TABLE IF EXISTS ") + changedName).constData()) &&
           m_db->exec((QByteArray("DROP TABLE IF EXISTS ") + tableName).constData());
}

bool SearchIndex::createAll()
{
    QList<QByteArray> statements = CardChangeLog::createStatements(m_source.rowId);
    statements +=
        {QByteArray("CREATE TABLE ") + tableName + " (kolmikko INTEGER PRIMARY KEY, rivit BLOB NOT NULL)",
         QByteArray("CREATE TABLE ") + changedName + " (rivi INTEGER PRIMARY KEY, kolmikot BLOB)"};
    for (const QByteArray& statement : statements) {
        if (!m_db->exec(statement.constData()))
            return false;
    }
    return true;
}

bool SearchIndex::build(const Progress& progress)
{
    m_refusedByLock = false;
    if (m_source.rowId.isEmpty())
        return false;
    // Told before the transaction rolls back, which would end the lock's error.
    const auto refused = [this] {
        m_refusedByLock = m_db->lastErrorWasLock();
        return false;
    };
    // Other writers wait from here on; readers, the build's own among them, go on.
    SqliteTransaction transaction(*m_db);
    if (!transaction.isActive())
        return refused();
    const std::optional<std::pair<qint64, qint64>> bounds = rowIdBounds();
    if (!bounds)
        return refused();
    const auto [first, last] = *bounds;
    // The base-form lists are made with the trigram lists once wanted, and kept once made.
    const bool withForms =
        m_forms && (m_formsWanted || BaseFormIndex::state(*m_db) != BaseFormIndex::State::Missing);
    // Everything is read before anything is written to the card file, so that no write waits for the
    // readers; what the lists hold past the build's share of memory waits beside it meanwhile.
    ListStaging staging(*m_db);
    ListJoiner lists(staging.staging(), m_buildMemory);
    ListJoiner formLists(staging.staging(), m_buildMemory);
    if (first <= last && !SearchIndexBuild::run(cards(), m_source, first, last, progress, lists,
                                                withForms ? m_forms.get() : nullptr, &formLists))
        return refused();
    if (!dropAll() || !createAll() || (withForms && !BaseFormIndex::write(*m_db, formLists)))
        return refused();
    ListTable rows(*m_db, tableName, keyColumn);
    if (!rows.write(kAboutRow, aboutValue(lists.keyCount(), 0)) ||
        !lists.forEach([&rows](quint64 key, QByteArrayView list) { return rows.write(qint64(key), list); }))
        return refused();
    return (staging.drop() && transaction.commit()) || refused();
}

void SearchIndex::setBuildMemory(qint64 bytes)
{
    m_buildMemory = bytes;
}

std::optional<std::pair<qint64, qint64>> SearchIndex::rowIdBounds()
{
    // Each its own look-up: min and max together, or a count, would read the whole table.
    const QByteArray table = sqlIdentifier(cardTable);
    SqliteStatement bounds(*m_db, "SELECT (SELECT min(" + m_source.rowId + ") FROM " + table +
                                      "), (SELECT max(" + m_source.rowId + ") FROM " + table + ")");
    if (!bounds.step())
        return std::nullopt;
    if (bounds.columnIsNull(0))
        return std::pair<qint64, qint64>{1, 0};
    const qint64 first = bounds.columnInt64(0);
    const qint64 last = bounds.columnInt64(1);
    if (!fitsIndex(first) || !fitsIndex(last))
        return std::nullopt;
    return std::pair{first, last};
}

bool SearchIndex::drop()
{
    SqliteTransaction transaction(*m_db);
    return transaction.isActive() && dropAll() && transaction.commit();
}

bool SearchIndex::lastFailureWasLock() const
{
    return m_refusedByLock || m_db->lastErrorWasLock();
}

qint64 SearchIndex::pendingRows()
{
    SqliteStatement count(*m_db, QByteArray("SELECT count(*) FROM ") + CardChangeLog::tableName);
    return count.step() ? count.columnInt64(0) : -1;
}

qint64 SearchIndex::changedRows()
{
    SqliteStatement count(*m_db, QByteArray("SELECT count(*) FROM ") + changedName);
    return count.step() ? count.columnInt64(0) : -1;
}

bool SearchIndex::drain()
{
    {
        // Most queries find nothing to bring in, and then write nothing.
        SqliteStatement any(*m_db,
                            QByteArray("SELECT EXISTS (SELECT 1 FROM ") + CardChangeLog::tableName + ")");
        if (!any.step())
            return false;
        if (any.columnInt64(0) == 0)
            return true;
    }
    {
        SqliteTransaction transaction(*m_db);
        if (!transaction.isActive())
            return false;
        SqliteStatement logged(*m_db, QByteArray("SELECT rivi FROM ") + CardChangeLog::tableName);
        SqliteStatement note(*m_db, QByteArray("INSERT OR REPLACE INTO ") + changedName +
                                        " (rivi, kolmikot) VALUES (?, ?)");
        if (!note.isValid())
            return false;
        while (logged.step()) {
            const qint64 rowId = logged.columnInt64(0);
            if (!fitsIndex(rowId))
                return false;
            // The row's keys as it is now; a row gone has none.
            QByteArray keys;
            const std::optional<bool> read =
                cards().readRow(rowId, [&keys](qint64, ColumnRangeReader::Values fields) {
                    keys = KeySet::encode(keysOf(fields));
                    return false;
                });
            if (!read)
                return false;
            note.bind(1, rowId);
            if (*read)
                note.bindBlob(2, keys);
            note.step();
            const bool failed = note.hasError();
            note.reset();
            if (failed)
                return false;
        }
        if (logged.hasError())
            return false;
        logged.reset();
        if (!m_db->exec((QByteArray("DELETE FROM ") + CardChangeLog::tableName).constData()) ||
            !transaction.commit())
            return false;
    }
    return true;
}

bool SearchIndex::keepUp(const Wanted& wanted)
{
    m_refusedByLock = false;
    if (!drain())
        return false;
    const std::optional<std::pair<qint64, qint64>> bounds = rowIdBounds();
    if (!bounds)
        return false;
    const qint64 span = std::max<qint64>(0, bounds->second - bounds->first + 1);
    // The lists' and the file's bytes, read once a merge is in question.
    std::optional<std::pair<qint64, qint64>> sizes;
    bool remake = false;
    for (;;) {
        const qint64 changed = changedRows();
        if (changed < 0)
            return false;
        if (changed <= kMostChangedRows)
            break;
        if (!wanted())
            return true;
        const std::optional<bool> costlier = mergesCostMore(changed, sizes);
        if (!costlier)
            return false;
        if (changed * kRemakeWhenOneIn > span || *costlier) {
            remake = true;
            break;
        }
        if (!mergePiece())
            return false;
    }
    const std::optional<qint64> merged = mergedRows();
    if (!merged)
        return false;
    if (!remake && *merged * kStaleShare <= std::max(span, kMergePiece * kStaleShare))
        return true;
    if (!wanted())
        return true;
    // A newer query stops the build, which then leaves the lists as they were.
    return build([&wanted](qint64 rowId) { return rowId % 1024 != 0 || wanted(); }) || !wanted();
}

std::optional<bool> SearchIndex::mergesCostMore(qint64 changed,
                                                std::optional<std::pair<qint64, qint64>>& sizes)
{
    const qint64 pieces = (changed + kMergePiece - 1) / kMergePiece;
    if (pieces <= 1)
        return false;
    if (!sizes)
        sizes = listAndFileBytes();
    if (!sizes)
        return std::nullopt;
    return pieces * sizes->first * kMergedListByteCost > sizes->second;
}

std::optional<std::pair<qint64, qint64>> SearchIndex::listAndFileBytes()
{
    // length() of a stored list needs only its row's header, not the list.
    SqliteStatement lists(*m_db, QByteArray("SELECT coalesce(sum(length(rivit)), 0) FROM ") + tableName);
    SqliteStatement pages(*m_db, "PRAGMA page_count");
    SqliteStatement pageSize(*m_db, "PRAGMA page_size");
    if (!lists.step() || !pages.step() || !pageSize.step())
        return std::nullopt;
    return std::pair{lists.columnInt64(0), pages.columnInt64(0) * pageSize.columnInt64(0)};
}

std::optional<qint64> SearchIndex::mergedRows()
{
    SqliteStatement about(*m_db, QByteArray("SELECT rivit, (SELECT count(*) FROM ") + tableName + ") FROM " +
                                     tableName + " WHERE kolmikko = ?");
    about.bind(1, kAboutRow);
    if (!about.step())
        return std::nullopt;
    return mergedOf(about.columnBytes(0), about.columnInt64(1) - 1);
}

std::optional<SearchIndex::ChangedPiece> SearchIndex::readChangedPiece()
{
    ChangedPiece piece;
    SqliteStatement rows(*m_db, QByteArray("SELECT rivi, kolmikot FROM ") + changedName +
                                    " ORDER BY rivi LIMIT " + QByteArray::number(kMergePiece));
    while (rows.step()) {
        const qint64 row = rows.columnInt64(0);
        piece.rows.push_back(row);
        if (rows.columnIsNull(1))
            continue;
        const std::optional<std::vector<quint64>> keys = KeySet::decode(rows.columnBytes(1));
        if (!keys)
            return std::nullopt;
        for (const quint64 key : *keys)
            piece.added[key].push_back(row);
    }
    if (rows.hasError() || !rows.isValid() || piece.rows.empty())
        return std::nullopt;
    return piece;
}

bool SearchIndex::uniteIntoLists(const std::map<quint64, std::vector<qint64>>& added,
                                 const PostingList::Bounds& bounds)
{
    ListTable rows(*m_db, tableName, keyColumn);
    for (const auto& [key, rowIds] : added) {
        const std::optional<PostingList::Runs> runs = rows.read(qint64(key), bounds);
        if (!runs || !rows.write(qint64(key), PostingList::encode(PostingList::unite(*runs, rowIds))))
            return false;
    }
    return true;
}

bool SearchIndex::mergePiece()
{
    SqliteTransaction transaction(*m_db);
    if (!transaction.isActive())
        return false;
    const std::optional<PostingList::Bounds> bounds = listBounds();
    const std::optional<qint64> merged = mergedRows();
    if (!bounds || !merged)
        return false;
    // The keys of the lowest changed rows, each with the rows that hold it now.
    const std::optional<ChangedPiece> changed = readChangedPiece();
    if (!changed || !uniteIntoLists(changed->added, *bounds))
        return false;
    const std::vector<qint64>& pieceRows = changed->rows;
    const qint64 through = pieceRows.back();
    const auto rows = qint64(pieceRows.size());
    // The base-form lists take the same rows, or go: lists that missed them would miss cards.
    if (BaseFormIndex::state(*m_db) != BaseFormIndex::State::Missing &&
        !(m_forms ? BaseFormIndex::merge(*m_db, cards(), *m_forms, pieceRows, *bounds)
                  : BaseFormIndex::drop(*m_db)))
        return false;
    SqliteStatement done(*m_db, QByteArray("DELETE FROM ") + changedName + " WHERE rivi <= ?");
    done.bind(1, through);
    done.step();
    if (done.hasError() || !done.isValid())
        return false;
    SqliteStatement lists(*m_db, QByteArray("SELECT count(*) - 1 FROM ") + tableName);
    if (!lists.step())
        return false;
    SqliteStatement about(*m_db, QByteArray("UPDATE ") + tableName + " SET rivit = ? WHERE kolmikko = ?");
    about.bindBlob(1, aboutValue(lists.columnInt64(0), *merged + rows));
    about.bind(2, kAboutRow);
    about.step();
    return !about.hasError() && about.isValid() && transaction.commit();
}

bool SearchIndex::canServe(const QString& word)
{
    if (word.size() < 3)
        return false;
    for (const QChar c : word) {
        if (c.isSurrogate() || c.unicode() == 0)
            return false;
    }
    return true;
}

std::optional<PostingList::Bounds> SearchIndex::listBounds()
{
    const std::optional<std::pair<qint64, qint64>> cardBounds = rowIdBounds();
    if (!cardBounds)
        return std::nullopt;
    auto [lowest, highest] = *cardBounds;
    // A card changed or deleted since the lists were made is still in them, logged or brought in.
    SqliteStatement changed(*m_db, QByteArray("SELECT min(rivi), max(rivi) FROM (SELECT rivi FROM ") +
                                       changedName + " UNION ALL SELECT rivi FROM " +
                                       CardChangeLog::tableName + ")");
    if (!changed.step())
        return std::nullopt;
    if (!changed.columnIsNull(0)) {
        const qint64 first = changed.columnInt64(0);
        const qint64 last = changed.columnInt64(1);
        if (!fitsIndex(first) || !fitsIndex(last))
            return std::nullopt;
        lowest = std::min(lowest, first);
        highest = std::max(highest, last);
    }
    SqliteStatement size(*m_db, "SELECT (SELECT page_count FROM pragma_page_count()) * "
                                "(SELECT page_size FROM pragma_page_size())");
    if (!size.step())
        return std::nullopt;
    const qint64 fileBytes = size.columnInt64(0);
    const qint64 span = highest < lowest ? 0 : highest - lowest + 1;
    return PostingList::Bounds{lowest, highest,
                               quint64(std::clamp<qint64>(fileBytes / kSmallestRowBytes, 0, span))};
}

std::optional<std::vector<qint64>> SearchIndex::listed(const QList<quint64>& keys)
{
    // Whatever a list claims, it holds no more cards than the file can: a list beyond is damage,
    // refused before it sizes anything.
    const std::optional<PostingList::Bounds> bounds = listBounds();
    if (!bounds)
        return std::nullopt;
    if (!m_listRead)
        m_listRead = std::make_unique<ListTable>(*m_db, tableName, keyColumn);
    std::optional<PostingList::Runs> both;
    for (const quint64 key : keys) {
        std::optional<PostingList::Runs> runs = m_listRead->read(qint64(key), *bounds);
        if (!runs)
            return std::nullopt;
        both = both ? PostingList::intersect(*both, *runs) : std::move(*runs);
        if (both->empty())
            break;
    }
    std::vector<qint64> rowIds;
    for (const PostingList::Run& run : *both) {
        for (qint64 rowId = run.first; rowId <= run.last; ++rowId)
            rowIds.push_back(rowId);
    }
    return rowIds;
}

bool SearchIndex::candidates(const QString& word, unsigned fields,
                             const std::function<bool(const Candidate&)>& visit)
{
    const QList<quint64> keys = TrigramKeys::ofWord(word, kMostKeys);
    if (keys.isEmpty())
        return false;
    std::optional<std::vector<qint64>> rowIds = listed(keys);
    if (!rowIds)
        return false;
    // A changed row is not what the lists say of it: its keys as they are now decide, those a row
    // still in the log has read from the card itself.
    std::map<qint64, bool> holds;
    SqliteStatement rows(*m_db, QByteArray("SELECT rivi, kolmikot FROM ") + changedName);
    while (rows.step()) {
        bool holding = false;
        if (!rows.columnIsNull(1)) {
            const std::optional<std::vector<quint64>> held = KeySet::decode(rows.columnBytes(1));
            if (!held)
                return false;
            holding = KeySet::containsAll(*held, keys);
        }
        holds[rows.columnInt64(0)] = holding;
    }
    if (rows.hasError() || !rows.isValid())
        return false;
    SqliteStatement logged(*m_db, QByteArray("SELECT DISTINCT rivi FROM ") + CardChangeLog::tableName);
    while (logged.step()) {
        const qint64 rowId = logged.columnInt64(0);
        bool holding = false;
        const std::optional<bool> read =
            cards().readRow(rowId, [&holding, &keys](qint64, ColumnRangeReader::Values fields) {
                holding = KeySet::containsAll(keysOf(fields), keys);
                return false;
            });
        if (!read)
            return false;
        holds[rowId] = holding;
    }
    if (logged.hasError() || !logged.isValid())
        return false;
    std::vector<qint64> changed;
    std::vector<qint64> changedHolding;
    changed.reserve(holds.size());
    for (const auto& [rowId, holding] : holds) {
        changed.push_back(rowId);
        if (holding)
            changedHolding.push_back(rowId);
    }
    std::vector<qint64> found;
    found.reserve(rowIds->size() + changedHolding.size());
    std::set_difference(rowIds->begin(), rowIds->end(), changed.begin(), changed.end(),
                        std::back_inserter(found));
    const auto middle = qsizetype(found.size());
    found.insert(found.end(), changedHolding.begin(), changedHolding.end());
    std::inplace_merge(found.begin(), found.begin() + middle, found.end());
    for (const qint64 rowId : found) {
        if (!visit({rowId, fields}))
            break;
    }
    return true;
}

std::optional<QList<SearchIndex::Candidate>> SearchIndex::candidates(const QString& word, unsigned fields)
{
    QList<Candidate> found;
    if (!candidates(word, fields, [&found](const Candidate& card) {
            found.append(card);
            return true;
        }))
        return std::nullopt;
    return found;
}

} // namespace mirvano
