#include "cards/cardchangelog.h"

#include "cards/sqlitedatabase.h"

namespace mirvano {

const char* const CardChangeLog::tableName = "mirvano_hakemisto_muutokset";

namespace {

const QString cardTable = QStringLiteral("tietoa");
// The columns of the log, in order: the row, whether it is an old row, and its old texts.
const QStringList logColumns{QStringLiteral("rivi"), QStringLiteral("vanha"), QStringLiteral("sana"),
                             QStringLiteral("tietoa"), QStringLiteral("lahde")};
// What the connection's own triggers are called: the file's names and this.
const QString ownSuffix = QStringLiteral("_oma");

enum class Kept { InTheFile, OnTheConnection };

QByteArray searchedColumns()
{
    return QByteArray("Sana, Tietoa, ") + sqlIdentifier(QStringLiteral("Tietolähde"));
}

// The SQL that puts a row into the log unless the log already names it. (The log's old texts are
// what the FTS5 index of older versions took out; the index reads each row as it is now.) No conflict is
// left to resolve, since the statement that fired the trigger would impose its own resolution (REPLACE,
// FAIL, ...) on the trigger's insert.
QByteArray logUnlessLogged(const QByteArray& row, const QByteArray& select)
{
    const QByteArray log = CardChangeLog::tableName;
    return "INSERT INTO " + log + " (rivi, vanha, sana, tietoa, lahde) " + select +
           " NOT EXISTS (SELECT 1 FROM " + log + " WHERE rivi = " + row + ");";
}

QByteArray logOld(const QByteArray& row, const QByteArray& columns)
{
    return logUnlessLogged(row, "SELECT " + row + ", 1, " + columns + " WHERE");
}

QByteArray logNew(const QByteArray& row)
{
    return logUnlessLogged(row, "SELECT " + row + ", 0, NULL, NULL, NULL WHERE");
}

QStringList namesFor(Kept kept)
{
    QStringList names = CardChangeLog::triggerNames();
    if (kept == Kept::OnTheConnection) {
        for (QString& name : names)
            name += ownSuffix;
    }
    return names;
}

// Each trigger from its name on: SQLite keeps a TEMP trigger's SQL as "CREATE TRIGGER " and this.
QList<QByteArray> triggerDefinitions(const QByteArray& id, Kept kept)
{
    const QByteArray table = sqlIdentifier(cardTable);
    const QByteArray source = sqlIdentifier(QStringLiteral("Tietolähde"));
    const QByteArray oldColumns = "OLD.Sana, OLD.Tietoa, OLD." + source;
    // A REPLACE may delete a row without its delete trigger: the trigger before the insert or the
    // change logs the row it is about to take the place of.
    const QByteArray replaced =
        logUnlessLogged("NEW." + id, "SELECT " + id + ", 1, " + searchedColumns() + " FROM " + table +
                                         " WHERE " + id + " = NEW." + id + " AND");
    const QByteArray changed = "OLD." + id + " IS NOT NEW." + id + " OR OLD.Sana IS NOT NEW.Sana OR " +
                               "OLD.Tietoa IS NOT NEW.Tietoa OR OLD." + source + " IS NOT NEW." + source;
    const QStringList names = namesFor(kept);
    // The connection's own triggers watch the file's card table from the connection's TEMP schema.
    const QByteArray on = kept == Kept::InTheFile ? table : "main." + table;
    const auto trigger = [&](int name, const char* timing, const QByteArray& condition,
                             const QByteArray& body) {
        const QByteArray when = condition.isEmpty() ? QByteArray() : " WHEN " + condition;
        return sqlIdentifier(names.at(name)) + " " + timing + " ON " + on + when + " BEGIN " + body + " END";
    };
    return {
        trigger(0, "BEFORE INSERT", {}, replaced),
        trigger(1, "AFTER INSERT", {}, logNew("NEW." + id)),
        trigger(2, "BEFORE UPDATE", "OLD." + id + " IS NOT NEW." + id, replaced),
        // Only a change of a searched field or of the row id is logged.
        trigger(3, "AFTER UPDATE", changed, logOld("OLD." + id, oldColumns) + logNew("NEW." + id)),
        trigger(4, "AFTER DELETE", {}, logOld("OLD." + id, oldColumns)),
    };
}

bool hasTable(SqliteDatabase& db, const QString& name)
{
    SqliteStatement query(
        db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    query.bind(1, name);
    return query.step();
}

// The SQL of the connection's own triggers, in the order of their names; empty for one that is missing.
QList<QByteArray> ownTriggers(SqliteDatabase& db)
{
    QList<QByteArray> sql;
    SqliteStatement query(db, "SELECT sql FROM temp.sqlite_master WHERE type = 'trigger' AND name = ?");
    for (const QString& name : namesFor(Kept::OnTheConnection)) {
        query.reset();
        query.bind(1, name);
        sql.append(query.step() ? query.columnBytes(0).toByteArray() : QByteArray());
    }
    return sql;
}

} // namespace

QStringList CardChangeLog::triggerNames()
{
    return {QStringLiteral("mirvano_hakemisto_ennen_lisaysta"), QStringLiteral("mirvano_hakemisto_lisays"),
            QStringLiteral("mirvano_hakemisto_ennen_muutosta"), QStringLiteral("mirvano_hakemisto_muutos"),
            QStringLiteral("mirvano_hakemisto_poisto")};
}

QList<QByteArray> CardChangeLog::createStatements(const QByteArray& rowId)
{
    QList<QByteArray> statements{QByteArray("CREATE TABLE ") + tableName +
                                 " (rivi INTEGER PRIMARY KEY, vanha INTEGER NOT NULL, sana, tietoa, lahde)"};
    for (const QByteArray& trigger : triggerDefinitions(rowId, Kept::InTheFile))
        statements.append("CREATE TRIGGER " + trigger);
    return statements;
}

bool CardChangeLog::isPresent(SqliteDatabase& db)
{
    if (!hasTable(db, cardTable))
        return false;
    QStringList columns;
    SqliteStatement info(db, "SELECT name FROM pragma_table_info(?, 'main')");
    info.bind(1, QString::fromLatin1(tableName));
    while (info.step())
        columns << info.columnText(0);
    return columns == logColumns;
}

bool CardChangeLog::follow(SqliteDatabase& db)
{
    const QByteArray rowId = isPresent(db) ? db.rowIdName(cardTable) : QByteArray();
    const QList<QByteArray> definitions =
        rowId.isEmpty() ? QList<QByteArray>() : triggerDefinitions(rowId, Kept::OnTheConnection);
    // How SQLite keeps each trigger's SQL; an empty text for a trigger there should not be.
    QList<QByteArray> wanted(triggerNames().size());
    for (qsizetype i = 0; i < definitions.size(); ++i)
        wanted[i] = "CREATE TRIGGER " + definitions.at(i);
    // Most transactions find the connection's triggers as they should be, and change nothing.
    if (ownTriggers(db) == wanted)
        return true;
    for (const QString& name : namesFor(Kept::OnTheConnection)) {
        if (!db.exec(("DROP TRIGGER IF EXISTS temp." + sqlIdentifier(name)).constData()))
            return false;
    }
    for (const QByteArray& definition : definitions) {
        if (!db.exec(("CREATE TEMP TRIGGER " + definition).constData()))
            return false;
    }
    return true;
}

} // namespace mirvano
