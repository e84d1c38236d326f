#include "search/cardtextwalk.h"

#include "cards/recordnavigator.h"
#include "platform/walkprogress.h"
#include "rtf/rtf.h"

namespace mirvano {

bool CardTextWalk::walk(RecordNavigator& cards, CardField field, qint64 afterRowId, const Visit& visit,
                        WalkReport* report)
{
    return cards.scan(cardFieldName(field), afterRowId, [&](qint64 rowId, QByteArrayView value) {
        rtf::ReadResult result;
        QString text = rtf::plainText(value, result);
        if (report && rowId > report->countedThrough) {
            report->countedThrough = rowId;
            if (!result.ok())
                ++report->partlyRead;
        }
        if (!visit(rowId, text))
            return false;
        if (!report || !report->progress || report->progress->reached(rowId))
            return true;
        report->cancelled = true;
        return false;
    });
}

std::optional<QString> CardTextWalk::plainText(RecordNavigator& cards, qint64 rowId, CardField field)
{
    std::optional<QString> found;
    // The scan starts at the first card after rowId - 1, which is that card when it exists.
    const bool read = walk(cards, field, rowId - 1, [&](qint64 visited, QString& text) {
        if (visited == rowId)
            found = std::move(text);
        return false;
    });
    return read ? found : std::nullopt;
}

} // namespace mirvano
