#include "jet/jetreader.h"

#include "platform/systempath.h"

extern "C" {
#include <mdbtools.h>
}

#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace mirvano {

struct JetReader::Database {
    MdbHandle* mdb = nullptr;
    // The bytes an in-memory database is read from; they live as long as the handle.
    QByteArray bytes;
    qint64 size = 0;
    ~Database()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {
// Values start in buffers of this size; a longer one is read again into larger ones.
constexpr size_t firstBindSize = 4096;
// A converted value that comes this close to the buffer's end may have been cut short (the
// longest UTF-8 character and the terminating zero).
constexpr size_t cutMargin = 5;

// A table definition read with its columns; freed with them.
struct TableDefinition {
    MdbTableDef* table = nullptr;
    explicit TableDefinition(MdbCatalogEntry* entry)
    {
        table = mdb_read_table(entry);
        if (table && !mdb_read_columns(table)) {
            mdb_free_tabledef(table);
            table = nullptr;
        }
    }
    ~TableDefinition()
    {
        if (table)
            mdb_free_tabledef(table);
    }
    Q_DISABLE_COPY_MOVE(TableDefinition)
    MdbColumn* column(int index) const
    {
        return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, guint(index)));
    }
    int columnCount() const { return table && table->columns ? int(table->columns->len) : 0; }
};

// The buffers libmdb converts the chosen columns of a row into, grown when a value fills them.
class BoundRow final {
public:
    BoundRow(MdbHandle* mdb, MdbTableDef* table, const QList<int>& chosen)
        : m_mdb(mdb), m_table(table), m_chosen(chosen), m_buffers(size_t(chosen.size())),
          m_lengths(size_t(chosen.size()))
    {
        bind();
    }

    // A value came this close to its buffer's end: it may have been cut short.
    bool mayBeCut() const
    {
        return std::any_of(m_buffers.cbegin(), m_buffers.cend(), [this](const std::vector<char>& buffer) {
            return std::strlen(buffer.data()) + cutMargin >= m_size;
        });
    }

    // Larger buffers for reading the row again; false at the largest value taken.
    bool grow()
    {
        if (m_size >= size_t(JetReader::maxValueBytes))
            return false;
        m_size *= 4;
        bind();
        return true;
    }

    void values(QStringList& values) const
    {
        values.clear();
        for (const std::vector<char>& buffer : m_buffers)
            values << QString::fromUtf8(buffer.data());
    }

private:
    void bind()
    {
        mdb_set_bind_size(m_mdb, m_size);
        for (size_t i = 0; i < m_buffers.size(); ++i) {
            // One more byte than libmdb is told: it may write its terminating zero just past the size.
            m_buffers[i].assign(m_size + 1, '\0');
            mdb_bind_column(m_table, m_chosen[qsizetype(i)] + 1, m_buffers[i].data(), &m_lengths[i]);
        }
    }

    MdbHandle* m_mdb;
    MdbTableDef* m_table;
    QList<int> m_chosen;
    size_t m_size = firstBindSize;
    std::vector<std::vector<char>> m_buffers;
    std::vector<int> m_lengths;
};

MdbCatalogEntry* catalogueEntry(MdbHandle* mdb, const QString& name)
{
    if (!mdb->catalog)
        return nullptr;
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && QString::fromUtf8(entry->object_name) == name)
            return entry;
    }
    return nullptr;
}
} // namespace

JetReader::JetReader(std::unique_ptr<Database> database, QString name)
    : m_db(std::move(database)), m_name(std::move(name))
{}

JetReader::~JetReader() = default;

std::unique_ptr<JetReader> JetReader::open(const QString& path, QString* error)
{
    auto database = std::make_unique<Database>();
    const QByteArray name = SystemPath::toBytes(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
        database->size = qint64(info.st_size);
        // libmdb opens the file for reading only and takes no lock.
        database->mdb = mdb_open(name.constData(), MDB_NOFLAGS);
    }
    return opened(std::move(database), path, error);
}

std::unique_ptr<JetReader> JetReader::fromBytes(QByteArray bytes, QString* error)
{
    auto database = std::make_unique<Database>();
    database->bytes = std::move(bytes);
    database->size = database->bytes.size();
    if (!database->bytes.isEmpty())
        database->mdb = mdb_open_buffer(database->bytes.data(), size_t(database->bytes.size()), MDB_NOFLAGS);
    return opened(std::move(database), QStringLiteral("(muistissa)"), error);
}

