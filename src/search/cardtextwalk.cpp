/*
 * Puts the plain texts of one card field through a PlainTextPipeline, on behalf of walk, which
 * hands on the text, and find, which hands on the match. Both share walkPipeline, which counts
 * partly read fields and asks the progress after each visit. plainText reads one card by a direct
 * scan instead.
 */
#include "search/cardtextwalk.h"

#include "cards/recordnavigator.h"
#include "platform/walkprogress.h"
#include "rtf/rtf.h"
#include "search/plaintextpipeline.h"

namespace mirvano {

namespace {

// Both walks: the pipeline's texts, with the report's counting and progress around each visit.
bool walkPipeline(RecordNavigator& cards, CardField field, qint64 afterRowId, PlainTextPipeline::Look look,
                  const PlainTextPipeline::Visit& visit, CardTextWalk::WalkReport* report)
{
    PlainTextPipeline pipeline(
        std::move(look), [&](qint64 rowId, QStringView text, rtf::ReadResult read, WordFinder::Match match) {
            // Row ids up to countedThrough were counted by an earlier walk with this report: at
            // 40, card 40 read again is skipped and 41 counts.
            if (report && rowId > report->countedThrough) {
                report->countedThrough = rowId;
                if (!read.ok())
                    ++report->partlyRead;
            }
            // Comes before the progress, so a stop asked for by the visitor is not marked as
            // cancelled.
            if (!visit(rowId, text, read, match))
                return false;
            if (!report || !report->progress || report->progress->reached(rowId))
                return true;
            report->cancelled = true;
            return false;
        });
    const QString name = cardFieldName(field);
    ColumnRangeReader* here = cards.rangeReader(name);
    // No reader for the column gives false, as a failed walk does.
    return here && pipeline.walk(afterRowId, cards.lastRowId(), *here, cards.column(name));
}

} // namespace

bool CardTextWalk::walk(RecordNavigator& cards, CardField field, qint64 afterRowId, const Visit& visit,
                        WalkReport* report)
{
    return walkPipeline(
        cards, field, afterRowId, {},
        [&visit](qint64 rowId, QStringView text, rtf::ReadResult, WordFinder::Match) {
            return visit(rowId, text);
        },
        report);
}

bool CardTextWalk::find(RecordNavigator& cards, CardField field, qint64 afterRowId, const Look& look,
                        const MatchVisit& visit, WalkReport* report)
{
    return walkPipeline(
        cards, field, afterRowId, look,
        [&visit](qint64 rowId, QStringView, rtf::ReadResult, WordFinder::Match match) {
            return visit(rowId, match);
        },
        report);
}

std::optional<QString> CardTextWalk::plainText(RecordNavigator& cards, qint64 rowId, CardField field)
{
    std::optional<QString> found;
    // The scan starts at the first card after rowId - 1, which is that card when it exists. One
    // card is read here, without handing it to a worker.
    const bool read = cards.scan(cardFieldName(field), rowId - 1, [&](qint64 visited, QByteArrayView value) {
        if (visited == rowId)
            found = rtf::plainText(value);
        // One card is enough: asked for 12, the scan may give 15 when 12 is gone, and found stays
        // empty.
        return false;
    });
    return read ? found : std::nullopt;
}

} // namespace mirvano
