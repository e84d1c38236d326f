/*
 * Keeps the base-form lists in one SQLite table and reads them back for a search. write() makes
 * the table from joined lists, merge() adds changed cards to it, and listed() unites the lists of
 * the wanted keys. A describing row holds the format name, a zero byte and the number of lists as
 * a varint; state() compares that number with the rows really there, so whatever adds or removes a
 * list must also renew this row.
 */
#include "searchindex/baseformindex.h"

#include "cards/columnrangereader.h"
#include "cards/sqlitedatabase.h"
#include "rtf/rtf.h"
#include "searchindex/baseformcollector.h"
#include "searchindex/listjoiner.h"
#include "searchindex/listtable.h"
#include "searchindex/varint.h"

#include <array>
#include <map>

namespace mirvano {

const char* const BaseFormIndex::tableName = "mirvano_perusmuodot";

namespace {

// Keys are stored cast to qint64, so this is the place of key 2^64 - 1, and no list can be kept
// under that key.
constexpr qint64 kAboutRow = -1;
const char* const keyColumn = "perusmuoto";
const QByteArray formatName = QByteArrayLiteral("Mirvano base form lists 1");

QByteArray aboutValue(qint64 lists)
{
    QByteArray value = formatName;
    value.append('\0');
    Varint::append(value, quint64(lists));
    return value;
}

// The count must end exactly at the last byte: a value cut short or with bytes left over does not
// pass.
bool describesLists(QByteArrayView about, qint64 lists)
{
    const qsizetype head = formatName.size() + 1;
    if (about.size() <= head || !about.startsWith(formatName) || about.at(head - 1) != '\0')
        return false;
    qsizetype at = head;
    quint64 counted = 0;
    return Varint::read(about, at, counted) && at == about.size() && counted == quint64(lists);
}

// The describing row is left out of the count: a table of three lists has four rows and gives 3.
QByteArray listCount()
{
    return QByteArray("SELECT count(*) - 1 FROM ") + BaseFormIndex::tableName;
}

} // namespace

BaseFormIndex::State BaseFormIndex::state(SqliteDatabase& db)
{
    {
        // Asked first, so that an absent table reads as Missing and not as a failed query on it.
        SqliteStatement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        table.bind(1, QString::fromLatin1(tableName));
        if (!table.step())
            return State::Missing;
    }
    SqliteStatement about(db, QByteArray("SELECT rivit, (") + listCount() + ") FROM " + tableName +
                                  " WHERE perusmuoto = ?");
    about.bind(1, kAboutRow);
    if (!about.step())
        return State::Damaged;
    return describesLists(about.columnBytes(0), about.columnInt64(1)) ? State::Ready : State::Damaged;
}

bool BaseFormIndex::drop(SqliteDatabase& db)
{
    return db.exec((QByteArray("DROP TABLE IF EXISTS ") + tableName).constData());
}

bool BaseFormIndex::write(SqliteDatabase& db, ListJoiner& lists)
{
    if (!drop(db) || !db.exec((QByteArray("CREATE TABLE ") + tableName +
                               " (perusmuoto INTEGER PRIMARY KEY, rivit BLOB NOT NULL)")
                                  .constData()))
        return false;
    ListTable rows(db, tableName, keyColumn);
    // The count goes in before the lists are joined. When a later step fails the table may be half
    // filled, so the caller has to roll its transaction back on false.
    return rows.write(kAboutRow, aboutValue(lists.keyCount())) &&
           lists.forEach([&rows](quint64 key, QByteArrayView list) { return rows.write(qint64(key), list); });
}

bool BaseFormIndex::merge(SqliteDatabase& db, ColumnRangeReader& cards, const WordForms& forms,
                          const std::vector<qint64>& rowIds, const PostingList::Bounds& bounds)
{
    // Gathered over all the cards first, so a list is read and rewritten once however many of the
    // cards share its key.
    std::map<quint64, std::vector<qint64>> added;
    // The fields as the index reads them: title, text, source.
    const bool read = cards.readRows(rowIds, [&](qint64 rowId, ColumnRangeReader::Values fields) {
        const std::array<QString, 3> texts{rtf::plainText(fields[0]), rtf::plainText(fields[1]),
                                           rtf::plainText(fields[2])};
        for (const quint64 key : BaseFormCollector::keysOf(forms, texts))
            added[key].push_back(rowId);
        return true;
    });
    if (!read)
        return false;
    ListTable rows(db, tableName, keyColumn);
    for (const auto& [key, addedRows] : added) {
        const std::optional<PostingList::Runs> runs = rows.read(qint64(key), bounds);
        // A list that cannot be read stops the merge with earlier lists already rewritten; here
        // too the caller must roll back.
        if (!runs || !rows.write(qint64(key), PostingList::encode(PostingList::unite(*runs, addedRows))))
            return false;
    }
    // Counted after the lists are written, because a base form new to the index has added a row.
    SqliteStatement lists(db, listCount());
    if (!lists.step())
        return false;
    SqliteStatement about(db, QByteArray("UPDATE ") + tableName + " SET rivit = ? WHERE perusmuoto = ?");
    about.bindBlob(1, aboutValue(lists.columnInt64(0)));
    about.bind(2, kAboutRow);
    about.step();
    // An UPDATE yields no row, so success is read from the statement's error state and not from
    // step().
    return about.isValid() && !about.hasError();
}

std::optional<std::vector<qint64>> BaseFormIndex::listed(SqliteDatabase& db, const std::vector<quint64>& keys,
                                                         const PostingList::Bounds& bounds)
{
    ListTable rows(db, tableName, keyColumn);
    // With no keys the result is an empty vector, which is different from the nullopt of a damaged
    // list.
    std::vector<qint64> rowIds;
    for (const quint64 key : keys) {
        const std::optional<PostingList::Runs> runs = rows.read(qint64(key), bounds);
        if (!runs)
            return std::nullopt;
        // Adding the list's row ids as one more list joins the rows of both.
        std::vector<qint64> both;
        // With 3 and 9 gathered so far and a list holding the run 1 to 4, the outcome is 1, 2, 3,
        // 4, 9: rising, and 3 only once.
        PostingList::Runs united = PostingList::unite(*runs, rowIds);
        for (const PostingList::Run& run : united) {
            for (qint64 rowId = run.first; rowId <= run.last; ++rowId)
                both.push_back(rowId);
        }
        rowIds = std::move(both);
    }
    return rowIds;
}

} // namespace mirvano
