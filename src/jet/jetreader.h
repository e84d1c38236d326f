#pragma once

#include "jet/jetheader.h"
#include "jet/jetrefusal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace mirvano {

// Reads the tables of a Jet 3, Jet 4 or ACE database (libmdb), read-only: the file is never
// written or locked. Texts come decoded from the database's code page (Windows-1252 for Jet 3,
// UCS-2, compressed or not, for Jet 4 and ACE), memos whole whatever their length. libmdb reads
// past its buffers, loops or allocates without end on some damaged files, so the program itself
// never reads one: only the limited child (JetChild) does, and the tests and the fuzzer.
class JetReader final {
public:
    ~JetReader();
    Q_DISABLE_COPY_MOVE(JetReader)

    // nullptr and a Finnish message naming the file when it cannot be read as a Jet database.
    static std::unique_ptr<JetReader> open(const QString& path, QString* error);
    // The same from bytes in memory, which the reader keeps.
    static std::unique_ptr<JetReader> fromBytes(QByteArray bytes, QString* error);

    struct Column {
        QString name;
        // A text or memo column; other kinds read as libmdb words them (numbers, dates).
        bool isText = false;
        // A memo: long text, such as a card's body.
        bool isMemo = false;
        // OLE objects and binary data have no text to give.
        bool hasText = true;
    };

    JetHeader::Format format() const { return m_format; }
    // The user's tables in catalogue order.
    QStringList tableNames() const { return m_tables; }
    // The actual name of a table, matched without regard to case; empty when absent.
    QString findTable(const QString& name) const;
    // The columns of a table in their defined order; nullopt (see error()) when unreadable.
    std::optional<QList<Column>> columns(const QString& table);
    // How many rows the table's definition says it holds (a guide for progress only), at most
    // as many as the file has bytes.
    qint64 rowCount(const QString& table);

    // Gives the values of the chosen columns (indexes into columns()) of every row in stored
    // order, a null value as an empty text. visit returns false to stop. False with error() set
    // when the table or a value cannot be read.
    using RowVisitor = std::function<bool(const QStringList& values)>;
    bool readRows(const QString& table, const QList<int>& chosen, const RowVisitor& visit);

    // A Finnish message on the last failure, and its kind (Damaged or ValueTooLong).
    QString error() const { return m_error; }
    JetRefusal::Kind failure() const { return m_failure; }

    // A value longer than this is refused rather than cut short.
    static constexpr qsizetype maxValueBytes = JetRefusal::maxValueBytes;

private:
    struct Database;
    JetReader(std::unique_ptr<Database> database, QString name);
    static std::unique_ptr<JetReader> opened(std::unique_ptr<Database> database, const QString& name,
                                             QString* error);
    bool readCatalogue();

    std::unique_ptr<Database> m_db;
    // How the user named the file, for messages.
    QString m_name;
    JetHeader::Format m_format = JetHeader::Format::NotJet;
    QStringList m_tables;
    QString m_error;
    JetRefusal::Kind m_failure = JetRefusal::Kind::Damaged;
};

} // namespace mirvano