std::unique_ptr<JetReader> JetReader::opened(std::unique_ptr<Database> database, const QString& name,
                                             QString* error)
{
    const bool isOpen = database->mdb != nullptr;
    std::unique_ptr<JetReader> reader(new JetReader(std::move(database), name));
    if (isOpen && reader->readCatalogue())
        return reader;
    if (error)
        *error = JetRefusal::damagedMessage(name);
    return nullptr;
}

bool JetReader::readCatalogue()
{
    MdbHandle* mdb = m_db->mdb;
    // The engine writes whole pages: a file that ends inside one was cut short.
    if (mdb->fmt->pg_size == 0 || m_db->size % mdb->fmt->pg_size != 0)
        return false;
    switch (mdb->f->jet_version) {
    case MDB_VER_JET3:
        m_format = JetHeader::Format::Jet3;
        break;
    case MDB_VER_JET4:
        m_format = JetHeader::Format::Jet4;
        break;
    default:
        m_format = JetHeader::Format::Ace;
        break;
    }
    if (!mdb_read_catalog(mdb, MDB_TABLE) || !mdb->catalog)
        return false;
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            m_tables << QString::fromUtf8(entry->object_name);
    }
    return true;
}

QString JetReader::findTable(const QString& name) const
{
    for (const QString& table : m_tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return QString();
}

std::optional<QList<JetReader::Column>> JetReader::columns(const QString& table)
{
    MdbCatalogEntry* entry = catalogueEntry(m_db->mdb, table);
    if (!entry)
        return std::nullopt;
    const TableDefinition definition(entry);
    if (!definition.table) {
        m_error = JetRefusal::damagedMessage(m_name);
        return std::nullopt;
    }
    QList<Column> columns;
    for (int i = 0; i < definition.columnCount(); ++i) {
        const MdbColumn* column = definition.column(i);
        Column described;
        described.name = QString::fromUtf8(column->name);
        described.isText = column->col_type == MDB_TEXT || column->col_type == MDB_MEMO;
        described.isMemo = column->col_type == MDB_MEMO;
        described.hasText =
            column->col_type != MDB_OLE && column->col_type != MDB_BINARY && column->col_type != MDB_COMPLEX;
        columns << described;
    }
    return columns;
}

qint64 JetReader::rowCount(const QString& table)
{
    MdbCatalogEntry* entry = catalogueEntry(m_db->mdb, table);
    if (!entry)
        return 0;
    const TableDefinition definition(entry);
    // Every row takes at least a byte of some page.
    return definition.table ? std::min(qint64(definition.table->num_rows), m_db->size) : 0;
}

bool JetReader::readRows(const QString& table, const QList<int>& chosen, const RowVisitor& visit)
{
    m_error.clear();
    m_failure = JetRefusal::Kind::Damaged;
    MdbCatalogEntry* entry = catalogueEntry(m_db->mdb, table);
    const std::optional<TableDefinition> definition =
        entry ? std::optional<TableDefinition>(std::in_place, entry) : std::nullopt;
    const auto outOfRange = [&](int index) { return index < 0 || index >= definition->columnCount(); };
    if (!definition || !definition->table || std::any_of(chosen.cbegin(), chosen.cend(), outOfRange)) {
        m_error = JetRefusal::damagedMessage(m_name);
        return false;
    }
    MdbTableDef* tableDef = definition->table;
    BoundRow row(m_db->mdb, tableDef, chosen);
    mdb_rewind_table(tableDef);
    QStringList values;
    qint64 rows = 0;
    while (mdb_fetch_row(tableDef)) {
        ++rows;
        // A memo longer than the buffers: read the same row again into larger ones.
        while (row.mayBeCut()) {
            if (!row.grow()) {
                m_error = JetRefusal::tooLongMessage(m_name);
                m_failure = JetRefusal::Kind::ValueTooLong;
                return false;
            }
            if (!mdb_read_row(tableDef, tableDef->cur_row - 1)) {
                m_error = JetRefusal::damagedMessage(m_name);
                return false;
            }
        }
        row.values(values);
        if (!visit(values))
            return true;
    }
    // libmdb ends a table quietly at a page it cannot read: fewer rows than the table's
    // definition counts means some were lost.
    if (rows < qint64(tableDef->num_rows)) {
        m_error = JetRefusal::damagedMessage(m_name);
        return false;
    }
    return true;
}

} // namespace mirvano
