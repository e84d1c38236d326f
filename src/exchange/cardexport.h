#pragma once

#include "exchange/exportformat.h"
#include "printing/printstyle.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvano {

class RecordNavigator;
class WalkProgress;

// What to export, and where.
struct ExportRequest {
    ExportFormat format = ExportFormat::Html;
    // How a PDF lays each card out.
    PrintStyle style = PrintStyle::TitleRuleText;
    // The cards, by row id; nullopt for every card of the file. Either way in table order.
    std::optional<QList<qint64>> rowIds;
    QString target;
    // The target may take the place of a file (and a pictures' folder) already there: the user was
    // asked.
    bool replace = false;
};

struct ExportOutcome {
    enum class Result { Written, Cancelled, Failed };
    Result result = Result::Failed;
    int cards = 0;
    // Fields too long to read whole, of which the beginning was written.
    int partlyRead = 0;
    // Failed: why, in Finnish, for the user.
    QString reason;
};

// Writes cards of the open card file into a new file of a format. The file takes the target's name
// only once complete: a failure or a cancel leaves nothing behind, and what was there stays.
class CardExport final {
public:
    // The progress hears the steps 1 to progressSteps(): a card read or a title listed.
    static qint64 progressSteps(RecordNavigator& cards, const ExportRequest& request);
    static ExportOutcome run(RecordNavigator& cards, const ExportRequest& request,
                             WalkProgress* progress = nullptr);
    // Whether the format copies the pictures into a folder beside the file.
    static bool copiesPictures(ExportFormat format);
    // The message of a failed export.
    static QString failedText(const QString& target, const QString& reason);
};

} // namespace mirvano
