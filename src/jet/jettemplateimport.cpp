/*
 * Copies templates from a Jet file into the program's store in two steps. A child process first
 * writes the wanted columns into a scratch SQLite file; the rows are then read from there and
 * inserted into the store's table Mallit in one transaction. One set of case-folded names, holding
 * those in the store and those added on the way, helps decide which rows are skipped.
 */
#include "jet/jettemplateimport.h"

#include "cards/sqlitedatabase.h"
#include "jet/jetjob.h"
#include "jet/jetjobrun.h"
#include "jet/jetrefusal.h"
#include "jet/newcardfile.h"
#include "platform/systempath.h"
#include "templates/templatestore.h"

#include <QSet>

#include <sys/stat.h>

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
    // stat() follows a symbolic link, so a link to a regular file passes, while a folder or a pipe
    // is refused before any child is started.
    struct stat source = {};
    if (::stat(SystemPath::toBytes(jetPath).constData(), &source) != 0 || !S_ISREG(source.st_mode))
        return failed(JetRefusal::damagedMessage(jetPath));
    // The limited child reads the Jet file into a scratch file beside the store; only that is
    // read here.
    QString error;
    // finish() is not called on the scratch file, so its destructor deletes it on every way out.
    // It is declared before the database that reads it and therefore outlives that connection.
    const std::unique_ptr<NewCardFile> scratch =
        NewCardFile::create(storePath, S_IRUSR | S_IWUSR, NewCardFile::Contents::Nothing, &error);
    if (!scratch)
        return failed(storeError(storePath));
    JetJob job;
    job.kind = JetJob::Kind::Templates;
    job.jetPath = jetPath;
    job.output = scratch->temporaryPath();
    job.table = columns.table;
    job.wanted = columns.names;
    // The name must be there; a missing template part stays empty.
    job.named = {true, false, false, false};
    const JetJobRun::Outcome run = JetJobRun::run(job, qint64(source.st_size));
    if (run.status != JetJobRun::Status::Reported)
        return failed(JetJobRun::failureMessage(run.status, jetPath));
    if (run.report.outcome == JetReport::Outcome::WriteFailed)
        return failed(storeError(storePath));
    // An outcome without a refusal of its own gets the damaged message, since Damaged is the
    // default kind.
    if (run.report.outcome != JetReport::Outcome::Done)
        return failed(run.report.refusal.message(jetPath));

    const std::unique_ptr<SqliteDatabase> read =
        SqliteDatabase::open(scratch->temporaryPath(), nullptr, SqliteDatabase::Access::ReadOnly);
    const std::unique_ptr<SqliteDatabase> store = SqliteDatabase::open(storePath, nullptr);
    if (!read)
        return failed(JetRefusal::damagedMessage(jetPath));
    if (!store || store->findTable(QStringLiteral("Mallit")).isEmpty())
        return failed(TemplateStore::unavailableMessage());
    QSet<QString> taken;
    SqliteStatement names(*store, "SELECT MallinNimi FROM Mallit");
    while (names.step())
        taken.insert(names.columnText(0).toCaseFolded());
    // step() returns false on an error as well as at the end; going on with half the names could
    // add a template twice.
    if (names.hasError())
        return failed(TemplateStore::unavailableMessage());

    SqliteTransaction transaction(*store);
    SqliteStatement insert(
        *store,
        "INSERT INTO Mallit (MallinNimi, OtsikkoMalli, TietoMalli, \"TietolähdeMalli\") VALUES (?, ?, ?, ?)");
    // The order decides between names that differ only in case: of "Uutinen" and a later "UUTINEN"
    // the first is added and the second skipped.
    SqliteStatement rows(
        *read, "SELECT MallinNimi, OtsikkoMalli, TietoMalli, \"TietolähdeMalli\" FROM Mallit ORDER BY rowid");
    if (!transaction.isActive() || !insert.isValid())
        return failed(storeError(storePath));
    Result result;
    bool writeFailed = false;
    while (!writeFailed && rows.step()) {
        const QString name = rows.columnText(0);
        if (!TemplateStore::isListed(name) || taken.contains(name.toCaseFolded())) {
            ++result.skipped;
            continue;
        }
        // SQLite takes new bindings only after a statement that has been stepped is reset.
        insert.reset();
        for (int part = 0; part < 4; ++part)
            insert.bind(part + 1, rows.columnText(part));
        insert.step();
        // The counts below go up even for a failed insert, but the result holding them is then
        // dropped for an error.
        writeFailed = insert.hasError();
        taken.insert(name.toCaseFolded());
        ++result.added;
    }
    // Tested before the commit, so a scratch file that breaks off midway adds nothing.
    if (rows.hasError() || !rows.isValid())
        return failed(JetRefusal::damagedMessage(jetPath));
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
