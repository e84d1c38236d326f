#pragma once

#include "cards/boundedfieldreader.h"
#include "cards/columnrangereader.h"
#include "cards/fieldbinding.h"
#include "platform/failure.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;
class SqliteTransaction;

// What a store may write over, once the user has agreed.
struct StoreConsent {
    bool overChangedElsewhere = false;
    bool overPartlyRead = false;
};

// The record navigator over one table of an SQLite file, in stored (rowid) order.
// It holds only the current record's rowid and reads one row per move, so opening a
// file costs the same whatever its size; the record count is computed on demand.
class RecordNavigator : public QObject {
    Q_OBJECT
public:
    // Why the last store wrote nothing.
    enum class StoreProblem {
        None,
        // The file refused the write (read-only, full disk, locked, ...).
        Refused,
        // The record was deleted through another connection.
        Deleted,
        // Another connection changed the record since it was shown here.
        ChangedElsewhere,
        // A modified control holds a value that could not be read whole.
        PartlyRead,
        // A control that shows only the beginning of a stored value too large to read was changed:
        // writing it would cut the stored value. No consent writes it.
        PartlyShown,
    };
    // A move reads at most this many bytes of each field; a longer value is shown in part
    // (FieldBinding::showPartOfValue) and never written back.
    static constexpr qsizetype MaxShownFieldBytes = qsizetype{8} * 1024 * 1024;
    explicit RecordNavigator(QObject* parent = nullptr);
    ~RecordNavigator() override;

    // Takes effect at the next reload.
    void bind(const QString& databasePath, const QString& recordSource);
    QString databasePath() const { return m_path; }
    QString recordSource() const { return m_source; }
    // Binds a control to a field; the binding must outlive the navigator or be unbound.
    void bindField(const QString& field, FieldBinding* binding);
    void unbindField(FieldBinding* binding);
    // Whether the current record's field was shown whole (true when nothing is shown).
    bool isShownWhole(const QString& field) const;
    // What the control bound to the field holds now; empty when none is bound.
    QString boundValue(const QString& field) const;
    // Gives the control bound to the field a new value, to be written with the record.
    void changeBoundValue(const QString& field, const QString& value);

    // Writes pending edits of the bound controls (edits the file refuses are given up), then opens
    // the bound file and shows its first record. False, with lastError(), when the file cannot be
    // opened as a table of this kind; the navigator is then closed, the bound controls show empty
    // values and nothing has been written to that file.
    [[nodiscard]] bool reload();
    // Closes the file; the bound controls show empty values.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const;

    // Number of records, counted again whenever another connection has changed the file since;
    // -1 while no file is open.
    int recordCount();
    bool isEmpty();
    // While a record is being added there is no current stored record.
    bool hasCurrent() const { return m_current > 0; }
    bool isPastEnd() const { return m_db && m_current == pastEnd; }
    qint64 currentRowId() const { return m_current > 0 ? m_current : -1; }
    // The highest row id of the table, found without reading the rows; 0 when empty or unreadable.
    qint64 lastRowId();
    bool isAdding() const { return m_adding; }

    // Moves write pending edits first (an added record too); a move whose edits cannot be written,
    // or that cannot be made, returns false and leaves the current record as it was.
    // moveNext from the last record goes past the end once (empty controls); from there it fails.
    [[nodiscard]] bool moveFirst();
    [[nodiscard]] bool moveNext();
    [[nodiscard]] bool movePrevious();
    [[nodiscard]] bool moveLast();
    [[nodiscard]] bool moveToRowId(qint64 rowId);
    // The first record, in table order, whose field equals value without regard to case
    // (Unicode case folding, canonical composition); false and nothing changed when none does.
    [[nodiscard]] bool findFirst(const QString& field, const QString& value);

    // Writes pending edits, then shows an empty record that joins the table only when stored.
    void addNew();
    // Writes the modified bound controls into the current or added record, as one transaction.
    // Nothing modified: nothing is written and the result is true; an added record in which
    // nothing was modified is dropped and the record shown before comes back. False, with
    // lastProblem(), when the record no longer exists (deleted through another connection), was
    // changed through another connection since it was shown, a modified control could not be read
    // whole (unless consent allows these), a changed control shows a field only in part, or the file
    // refuses the write. With consent to write over a change made elsewhere, every bound field is
    // written as the controls show it, except one shown in part, which keeps what is stored.
    [[nodiscard]] bool store(StoreConsent consent = {});
    StoreProblem lastProblem() const { return m_problem; }
    // The current record was deleted elsewhere: the bound controls' values join the table as a
    // new record, which becomes current. Refused (PartlyShown) while a field is shown in part.
    [[nodiscard]] bool storeAsNew();
    // Shows the current record as stored now, dropping the controls' edits. False when it no
    // longer exists.
    [[nodiscard]] bool showStored();
    // Drops the added record and its edits; the record shown before becomes current again.
    void discardAdded();
    // Deletes the current record; the next record (or the end) becomes current. False, with the
    // record left current, when it no longer exists or the file refuses the delete.
    [[nodiscard]] bool deleteCurrent();

