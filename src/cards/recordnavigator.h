#pragma once

#include "cards/fieldbinding.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// The record navigator over one table of an SQLite file, in stored (rowid) order.
// It holds only the current record's rowid and reads one row per move, so opening a
// file costs the same whatever its size; the record count is computed on demand.
class RecordNavigator : public QObject {
    Q_OBJECT
public:
    explicit RecordNavigator(QObject* parent = nullptr);
    ~RecordNavigator() override;

    // Takes effect at the next reload.
    void bind(const QString& databasePath, const QString& recordSource);
    QString databasePath() const { return m_path; }
    QString recordSource() const { return m_source; }
    // Binds a control to a field; the binding must outlive the navigator or be unbound.
    void bindField(const QString& field, FieldBinding* binding);

    // Writes pending edits of the bound controls, then opens the bound file and shows its first
    // record. False, with lastError(), when the file cannot be opened as a table of this kind;
    // the navigator is then closed and the bound controls show empty values.
    bool reload();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const;

    // Number of records; -1 while no file is open.
    int recordCount();
    bool isEmpty();
    bool hasCurrent() const { return m_current > 0; }
    bool isPastEnd() const { return m_db && m_current == pastEnd; }
    qint64 currentRowId() const { return m_current > 0 ? m_current : -1; }
    bool isAdding() const { return m_adding; }

    // Moves write pending edits first; a move that cannot be made returns false and changes nothing.
    // moveNext from the last record goes past the end once (empty controls); from there it fails.
    bool moveFirst();
    bool moveNext();
    bool movePrevious();
    bool moveLast();
    bool moveToRowId(qint64 rowId);
    // The first record, in table order, whose field equals value without regard to case.
    bool findFirst(const QString& field, const QString& value);

    void addNew();
    // Writes the bound controls into the current or added record, as one transaction.
    bool store();
    void discardAdded();
    // Deletes the current record; the next record (or the end) becomes current.
    bool deleteCurrent();

    // Field values without moving or touching the bound controls, for walks over the table.
    // Visits records after afterRowId (0: from the first) in order until visit returns false.
    // Returns false when the read failed.
    bool scan(const QString& field, qint64 afterRowId,
              const std::function<bool(qint64 rowId, QByteArrayView value)>& visit);
    QString value(qint64 rowId, const QString& field);

    QString lastError() const { return m_error; }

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

    bool writePending();
    bool prepare();
    bool show(qint64 rowId);
    bool moveBy(SqliteStatement& query, qint64 from);
    void showEmpty();
    bool fail(const QString& error);

    QString m_path;
    QString m_source;
    QString m_table;
    QVector<Binding> m_bindings;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<SqliteStatement> m_read;
    std::unique_ptr<SqliteStatement> m_first;
    std::unique_ptr<SqliteStatement> m_last;
    std::unique_ptr<SqliteStatement> m_next;
    std::unique_ptr<SqliteStatement> m_previous;
    qint64 m_current = none;
    qint64 m_beforeAdd = none;
    bool m_adding = false;
    int m_count = -1;
    QString m_error;
};

} // namespace mirvano
