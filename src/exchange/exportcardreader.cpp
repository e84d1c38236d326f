/*
 * Reads cards in batches from separate column readers, one for each field, and joins the values by
 * row id. In readBatch() the text column decides which cards make up a batch, and the other
 * columns then fill them in; visitBatch() numbers the cards and hands them to the visitor.
 * readAll() moves through the table batch by batch, while readCards() fetches one card at a time.
 * Each batch replaces the one before, but the card number and the count of partly read fields run
 * on.
 */
#include "exchange/exportcardreader.h"

#include "cards/cardsession.h"
#include "cards/columnrangereader.h"
#include "cards/recordnavigator.h"

#include <algorithm>
#include <limits>

namespace mirvano {

namespace {
// The text comes first: it is the long field, whose bytes decide where a batch ends.
enum FieldIndex { Text, Title, Source, Picture, Division };

const QString& fieldName(int index)
{
    switch (index) {
    case Text:
        return CardSession::textField;
    case Title:
        return CardSession::titleField;
    case Source:
        return CardSession::sourceField;
    case Picture:
        return CardSession::pictureField;
    default:
        return CardSession::divisionField;
    }
}

QString readFailed()
{
    return QStringLiteral("Kortiston kenttiä ei voitu lukea.");
}
} // namespace

ExportCardReader::ExportCardReader(Readers readers) : m_readers(std::move(readers)) {}

ExportCardReader::~ExportCardReader() = default;

std::unique_ptr<ExportCardReader> ExportCardReader::open(const RecordNavigator& cards, QString* reason)
{
    Readers readers;
    for (int i = 0; i < fieldCount; ++i) {
        const std::optional<ColumnRangeReader::Column> column = cards.column(fieldName(i));
        if (column)
            readers[std::size_t(i)] = ColumnRangeReader::open(*column);
        // Catches both a column that was not found, which leaves its place unset, and one that
        // could not be opened.
        if (!readers[std::size_t(i)]) {
            if (reason)
                *reason = readFailed();
            return nullptr;
        }
    }
    return std::unique_ptr<ExportCardReader>(new ExportCardReader(std::move(readers)));
}

// Takes the cards with row ids above after, up to and including through. No card in that range is
// a success with an empty batch.
bool ExportCardReader::readBatch(qint64 after, qint64 through, int maxCards)
{
    m_batch.clear();
    qsizetype bytes = 0;
    const bool textRead = m_readers[Text]->read(after, through, [&](qint64 rowId, QByteArrayView value) {
        ExportedCard card;
        card.rowId = rowId;
        card.text = value.toByteArray();
        bytes += value.size();
        m_batch.push_back(std::move(card));
        // Tested after the card is added, so a text larger than batchBytes still makes a batch of
        // one and readAll() moves on.
        return int(m_batch.size()) < maxCards && bytes < batchBytes;
    });
    if (!textRead)
        return false;
    if (m_batch.empty())
        return true;
    // Narrows the range to the last card taken, so the other columns are not read beyond the
    // batch.
    through = m_batch.back().rowId;
    for (int field = Title; field < fieldCount; ++field) {
        // Batch and column both ascend by row id, so next only moves forward. With cards 3, 5 and
        // 9, a value of row 4 moves it to 5 and is dropped; the value of row 5 then matches.
        std::size_t next = 0;
        const bool read =
            m_readers[std::size_t(field)]->read(after, through, [&](qint64 rowId, QByteArrayView value) {
                // A card added between the reads is not in the batch; one deleted keeps empty fields.
                while (next < m_batch.size() && m_batch[next].rowId < rowId)
                    ++next;
                if (next == m_batch.size() || m_batch[next].rowId != rowId)
                    return true;
                ExportedCard& card = m_batch[next];
                switch (field) {
                case Title:
                    card.title = value.toByteArray();
                    break;
                case Source:
                    card.source = value.toByteArray();
                    break;
                case Picture:
                    card.picture = QString::fromUtf8(value);
                    break;
                default:
                    card.division = QString::fromUtf8(value);
                    break;
                }
                return true;
            });
        if (!read)
            return false;
    }
    for (const ExportedCard& card : m_batch) {
        // Counts fields, not cards: a card whose text and source are both over the limit adds two.
        for (const QByteArray* text : {&card.text, &card.title, &card.source})
            m_partlyRead += text->size() > ColumnRangeReader::MaxWholeValue ? 1 : 0;
    }
    return true;
}

bool ExportCardReader::visitBatch(const Visit& visit)
{
    for (ExportedCard& card : m_batch) {
        card.number = ++m_number;
        if (!visit(card))
            return false;
    }
    return true;
}

bool ExportCardReader::readAll(const Visit& visit)
{
    // Row ids can be negative; the first batch starts below them all.
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        if (!readBatch(after, std::numeric_limits<qint64>::max(), batchCards))
            return false;
        // A batch is empty only when no card is left above after.
        if (m_batch.empty())
            return true;
        after = m_batch.back().rowId;
        // A stop by the visitor is no failure to read, so it gives true; the caller must remember
        // that it stopped.
        if (!visitBatch(visit))
            return true;
    }
}

bool ExportCardReader::readCards(QList<qint64> rowIds, const Visit& visit)
{
    std::sort(rowIds.begin(), rowIds.end());
    rowIds.erase(std::unique(rowIds.begin(), rowIds.end()), rowIds.end());
    for (const qint64 rowId : rowIds) {
        // Subtracting 1 from the smallest value below would overflow.
        if (rowId == std::numeric_limits<qint64>::min())
            continue;
        // The range holds this one row: for 7 it is above 6, through 7. A deleted card leaves the
        // batch empty, so nothing is visited and no number is used.
        if (!readBatch(rowId - 1, rowId, 1))
            return false;
        if (!visitBatch(visit))
            return true;
    }
    return true;
}

} // namespace mirvano