    // Field values without moving or touching the bound controls, for walks over the table.
    // Visits records after afterRowId (0: from the first) in order until visit returns false.
    // Returns false when the read failed. visit must not move or change the navigator.
    [[nodiscard]] bool scan(const QString& field, qint64 afterRowId,
                            const std::function<bool(qint64 rowId, QByteArrayView value)>& visit);
    // scan() up to and including throughRowId.
    [[nodiscard]] bool scanRange(const QString& field, qint64 afterRowId, qint64 throughRowId,
                                 const std::function<bool(qint64 rowId, QByteArrayView value)>& visit);
    // The field as other connections read it (ColumnRangeReader::open); nullopt while no file is open.
    std::optional<ColumnRangeReader::Column> column(const QString& field) const;
    // The reader scan() uses, over the navigator's own connection, for a walk on this thread that
    // neither moves nor rebinds the navigator; nullptr while no file is open.
    ColumnRangeReader* rangeReader(const QString& field);
    QString value(qint64 rowId, const QString& field);

    QString lastError() const { return m_error; }
    // The last failure was another connection's lock, not damage or a missing table.
    bool lastErrorWasLock() const { return m_errorWasLock; }
    // Why the file refused the last failed read or write, as the user is told it.
    const Failure& lastFailure() const { return m_failure; }

Q_SIGNALS:
    // After every change of the current record.
    void currentChanged();

private:
    static constexpr qint64 none = 0;
    static constexpr qint64 pastEnd = -1;

    struct Binding {
        QString field;
        FieldBinding* binding;
    };
    // A field's value as the record was read, or as written here.
    struct Shown {
        QString text;
        bool whole = true;
        bool operator==(const Shown&) const = default;
    };

    bool writePending(StoreConsent consent = {});
    bool insertAdded();
    bool updateCurrent(StoreConsent consent);
    // What a store does with one bound field; nullopt, after fail(), when the store is refused.
    enum class FieldWrite { Skip, Write, KeepPart };
    std::optional<FieldWrite> fieldWrite(const Binding& binding, StoreConsent consent);
    // Whether the stored record still holds what was last shown or written here.
    bool storedAsShown();
    void remember(const Binding& binding, const Shown& value);
    // The bound fields of the row, each read as far as MaxShownFieldBytes; nullopt when the row is
    // not there or the read failed (failed set).
    std::optional<QVector<Shown>> readRow(qint64 rowId, bool& failed);
    // Whether the binding's field is shown in part and its control holds just what was shown.
    bool keepsPartShown(const Binding& binding) const;
    bool anyModified() const;
    void markAllStored();
    bool prepare();
    bool show(qint64 rowId);
    bool moveBy(SqliteStatement& query, qint64 from);
    void showPastEnd();
    void returnToBeforeAdd();
    void showEmpty();
    // Runs a statement that must change exactly the current row, and commits.
    bool changeOneRow(SqliteTransaction& transaction, SqliteStatement& statement);
    bool fail(const QString& error, StoreProblem problem = StoreProblem::Refused);
    bool failOpen(const QString& error);

    QString m_path;
    QString m_source;
    QString m_table;
    // How the table's rows are addressed: "rowid", or an alias when a column takes that name.
    QByteArray m_rowId;
    QVector<Binding> m_bindings;
    std::unique_ptr<SqliteDatabase> m_db;
    bool m_errorWasLock = false;
    std::unique_ptr<SqliteStatement> m_read;
    std::unique_ptr<SqliteStatement> m_find;
    std::unique_ptr<SqliteStatement> m_first;
    std::unique_ptr<SqliteStatement> m_last;
    std::unique_ptr<SqliteStatement> m_next;
    std::unique_ptr<SqliteStatement> m_previous;
    std::unique_ptr<BoundedFieldReader> m_fieldReader;
    // One a field, so that reading another field (a hit's title) while a walk reads one keeps the
    // walk's reader.
    std::map<QString, std::unique_ptr<ColumnRangeReader>> m_rangeReaders;
    qint64 m_current = none;
    qint64 m_beforeAdd = none;
    bool m_adding = false;
    QString m_error;
    Failure m_failure;
    StoreProblem m_problem = StoreProblem::None;
    // The kept record count and the file's data version it was counted at.
    int m_count = -1;
    qint64 m_countVersion = -1;
    // Field values of the current record as last read or written here.
    QHash<QString, Shown> m_shown;
};

} // namespace mirvano
