/*
 * Copies template rows out of a Jet database into the SQLite table Mallit, one row at a time
 * through a callback. The source is opened and its columns resolved first, then the names already
 * in the store are collected in a case-folded set, and the transaction starts after that. The
 * callback both consults and extends this set. Any failure returns a fresh result that holds just
 * a message, so counts gathered before it are dropped.
 */
#include "jet/jettemplateimport.h"

#include "cards/sqlitedatabase.h"
#include "jet/jetcolumnplan.h"
#include "jet/jetreader.h"
#include "platform/systempath.h"
#include "templates/templatestore.h"

#include <QSet>

namespace mirvano {

namespace {
JetTemplateImport::Result failed(const QString& error)
{
    JetTemplateImport::Result result;
    result.error = error;
    return result;
}

QString storeError(const QString& storePath)
{
    return QStringLiteral("Malleja ei voitu tallentaa mallitiedostoon:\n%1")
        .arg(SystemPath::displayed(storePath));
}
} // namespace

JetTemplateImport::Result JetTemplateImport::run(const QString& jetPath, const QString& storePath,
                                                 const JetTemplateColumns& columns)
{
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::open(jetPath, &error);
    if (!reader)
        return failed(error);
    // The name must be there; a missing template part stays empty.
    const std::optional<JetColumnPlan> plan =
        JetColumnPlan::make(*reader, columns.table, columns.names, {true, false, false, false}, &error);
    if (!plan)
        return failed(error);

    const std::unique_ptr<SqliteDatabase> store = SqliteDatabase::open(storePath, nullptr);
    if (!store || store->findTable(QStringLiteral("Mallit")).isEmpty())
        return failed(TemplateStore::unavailableMessage());
    QSet<QString> taken;
    SqliteStatement names(*store, "SELECT MallinNimi FROM Mallit");
    while (names.step())
        taken.insert(names.columnText(0).toCaseFolded());
    if (names.hasError())
        return failed(TemplateStore::unavailableMessage());

    SqliteTransaction transaction(*store);
    SqliteStatement insert(
        *store,
        "INSERT INTO Mallit (MallinNimi, OtsikkoMalli, TietoMalli, \"TietolähdeMalli\") VALUES (?, ?, ?, ?)");
    if (!transaction.isActive() || !insert.isValid())
        return failed(storeError(storePath));
    Result result;
    // Stopping the visit is not a read error, so a failed insert needs its own flag to be told
    // apart from an unreadable source.
    bool writeFailed = false;
    const bool read = reader->readRows(plan->table, plan->chosen, [&](const QStringList& row) {
        const QString name = plan->value(row, 0);
        if (!TemplateStore::isListed(name) || taken.contains(name.toCaseFolded())) {
            ++result.skipped;
            return true;
        }
        // SQLite accepts new values for a statement that has been stepped only after a reset.
        insert.reset();
        insert.bind(1, name);
        // Parameter 1 is the name, so parts 1 to 3 of the plan go to parameters 2 to 4.
        for (int part = 1; part <= 3; ++part)
            insert.bind(part + 1, jetRichText(plan->value(row, part)));
        insert.step();
        writeFailed = insert.hasError();
        // A later source row named "ABC" is skipped once "abc" has been added.
        taken.insert(name.toCaseFolded());
        ++result.added;
        return !writeFailed;
    });
    // Returning here leaves the transaction uncommitted, so rows inserted before the unreadable
    // one are not kept.
    if (!read)
        return failed(reader->error());
    if (writeFailed || !transaction.commit())
        return failed(storeError(storePath));
    result.imported = true;
    return result;
}

QString JetTemplateImport::summary(const Result& result)
{
    return QStringLiteral("Malleja lisättiin: %1\nOhitettiin (nimi oli jo käytössä tai tyhjä): %2")
        .arg(result.added)
        .arg(result.skipped);
}

} // namespace mirvano
