/*
 * Looks up one card's title by row id on a connection that lives only for the call; a failure on
 * the way leaves the default result, Unreadable.
 */
#include "cards/storedcardtitle.h"

#include "cards/cardsession.h"
#include "cards/sqlitedatabase.h"

#include <sqlite3.h>

namespace mirvano {

StoredCardTitle::Result StoredCardTitle::read(const QString& cardFilePath, qint64 rowId)
{
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(cardFilePath, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db)
        return {};
    // SQLite refuses a longer value before it holds it.
    sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, longestTitleBytes);
    const QString table = db->findTable(CardSession::cardTable);
    const QByteArray rowIdName = table.isEmpty() ? QByteArray() : db->rowIdName(table);
    if (rowIdName.isEmpty())
        return {};
    SqliteStatement query(*db, "SELECT " + sqlIdentifier(CardSession::titleField) + " FROM " +
                                   sqlIdentifier(table) + " WHERE " + rowIdName + " = ?");
    if (!query.isValid())
        return {};
    query.bind(1, rowId);
    // No row means NoSuchCard only when the step ended without an error. A title past the length
    // limit fails the step with SQLITE_TOOBIG, so it comes back as Unreadable, not as a missing
    // card.
    if (query.step())
        return {Found::Title, query.columnText(0)};
    return query.hasError() ? Result{} : Result{Found::NoSuchCard, {}};
}

} // namespace mirvano
