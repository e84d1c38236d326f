/*
 * Steps through the rows of one SQLite table in row-id order and keeps the bound controls in step
 * with the current row. reload() opens the file and prepares the statements; the moves write
 * pending edits first, then go through moveBy(), which reads the row, remembers its values in
 * m_shown, fills the controls and emits currentChanged(). Writes compare the file with m_shown to
 * notice changes made elsewhere. Failures go through fail(), and an empty m_error after a false
 * result tells that there was just no row.
 */
#include "cards/recordnavigator.h"

#include "cards/sqlitedatabase.h"
#include "cards/sqlitefailure.h"
#include "cards/sqlitelengthlimit.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace mirvano {

namespace {

// Names compare equal when they differ only in case or in how accented letters are composed.
QString matchKey(const QString& text)
{
    // Decomposed first, then folded: "É" as one code point and "E" followed by a combining acute
    // both end as "e" plus the accent.
    return text.normalized(QString::NormalizationForm_D).toCaseFolded();
}

// The bytes up to the end of the last UTF-8 character they hold whole.
QByteArrayView wholeCharacters(QByteArrayView bytes)
{
    qsizetype lead = bytes.size();
    // Steps back over trailing continuation bytes to the lead byte. Bytes ending in C3 A4 reach
    // C3, which wants 2 bytes and has 2, so all stay; bytes ending in C3 alone have 1 of 2, so
    // that byte is dropped. The limit of 4 bounds the walk when the bytes are not UTF-8.
    while (lead > 0 && bytes.size() - lead < 4 && (uchar(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return bytes;
    const auto first = uchar(bytes[lead - 1]);
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return bytes.size() - (lead - 1) < length ? bytes.first(lead - 1) : bytes;
}

// Finds a row and reads it in one read transaction, so no other connection's change falls between;
// inside a transaction already, it is that one's.
class ReadTogether final {
public:
    // SQLite's autocommit is off inside a transaction, so a nested BEGIN, which it refuses, is not
    // tried, and the destructor commits just what was begun here.
    explicit ReadTogether(SqliteDatabase& db)
        : m_db(db), m_began(sqlite3_get_autocommit(db.handle()) != 0 && db.exec("BEGIN"))
    {}
    ~ReadTogether()
    {
        if (m_began)
            m_db.exec("COMMIT");
    }
    Q_DISABLE_COPY_MOVE(ReadTogether)

private:
    SqliteDatabase& m_db;
    bool m_began;
};

} // namespace

RecordNavigator::RecordNavigator(QObject* parent) : QObject(parent) {}

RecordNavigator::~RecordNavigator() = default;

void RecordNavigator::bind(const QString& databasePath, const QString& recordSource)
{
    m_path = databasePath;
    m_source = recordSource;
}

// The pointer is kept and called until unbindField(), so the binding must live that long. m_read
// selects one column per binding in list order and is therefore prepared anew; the control is
// filled at the next move, not here.
void RecordNavigator::bindField(const QString& field, FieldBinding* binding)
{
    m_bindings.push_back({field, binding});
    if (m_db)
        prepare();
}

void RecordNavigator::unbindField(FieldBinding* binding)
{
    m_bindings.removeIf([binding](const Binding& b) { return b.binding == binding; });
    if (m_db)
        prepare();
}

QString RecordNavigator::boundValue(const QString& field) const
{
    for (const Binding& b : m_bindings) {
        if (b.field == field)
            return b.binding->value();
    }
    return QString();
}

bool RecordNavigator::isShownWhole(const QString& field) const
{
    const auto shown = m_shown.constFind(field);
    return shown == m_shown.cend() || shown->whole;
}

void RecordNavigator::changeBoundValue(const QString& field, const QString& value)
{
    for (const Binding& b : m_bindings) {
        if (b.field == field)
            b.binding->changeValue(value);
    }
}

bool RecordNavigator::isReadOnly() const
{
    return m_db && m_db->isReadOnly();
}

// Returns false so that callers can fail and return in one step. The connection's error state is
// copied at once, before a later statement replaces it.
bool RecordNavigator::fail(const QString& error, StoreProblem problem)
{
    m_error = error;
    m_problem = problem;
    m_errorWasLock = m_db && m_db->lastErrorWasLock();
    m_failure = m_db ? SqliteFailure::last(m_db->handle()) : Failure{};
    return false;
}

// The statements and readers were built on m_db's connection, so they go before it. Edits still in
// the controls are blanked, not written, which is why reload() calls writePending() first.
void RecordNavigator::close()
{
    m_read.reset();
    m_find.reset();
    m_first.reset();
    m_last.reset();
    m_next.reset();
    m_previous.reset();
    m_rangeReaders.clear();
    m_fieldReader.reset();
    m_db.reset();
    m_current = none;
    m_adding = false;
    m_count = -1;
    m_shown.clear();
    showEmpty();
}

bool RecordNavigator::reload()
{
    writePending();
    close();
    m_error.clear();
    QString error;
    m_db = SqliteDatabase::open(m_path, &error);
    if (!m_db)
        return failOpen(error);
    m_table = m_db->findTable(m_source);
    if (m_table.isEmpty()) {
        // SQLite's text for no error means that the lookup itself worked and found no such table.
        error = m_db->lastError();
        return failOpen(error.isEmpty() || error == QLatin1String("not an error")
                            ? QStringLiteral("no table ") + m_source
                            : error);
    }
    m_rowId = m_db->rowIdName(m_table);
    if (m_rowId.isEmpty())
        return failOpen(QStringLiteral("no row id"));
    if (!prepare())
        return failOpen(m_db->lastError());
    if (moveBy(*m_first, none))
        return true;
    // moveBy() sets no error when there is simply no row: an empty table opens past its end, while
    // a failed read closes the file again.
    if (!m_error.isEmpty())
        return failOpen(m_error);
    showPastEnd();
    return true;
}

bool RecordNavigator::failOpen(const QString& error)
{
    close();
    return fail(error);
}

// Neighbours are found by comparing row ids, not by offset, so a move still works when the row it
// starts from has been deleted. With rows 2, 5 and 9, next from 5 asks for the lowest id above 5.
bool RecordNavigator::prepare()
{
    // A move finds the row first, then reads its bound fields, asking their lengths first when one
    // is too long to read whole.
    const QByteArray table = sqlIdentifier(m_table);
    const QByteArray& id = m_rowId;
    QByteArray fields = "SELECT " + id;
    for (const Binding& b : m_bindings)
        fields += ", " + sqlIdentifier(b.field);
    m_read = std::make_unique<SqliteStatement>(*m_db, fields + " FROM " + table + " WHERE " + id + " = ?");
    const QByteArray select = "SELECT " + id + " FROM " + table;
    m_find = std::make_unique<SqliteStatement>(*m_db, select + " WHERE " + id + " = ?");
    m_first = std::make_unique<SqliteStatement>(*m_db, select + " ORDER BY " + id + " LIMIT 1");
    m_last = std::make_unique<SqliteStatement>(*m_db, select + " ORDER BY " + id + " DESC LIMIT 1");
    m_next = std::make_unique<SqliteStatement>(*m_db,
                                               select + " WHERE " + id + " > ? ORDER BY " + id + " LIMIT 1");
    m_previous = std::make_unique<SqliteStatement>(*m_db, select + " WHERE " + id + " < ? ORDER BY " + id +
                                                              " DESC LIMIT 1");
    if (!m_read->isValid() || !m_find->isValid() || !m_first->isValid() || !m_last->isValid() ||
        !m_next->isValid() || !m_previous->isValid())
        return false;
    m_fieldReader = std::make_unique<BoundedFieldReader>(*m_db, m_table, m_rowId);
    return true;
}

void RecordNavigator::showEmpty()
{
    for (const Binding& b : m_bindings)
        b.binding->showValue(QString());
}

void RecordNavigator::showPastEnd()
{
    m_current = pastEnd;
    showEmpty();
    Q_EMIT currentChanged();
}

bool RecordNavigator::show(qint64 rowId)
{
    // Cleared so that an empty m_error after moveBy() means the row was not there, as opposed to a
    // failed read.
    m_error.clear();
    if (moveBy(*m_find, rowId))
        return true;
    return m_error.isEmpty() ? fail(QStringLiteral("record not found")) : false;
}

bool RecordNavigator::anyModified() const
{
    return std::any_of(m_bindings.cbegin(), m_bindings.cend(),
                       [](const Binding& b) { return b.binding->isModified(); });
}

void RecordNavigator::markAllStored()
{
    for (const Binding& b : m_bindings)
        b.binding->markStored();
}

bool RecordNavigator::writePending(StoreConsent consent)
{
    if (!m_db)
        return true;
    return m_adding ? insertAdded() : updateCurrent(consent);
}

void RecordNavigator::remember(const Binding& binding, const Shown& value)
{
    m_shown.insert(binding.field, value);
}

bool RecordNavigator::keepsPartShown(const Binding& binding) const
{
    return !isShownWhole(binding.field) && binding.binding->value() == m_shown.value(binding.field).text;
}

// Gives the bound fields' values in binding order. No values with failed false means the row is
// gone; with failed true, the read failed. A row with an overlong field ends in SQLITE_TOOBIG and
// is read again field by field, so its short fields still come whole and just the long one is
// marked as partial.
std::optional<QVector<RecordNavigator::Shown>> RecordNavigator::readRow(qint64 rowId, bool& failed)
{
    SqliteStatement& read = *m_read;
    read.reset();
    read.bind(1, rowId);
    bool found = false;
    {
        // Stops before SQLite reads or makes a value past the bound.
        const SqliteLengthLimit bounded(m_db->handle(), MaxShownFieldBytes);
        found = read.step();
    }
    QVector<Shown> values;
    values.reserve(m_bindings.size());
    if (found) {
        // Column 0 is the row id, so binding i sits in column i + 1.
        for (int i = 0; i < m_bindings.size(); ++i)
            values.push_back({read.columnText(i + 1), true});
    }
    const bool tooLong = read.hasError() && sqlite3_errcode(m_db->handle()) == SQLITE_TOOBIG;
    failed = read.hasError() && !tooLong;
    read.reset();
    if (!tooLong)
        return found ? std::optional{values} : std::nullopt;
    // Each field alone, as far as the bound.
    for (const Binding& b : m_bindings) {
        const std::optional<FieldPiece> piece = m_fieldReader->read(rowId, b.field, MaxShownFieldBytes);
        if (!piece) {
            failed = m_fieldReader->failed();
            return std::nullopt;
        }
        values.push_back(
            {QString::fromUtf8(piece->whole ? piece->bytes : wholeCharacters(piece->bytes)), piece->whole});
    }
    return values;
}

// All bound fields count, not just those about to be written: a change elsewhere to an untouched
// one stops the write too. A field with nothing remembered, such as one bound since the last move,
// is passed over.
bool RecordNavigator::storedAsShown()
{
    bool failed = false;
    const std::optional<QVector<Shown>> stored = readRow(m_current, failed);
    if (!stored) {
        return failed ? fail(m_db->lastError())
                      : fail(QStringLiteral("the record no longer exists"), StoreProblem::Deleted);
    }
    bool same = true;
    for (int i = 0; i < m_bindings.size() && same; ++i) {
        const auto shown = m_shown.constFind(m_bindings[i].field);
        same = shown == m_shown.cend() || *shown == stored->at(i);
    }
    return same ? true
                : fail(QStringLiteral("the record was changed elsewhere"), StoreProblem::ChangedElsewhere);
}

// A failed insert leaves m_adding set and the controls as they are, so the record can be stored
// again. With no bindings anyModified() is false, so the INSERT is not built with an empty column
// list.
bool RecordNavigator::insertAdded()
{
    if (!anyModified()) {
        // Nothing was typed into the added record: no empty card is created.
        m_adding = false;
        returnToBeforeAdd();
        return true;
    }
    QByteArray fields;
    QByteArray values;
    for (const Binding& b : m_bindings) {
        fields += (fields.isEmpty() ? "" : ", ") + sqlIdentifier(b.field);
        values += values.isEmpty() ? "?" : ", ?";
    }
    SqliteTransaction transaction(*m_db);
    SqliteStatement insert(*m_db, "INSERT INTO " + sqlIdentifier(m_table) + " (" + fields + ") VALUES (" +
                                      values + ")");
    QStringList written;
    for (int i = 0; i < m_bindings.size(); ++i) {
        // Each control is asked once, and the same text is bound and later remembered, so m_shown
        // matches the file even if a control would answer differently afterwards.
        written << m_bindings[i].binding->value();
        insert.bind(i + 1, written.last());
    }
    insert.step();
    if (!transaction.isActive() || insert.hasError() || !transaction.commit())
        return fail(m_db->lastError());
    m_current = sqlite3_last_insert_rowid(m_db->handle());
    m_adding = false;
    // The data version tells of other connections' commits, not this one's, so the kept count is
    // dropped by hand.
    m_count = -1;
    m_shown.clear();
    for (int i = 0; i < m_bindings.size(); ++i)
        remember(m_bindings[i], {written[i], true});
    markAllStored();
    return true;
}

// Decides one field's part in an update; nullopt means refused, with the error already set. A
// modified field shown in part is left alone if its text is still that part, and refused
// otherwise. With overChangedElsewhere, unmodified fields shown whole are written too.
std::optional<RecordNavigator::FieldWrite> RecordNavigator::fieldWrite(const Binding& binding,
                                                                       StoreConsent consent)
{
    const bool modified = binding.binding->isModified();
    // Keeping this version over a change made elsewhere stores the record as shown here.
    if (!modified && !consent.overChangedElsewhere)
        return FieldWrite::Skip;
    if (!isShownWhole(binding.field)) {
        // Its stored value stays whole, whatever the consent: the control holds only its beginning.
        if (modified && !keepsPartShown(binding)) {
            fail(QStringLiteral("a field shown in part was changed"), StoreProblem::PartlyShown);
            return std::nullopt;
        }
        return modified ? FieldWrite::KeepPart : FieldWrite::Skip;
    }
    if (modified && binding.binding->wouldLoseText() && !consent.overPartlyRead) {
        fail(QStringLiteral("a field was not read whole"), StoreProblem::PartlyRead);
        return std::nullopt;
    }
    return FieldWrite::Write;
}

bool RecordNavigator::updateCurrent(StoreConsent consent)
{
    QByteArray assignments;
    QVector<const Binding*> changed;
    // Controls given back just the part they showed: nothing of theirs is written.
    QVector<const Binding*> partsKept;
    // The fields are all judged before a transaction begins, so one refusal leaves the file
    // untouched.
    for (const Binding& b : m_bindings) {
        const std::optional<FieldWrite> write = fieldWrite(b, consent);
        if (!write)
            return false;
        if (*write == FieldWrite::KeepPart)
            partsKept.push_back(&b);
        if (*write != FieldWrite::Write)
            continue;
        assignments += (assignments.isEmpty() ? "" : ", ") + sqlIdentifier(b.field) + " = ?";
        changed.push_back(&b);
    }
    // A kept part is shown again as such, with its notice.
    const auto showPartsKept = [&] {
        for (const Binding* b : partsKept)
            b->binding->showPartOfValue(m_shown.value(b->field).text);
    };
    if (changed.isEmpty()) {
        showPartsKept();
        return true;
    }
    if (m_current <= 0)
        return fail(QStringLiteral("no current record"));
    SqliteTransaction transaction(*m_db);
    if (!transaction.isActive())
        return fail(m_db->lastError());
    // Inside the write transaction, so no other connection can change the record in between.
    if (!consent.overChangedElsewhere && !storedAsShown())
        return false;
    SqliteStatement update(*m_db, "UPDATE " + sqlIdentifier(m_table) + " SET " + assignments + " WHERE " +
                                      m_rowId + " = ?");
    QStringList written;
    for (int i = 0; i < changed.size(); ++i) {
        written << changed[i]->binding->value();
        update.bind(i + 1, written.last());
    }
    // The row id follows the assignments: with 2 changed fields it is parameter 3.
    update.bind(int(changed.size()) + 1, m_current);
    if (!changeOneRow(transaction, update))
        return false;
    // These become the new baseline; otherwise the next storedAsShown() would take this write for
    // a change made elsewhere.
    for (int i = 0; i < changed.size(); ++i)
        remember(*changed[i], {written[i], true});
    markAllStored();
    showPartsKept();
    return true;
}

// Goes back to the record left by addNew(), or to the first one if that cannot be shown, or else
// past the end. Callers clear m_adding first, because currentChanged() is emitted from here and a
// handler that moves would otherwise enter insertAdded() again.
void RecordNavigator::returnToBeforeAdd()
{
    m_current = m_beforeAdd;
    if (m_current > 0 && show(m_current))
        return;
    if (m_current == pastEnd || !moveBy(*m_first, none))
        showPastEnd();
}

int RecordNavigator::recordCount()
{
    if (!m_db)
        return -1;
    // Another window or program may add or delete records at any time: the kept count holds only
    // while no other connection has committed a change to the file.
    const qint64 version = m_db->dataVersion();
    if (m_count >= 0 && version == m_countVersion)
        return m_count;
    SqliteStatement count(*m_db, "SELECT count(*) FROM " + sqlIdentifier(m_table));
    if (!count.step()) {
        fail(m_db->lastError());
        return -1;
    }
    m_count = int(count.columnInt64(0));
    // The version read before counting is kept: a commit that falls between the two makes the next
    // call count again, whereas a version read afterwards could hide it.
    m_countVersion = version;
    return m_count;
}

qint64 RecordNavigator::lastRowId()
{
    if (!m_db)
        return 0;
    SqliteStatement last(*m_db, "SELECT max(rowid) FROM " + sqlIdentifier(m_table));
    return last.step() ? last.columnInt64(0) : 0;
}

bool RecordNavigator::isEmpty()
{
    if (!m_db)
        return true;
    // Borrows the statement moveFirst() steps, so it is reset before use, and afterwards to end
    // its read.
    m_first->reset();
    const bool any = m_first->step();
    m_first->reset();
    return !any;
}

// The step shared by the moves: query picks the row id and readRow() fetches its fields before
// anything shown changes, so on false the old record stays current. False without an error means
// no such row; callers that tell the two apart clear m_error first.
bool RecordNavigator::moveBy(SqliteStatement& query, qint64 from)
{
    qint64 rowId = none;
    std::optional<QVector<Shown>> values;
    {
        // The read ends before the controls and the window see the record, so their handlers may
        // use the navigator, and no read lock outlives the move.
        const ReadTogether together(*m_db);
        query.reset();
        if (from != none)
            query.bind(1, from);
        const bool found = query.step();
        const bool error = query.hasError();
        if (found)
            rowId = query.columnInt64(0);
        query.reset();
        if (!found)
            return error ? fail(m_db->lastError()) : false;
        bool failed = false;
        values = readRow(rowId, failed);
        if (!values)
            return failed ? fail(m_db->lastError()) : false;
    }
    m_shown.clear();
    for (int i = 0; i < m_bindings.size(); ++i) {
        const Shown& value = values->at(i);
        remember(m_bindings[i], value);
        if (value.whole)
            m_bindings[i].binding->showValue(value.text);
        else
            m_bindings[i].binding->showPartOfValue(value.text);
    }
    m_current = rowId;
    Q_EMIT currentChanged();
    return true;
}

bool RecordNavigator::moveFirst()
{
    // A refused write cancels the move, which keeps the edits in the controls instead of showing
    // another record over them.
    if (!m_db || !writePending())
        return false;
    return moveBy(*m_first, none);
}

bool RecordNavigator::moveLast()
{
    if (!m_db || !writePending())
        return false;
    return moveBy(*m_last, none);
}

bool RecordNavigator::moveNext()
{
    // The write comes before m_current is looked at because it can change it: an added record gets
    // its row id there, and an untouched one gives way to the record before it.
    if (!m_db || !writePending() || m_current == pastEnd)
        return false;
    if (m_current == none)
        return moveBy(*m_first, none);
    m_error.clear();
    if (moveBy(*m_next, m_current))
        return true;
    if (!m_error.isEmpty())
        return false;
    // The last record has been left: with rows 2, 5 and 9, next from 9 lands here, and
    // movePrevious() then returns to 9.
    showPastEnd();
    return true;
}

bool RecordNavigator::movePrevious()
{
    if (!m_db || !writePending())
        return false;
    if (m_current == pastEnd)
        return moveBy(*m_last, none);
    if (m_current == none)
        return false;
    return moveBy(*m_previous, m_current);
}

bool RecordNavigator::moveToRowId(qint64 rowId)
{
    if (!m_db || rowId <= 0 || !writePending())
        return false;
    return show(rowId);
}

bool RecordNavigator::findFirst(const QString& field, const QString& value)
{
    if (!m_db || !writePending())
        return false;
    // The whole text must match. Comparing here instead of in SQL lets matchKey() level out case
    // and accents beyond ASCII.
    const QString wanted = matchKey(value);
    qint64 found = none;
    const bool ok = scan(field, 0, [&](qint64 rowId, QByteArrayView text) {
        if (matchKey(QString::fromUtf8(text)) != wanted)
            return true;
        found = rowId;
        return false;
    });
    if (!ok)
        return false;
    if (found == none)
        return fail(QStringLiteral("no match"));
    return show(found);
}

void RecordNavigator::addNew()
{
    if (!m_db)
        return;
    // Edits that the file refuses cannot be kept anywhere; the new record starts all the same.
    writePending();
    // Still adding means the write above failed, and m_beforeAdd keeps naming the record to return
    // to. After a successful insert the inserted record takes that place.
    if (!m_adding) {
        m_beforeAdd = m_current;
        m_current = none;
        m_adding = true;
    }
    showEmpty();
    Q_EMIT currentChanged();
}

bool RecordNavigator::store(StoreConsent consent)
{
    if (!m_db)
        return fail(QStringLiteral("no file open"));
    m_error.clear();
    m_problem = StoreProblem::None;
    return writePending(consent);
}

bool RecordNavigator::storeAsNew()
{
    if (!m_db || m_adding || m_current <= 0)
        return fail(QStringLiteral("no current record"));
    m_error.clear();
    m_problem = StoreProblem::None;
    // The new record would hold only the beginning of such a field.
    if (std::any_of(m_shown.cbegin(), m_shown.cend(), [](const Shown& shown) { return !shown.whole; }))
        return fail(QStringLiteral("a field is shown in part"), StoreProblem::PartlyShown);
    // insertAdded() works on the adding state, so it is entered by hand here and, if the insert
    // fails, undone below to make the shown record current again.
    const qint64 before = m_current;
    m_adding = true;
    m_beforeAdd = none;
    // Every control's value goes into the new record, changed or not.
    for (const Binding& b : m_bindings)
        b.binding->changeValue(b.binding->value());
    if (insertAdded()) {
        Q_EMIT currentChanged();
        return true;
    }
    m_adding = false;
    m_current = before;
    return false;
}

bool RecordNavigator::showStored()
{
    if (!m_db || m_current <= 0)
        return fail(QStringLiteral("no current record"));
    // Goes to show() without writePending(), so edits in the controls are replaced by the stored
    // values.
    return show(m_current);
}

void RecordNavigator::discardAdded()
{
    if (!m_adding)
        return;
    m_adding = false;
    returnToBeforeAdd();
}

bool RecordNavigator::changeOneRow(SqliteTransaction& transaction, SqliteStatement& statement)
{
    statement.step();
    if (!transaction.isActive() || statement.hasError())
        return fail(m_db->lastError());
    // SQLite counts a row updated to equal values as changed, so 0 means that no row had this id;
    // the check stands before the commit, which is then not reached.
    if (sqlite3_changes(m_db->handle()) != 1)
        return fail(QStringLiteral("the record no longer exists"), StoreProblem::Deleted);
    if (!transaction.commit())
        return fail(m_db->lastError());
    return true;
}

bool RecordNavigator::deleteCurrent()
{
    if (!m_db || m_current <= 0)
        return fail(QStringLiteral("no current record"));
    const qint64 doomed = m_current;
    {
        SqliteTransaction transaction(*m_db);
        SqliteStatement remove(*m_db, "DELETE FROM " + sqlIdentifier(m_table) + " WHERE " + m_rowId + " = ?");
        remove.bind(1, doomed);
        if (!changeOneRow(transaction, remove))
            return false;
    }
    m_count = -1;
    // The deleted id still serves as a starting point: with rows 3, 4 and 7, deleting 4 shows 7,
    // and deleting 7 shows the place past the end.
    if (!moveBy(*m_next, doomed))
        showPastEnd();
    return true;
}

// Walks what the file holds: an edit still in a control is not seen unless it is written first, as
// findFirst() does.
bool RecordNavigator::scan(const QString& field, qint64 afterRowId,
                           const std::function<bool(qint64, QByteArrayView)>& visit)
{
    return scanRange(field, afterRowId, std::numeric_limits<qint64>::max(), visit);
}

bool RecordNavigator::scanRange(const QString& field, qint64 afterRowId, qint64 throughRowId,
                                const std::function<bool(qint64, QByteArrayView)>& visit)
{
    ColumnRangeReader* reader = rangeReader(field);
    if (!reader)
        return fail(QStringLiteral("no file open"));
    if (reader->read(afterRowId, throughRowId, visit))
        return true;
    fail(reader->lastError());
    // Prepared again next time: the table may have changed since.
    m_rangeReaders.erase(field);
    return false;
}

ColumnRangeReader* RecordNavigator::rangeReader(const QString& field)
{
    if (!m_db)
        return nullptr;
    // Kept for the walk's next range: a walk reads hundreds of ranges.
    std::unique_ptr<ColumnRangeReader>& reader = m_rangeReaders[field];
    if (!reader)
        reader = std::make_unique<ColumnRangeReader>(*m_db, *column(field));
    // The map keeps ownership: the pointer holds until scanRange() erases the entry or close()
    // clears the map, so a visitor must not reopen the file during a walk.
    return reader.get();
}

std::optional<ColumnRangeReader::Column> RecordNavigator::column(const QString& field) const
{
    if (!m_db)
        return std::nullopt;
    return ColumnRangeReader::Column{m_path, m_db->openedFile(), m_table, m_rowId, {field}};
}

// Reads one field without moving or touching the controls. No file, no such row and a failed read
// all give an empty text, the same as a stored empty one.
QString RecordNavigator::value(qint64 rowId, const QString& field)
{
    if (!m_db)
        return QString();
    SqliteStatement query(*m_db, "SELECT " + sqlIdentifier(field) + " FROM " + sqlIdentifier(m_table) +
                                     " WHERE " + m_rowId + " = ?");
    query.bind(1, rowId);
    return query.step() ? query.columnText(0) : QString();
}

} // namespace mirvano
