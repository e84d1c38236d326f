#include "jet/jetoutputfile.h"

#include "cards/sqlitedatabase.h"
#include "jet/jetcardmapping.h"
#include "platform/systempath.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace mirvano {

namespace {
// Whether the file's bytes have reached the disk.
bool synced(const QString& path)
{
    // fsync() works on the file, not on one descriptor, so a newly opened one also flushes what
    // SQLite wrote through its own.
    const int fd = ::open(SystemPath::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc = 0;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return ::close(fd) == 0 && rc == 0;
}
} // namespace

JetOutputFile::~JetOutputFile()
{
    m_insert.reset();
    m_transaction.reset();
}

bool JetOutputFile::isRichText(JetJob::Kind kind, qsizetype value)
{
    // A template's name is plain; its title, text and source templates are rich texts.
    return kind == JetJob::Kind::Cards ? JetCardMapping::isRichText(int(value)) : value >= 1;
}

std::unique_ptr<JetOutputFile> JetOutputFile::open(JetJob::Kind kind, const QString& path)
{
    std::unique_ptr<JetOutputFile> file(new JetOutputFile);
    file->m_db = SqliteDatabase::open(path, nullptr);
    if (!file->m_db || !file->m_db->exec("PRAGMA journal_mode = MEMORY") ||
        !file->m_db->exec("PRAGMA synchronous = OFF"))
        return nullptr;
    if (kind == JetJob::Kind::Cards)
        file->m_syncedPath = path;
    file->m_transaction = std::make_unique<SqliteTransaction>(*file->m_db);
    if (!file->m_transaction->isActive())
        return nullptr;
    if (kind == JetJob::Kind::Cards) {
        file->m_columns = JetCardMapping::fieldCount;
        file->m_insert = std::make_unique<SqliteStatement>(
            *file->m_db,
            "INSERT INTO tietoa (Sana, Tietoa, \"Tietolähde\", Kuva, Temp1) VALUES (?, ?, ?, ?, ?)");
    } else {
        file->m_columns = 4;
        // SQLite resolves table names when it prepares a statement, so Mallit must exist before
        // the insert is made.
        if (!file->m_db->exec("CREATE TABLE Mallit (MallinNimi TEXT, OtsikkoMalli TEXT, TietoMalli TEXT, "
                              "\"TietolähdeMalli\" TEXT)"))
            return nullptr;
        file->m_insert = std::make_unique<SqliteStatement>(
            *file->m_db, "INSERT INTO Mallit (MallinNimi, OtsikkoMalli, TietoMalli, \"TietolähdeMalli\") "
                         "VALUES (?, ?, ?, ?)");
    }
    return file->m_insert->isValid() ? std::move(file) : nullptr;
}

bool JetOutputFile::add(const QStringList& values)
{
    // Rewinds the statement: SQLite refuses new values for one that has been stepped and not
    // reset.
    m_insert->reset();
    for (int i = 0; i < m_columns; ++i)
        m_insert->bind(i + 1, values.value(i));
    m_insert->step();
    return !m_insert->hasError();
}

bool JetOutputFile::commit()
{
    m_insert.reset();
    const bool committed = m_transaction->commit();
    m_transaction.reset();
    // Closed before the sync, so that whatever SQLite writes on closing is synced too.
    m_db.reset();
    return committed && (m_syncedPath.isEmpty() || synced(m_syncedPath));
}

} // namespace mirvano
