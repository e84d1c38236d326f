/*
 * Fills and reads the Mallit table of a template store directly, without the application's
 * template classes. set() turns plain words into RTF and of() turns them back, so a test compares
 * plain text on both sides.
 */
#include "templaterows.h"

#include "cards/sqlitedatabase.h"
#include "rtf/rtf.h"
#include "testenvironment.h"

namespace mirvano::test {

bool TemplateRows::set(const QString& store, const QList<TemplateRow>& rows)
{
    auto db = SqliteDatabase::open(store, nullptr);
    if (!db)
        return false;
    // The delete and the inserts share one transaction, and a failure returns before the commit.
    SqliteTransaction transaction(*db);
    if (!db->exec("DELETE FROM Mallit"))
        return false;
    SqliteStatement insert(*db,
                           "INSERT INTO Mallit (MallinNimi, OtsikkoMalli, TietoMalli, \"TietolähdeMalli\") "
                           "VALUES (?, ?, ?, ?)");
    for (const TemplateRow& row : rows) {
        // A prepared statement must be reset before it is bound again for the next row.
        insert.reset();
        insert.bind(1, row.name);
        // An empty part is stored as an empty value, not as RTF around no text.
        insert.bind(2, row.title.isEmpty() ? QString() : TestEnvironment::rtfOf(row.title));
        insert.bind(3, row.text.isEmpty() ? QString() : TestEnvironment::rtfOf(row.text));
        insert.bind(4, row.source.isEmpty() ? QString() : TestEnvironment::rtfOf(row.source));
        insert.step();
        if (insert.hasError())
            return false;
    }
    return transaction.commit();
}

// A store that cannot be opened gives an empty list, the same as a store without rows.
QList<TemplateRow> TemplateRows::of(const QString& store)
{
    QList<TemplateRow> rows;
    auto db = SqliteDatabase::open(store, nullptr);
    if (!db)
        return rows;
    SqliteStatement select(*db,
                           "SELECT MallinNimi, OtsikkoMalli, TietoMalli, \"TietolähdeMalli\" FROM Mallit "
                           "ORDER BY rowid");
    while (select.step()) {
        // Columns count from 0 here, while the parameters in set() count from 1.
        rows << TemplateRow{select.columnText(0), rtf::plainText(select.columnText(1).toUtf8()),
                            rtf::plainText(select.columnText(2).toUtf8()),
                            rtf::plainText(select.columnText(3).toUtf8())};
    }
    return rows;
}

QStringList TemplateRows::namesOf(const QString& store)
{
    QStringList names;
    for (const TemplateRow& row : of(store))
        names << row.name;
    return names;
}

} // namespace mirvano::test
