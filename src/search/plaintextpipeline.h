#pragma once

#include "cards/batchplanner.h"
#include "cards/columnrangereader.h"
#include "rtf/rtf.h"
#include "search/wordfinder.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirvano {

class OrderedWorkerPool;

// The plain text of one field of every card after a given one, made in batches of cards that
// follow one another by row id (BatchPlanner). Each batch is read from the card file and turned
// into plain text by one thread of the ordered reading path (OrderedWorkerPool): a worker over a
// connection of its own, or the walk's own thread. The texts are visited on the walk's thread in
// table order. The first batches are small, so a walk that stops at its first card reads few
// cards ahead, and the first is read on the walk's thread alone.
class PlainTextPipeline final {
public:
    // Runs on any of the threads over each text; must only read what no visit changes.
    using Look = std::function<WordFinder::Match(qint64 rowId, QStringView text)>;
    // Gets each field's text and what the look found in it (nothing without a look); return false
    // to stop. The view lives until the visit returns.
    using Visit =
        std::function<bool(qint64 rowId, QStringView text, rtf::ReadResult read, WordFinder::Match match)>;

    // Without a look, the visits get the texts alone.
    PlainTextPipeline(Look look, Visit visit);
    ~PlainTextPipeline();
    Q_DISABLE_COPY_MOVE(PlainTextPipeline)

    // Visits the cards after afterRowId until a visit returns false. lastRowId is the highest row id
    // as the walk starts; the last batch reaches past it. `here` reads on the walk's thread; the
    // workers open `column` for themselves (none without it). False when `here` failed: the cards
    // before the failure are visited, those after it are not.
    bool walk(qint64 afterRowId, qint64 lastRowId, ColumnRangeReader& here,
              const std::optional<ColumnRangeReader::Column>& column);

private:
    struct Batch {
        BatchPlanner::Piece piece;
        // A batch that reached BatchPlanner::overPlan() stopped early, after cutAfter.
        bool cut = false;
        qint64 cutAfter = 0;
        qint64 bytes = 0;
        QList<qint64> rowIds;
        QString text;
        QList<qsizetype> textEnds;
        QList<rtf::ReadError> errors;
        QList<WordFinder::Match> matches;

        // Empties what was read, keeping the storage.
        void clearRead();
        qsizetype storageBytes() const;
    };

    static std::vector<std::unique_ptr<Batch>>& keptBatches();
    std::unique_ptr<Batch> spareBatch();
    // Plans batches up to the look-ahead and hands them to the workers.
    void planBatches(BatchPlanner& planner, OrderedWorkerPool& pool);
    // Reads the fields and makes their text; false when the read failed.
    bool readBatch(Batch& batch, ColumnRangeReader& reader, const OrderedWorkerPool* pool) const;
    // Visits a batch read, and reads here what a batch that stopped early left; false to stop.
    bool visitRead(std::unique_ptr<Batch> batch, bool failed, BatchPlanner& planner, ColumnRangeReader& here);
    bool visitBatch(const Batch& batch);
    void recycle(std::unique_ptr<Batch> batch);

    const Look m_look;
    Visit m_visit;
    std::deque<std::unique_ptr<Batch>> m_sent;
    // Visited batches, kept for their storage.
    std::vector<std::unique_ptr<Batch>> m_spare;
    bool m_readFailed = false;
};

} // namespace mirvano
