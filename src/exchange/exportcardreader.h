#pragma once

#include "exchange/exportedcard.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace mirvano {

class ColumnRangeReader;
class RecordNavigator;

// Reads every field of cards in table order for an export, a batch of cards at a time over
// read-only connections of its own, so a card file of any size costs the memory of one batch.
// A field longer than the bounded readers read is given as its beginning and counted.
class ExportCardReader final {
public:
    // Gets each card, valid until it returns; return false to stop.
    using Visit = std::function<bool(const ExportedCard& card)>;

    // nullptr and a Finnish reason when the card file's fields cannot be opened for reading.
    static std::unique_ptr<ExportCardReader> open(const RecordNavigator& cards, QString* reason);
    ~ExportCardReader();
    Q_DISABLE_COPY_MOVE(ExportCardReader)

    // Every card; false when the read failed (the cards visited before stay visited).
    [[nodiscard]] bool readAll(const Visit& visit);
    // The cards of these row ids that still exist, in table order, each once.
    [[nodiscard]] bool readCards(QList<qint64> rowIds, const Visit& visit);
    // Fields read only in part so far.
    int partlyRead() const { return m_partlyRead; }

    // A batch ends after this many cards, or once its texts hold this many bytes.
    static constexpr int batchCards = 256;
    static constexpr qsizetype batchBytes = qsizetype{16} * 1024 * 1024;

private:
    static constexpr int fieldCount = 5;
    using Readers = std::array<std::unique_ptr<ColumnRangeReader>, fieldCount>;
    explicit ExportCardReader(Readers readers);
    // Reads the batch after `after` (from the text, which sizes it) into m_batch; false on failure.
    bool readBatch(qint64 after, qint64 through, int maxCards);
    // False when the visit stopped.
    bool visitBatch(const Visit& visit);

    Readers m_readers;
    std::vector<ExportedCard> m_batch;
    int m_number = 0;
    int m_partlyRead = 0;
};

} // namespace mirvano
