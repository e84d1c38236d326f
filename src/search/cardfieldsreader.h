#pragma once

#include "platform/systempath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// The three searched fields (title, text, source) of cards as the card table holds them, read by
// row id over one connection: the index's own, or a read-only one of a worker thread's own.
class CardFieldsReader final {
public:
    // What names the table and the file.
    struct Source {
        QString path;
        // The file the index has open; a reader of its own opens nothing else under the path.
        SystemPath::Status file;
        // How the table's rows are addressed (see SqliteDatabase::rowIdName).
        QByteArray rowId;
    };
    struct Fields {
        QByteArrayView title;
        QByteArrayView text;
        QByteArrayView source;
    };
    // Gets each card's fields, valid until it returns; return false to stop.
    using Visit = std::function<bool(qint64 rowId, const Fields& fields)>;

    // Over a connection that outlives the reader.
    CardFieldsReader(SqliteDatabase& db, const QByteArray& rowId);
    // Over a read-only connection of its own; nullptr when the file cannot be opened or its name
    // now stands for another file.
    static std::unique_ptr<CardFieldsReader> open(const Source& source);
    ~CardFieldsReader();
    Q_DISABLE_COPY_MOVE(CardFieldsReader)

    // The cards after `after` up to and including `through`, in row id order; false when the read
    // failed.
    [[nodiscard]] bool readRange(qint64 after, qint64 through, const Visit& visit);
    // One card; nullopt when the read failed, false inside when there is no such card.
    std::optional<bool> readCard(qint64 rowId, const Visit& visit);
    // The cards of rising row ids that exist, in one read transaction (a lock taken and checked once,
    // not once a card); false when the read failed.
    [[nodiscard]] bool readCards(std::span<const qint64> rowIds, const Visit& visit);

    // The column list in the card table's SQL.
    static QByteArray columns();

private:
    CardFieldsReader(std::unique_ptr<SqliteDatabase> own, const QByteArray& rowId);

    std::unique_ptr<SqliteDatabase> m_own;
    SqliteDatabase& m_db;
    std::unique_ptr<SqliteStatement> m_range;
    std::unique_ptr<SqliteStatement> m_card;
};

} // namespace mirvano
