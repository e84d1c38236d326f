#pragma once

#include "import/importsource.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <vector>

namespace mirvano {

class SqliteDatabase;
class SqliteStatement;

// The nodes of a CherryTree SQLite document (.ctb), opened read-only with the program's hardened
// connection: a card of each node in the tree's order, a node before its children, the node's
// name as the title, the names of its parents as the source and its first picture as the card's.
class CherryTreeCtb final : public ImportSource {
public:
    // A node's text or picture larger than this is left out.
    static constexpr qint64 maxValueBytes = qint64{64} * 1024 * 1024;
    static constexpr int maxDepth = 512;

    ~CherryTreeCtb() override;
    Q_DISABLE_COPY_MOVE(CherryTreeCtb)

    // nullptr and a Finnish message when the file is no SQLite database or not CherryTree's.
    static std::unique_ptr<CherryTreeCtb> open(const QString& path, QString* error);
    // Whether the file begins as an SQLite database does.
    static bool looksLikeSqlite(const QString& path);

    bool next(ImportedCard& card) override;
    qint64 position() const override { return m_visited.size(); }
    qint64 total() const override { return m_nodeCount; }

private:
    struct Frame {
        qint64 id;
        QString name;
        qsizetype nextChild = 0;
    };

    CherryTreeCtb();
    bool prepare(QString* error);
    // Reads the node into card and enters it; false when it cannot be read (failure()).
    bool visit(qint64 id, ImportedCard& card);

    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<SqliteStatement> m_node;
    std::unique_ptr<SqliteStatement> m_picture;
    std::unique_ptr<SqliteStatement> m_codeboxes;
    std::unique_ptr<SqliteStatement> m_tables;
    QHash<qint64, std::vector<qint64>> m_children;
    std::vector<qint64> m_roots;
    size_t m_nextRoot = 0;
    std::vector<Frame> m_path;
    QSet<qint64> m_visited;
    qint64 m_nodeCount = 0;
    QString m_file;
};

} // namespace mirvano
