/*
 * Runs one export, from the checks on the target to the commit of the finished file. Cards go from
 * an ExportCardReader through a visitor to the CardWriter chosen for the format, which writes into
 * the ExportFile. A writer that lists titles gets a pass over them first, and one Steps object
 * counts through both passes, so a cancel works alike in each. commit() must stay last, after the
 * writer has finished and the device has shown no error.
 */
#include "exchange/cardexport.h"

#include "cards/recordnavigator.h"
#include "exchange/cardtexts.h"
#include "exchange/csvwriter.h"
#include "exchange/exportcardreader.h"
#include "exchange/exportdevice.h"
#include "exchange/exportfile.h"
#include "exchange/htmlwriter.h"
#include "exchange/markdownwriter.h"
#include "exchange/odtwriter.h"
#include "exchange/pdfwriter.h"
#include "exchange/plaintextwriter.h"
#include "platform/failure.h"
#include "platform/systempath.h"
#include "platform/walkprogress.h"
#include "search/cardtextwalk.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace mirvano {

namespace {
std::unique_ptr<CardWriter> writerFor(const ExportRequest& request, ExportFile& file, const QString& title)
{
    // A new format needs its case here, as run() uses the writer without testing for null.
    switch (request.format) {
    case ExportFormat::Html:
        return std::make_unique<HtmlWriter>(file, request.target, title);
    case ExportFormat::Odt:
        return std::make_unique<OdtWriter>(file.device(), QFileInfo(request.target).path(), title);
    case ExportFormat::Pdf:
        return std::make_unique<PdfWriter>(file.device(), request.style, title);
    case ExportFormat::Markdown:
        return std::make_unique<MarkdownWriter>(file.device());
    case ExportFormat::PlainText:
        return std::make_unique<PlainTextWriter>(file.device());
    case ExportFormat::Csv:
        return std::make_unique<CsvWriter>(file.device());
    }
    return nullptr;
}

// Compares device and inode, so a symbolic link, a hard link or another spelling of the path still
// counts as the same file. A target that does not exist yet makes stat fail, which gives false.
bool sameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    return ::stat(SystemPath::toBytes(first).constData(), &a) == 0 &&
           ::stat(SystemPath::toBytes(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Counts the steps of both passes and asks the progress whether to go on.
class Steps final {
public:
    explicit Steps(WalkProgress* progress) : m_progress(progress) {}
    // The count goes up before it is reported, so the first step is 1. Without a progress the
    // answer is true and nothing is counted.
    bool next() { return !m_progress || m_progress->reached(++m_step); }
    bool cancelledAtEnd() { return m_progress && m_progress->cancelledAtEnd(); }

private:
    WalkProgress* m_progress;
    qint64 m_step = 0;
};

// The result needs no setting: a fresh ExportOutcome already says Failed.
ExportOutcome failed(const ExportRequest& request, const QString& reason)
{
    ExportOutcome outcome;
    outcome.reason = CardExport::failedText(request.target, reason);
    return outcome;
}

ExportOutcome cancelled()
{
    ExportOutcome outcome;
    outcome.result = ExportOutcome::Result::Cancelled;
    return outcome;
}

enum class Listed { All, Cancelled, Failed };

// The titles, for a format that lists them before the cards.
Listed listTitles(RecordNavigator& cards, const ExportRequest& request, CardWriter& writer, Steps& steps)
{
    int number = 0;
    if (request.rowIds) {
        // Sorted and freed of duplicates just as readCards() does it, so the listed titles come in
        // the order of the cards: 7, 3, 7 becomes 3, 7.
        QList<qint64> rowIds = *request.rowIds;
        std::sort(rowIds.begin(), rowIds.end());
        rowIds.erase(std::unique(rowIds.begin(), rowIds.end()), rowIds.end());
        for (const qint64 rowId : rowIds) {
            const std::optional<QString> title = CardTextWalk::plainText(cards, rowId, CardField::Title);
            // A row id that gives no title is passed over before the number goes up, so the
            // numbers stay consecutive.
            if (!title)
                continue;
            writer.listTitle(++number, CardTexts::joinedLines(*title));
            if (!steps.next())
                return Listed::Cancelled;
        }
        return Listed::All;
    }
    bool stopped = false;
    const bool read = CardTextWalk::walk(cards, CardField::Title, 0, [&](qint64, QStringView title) {
        writer.listTitle(++number, CardTexts::joinedLines(title.toString()));
        stopped = !steps.next();
        return !stopped;
    });
    // The visitor's flag is looked at first, so that a cancel is reported as such whatever walk()
    // returned.
    return stopped ? Listed::Cancelled : read ? Listed::All : Listed::Failed;
}
} // namespace

bool CardExport::copiesPictures(ExportFormat format)
{
    return format == ExportFormat::Html;
}

QString CardExport::failedText(const QString& target, const QString& reason)
{
    return QStringLiteral("Kortteja ei voitu viedä tiedostoon %1.\n%2")
        .arg(SystemPath::displayed(target), reason);
}

// A format that copies pictures counts two steps a card, one for its title and one for the card
// itself: 50 cards make 100 steps, against 50 for the other formats.
qint64 CardExport::progressSteps(RecordNavigator& cards, const ExportRequest& request)
{
    const qint64 count = request.rowIds ? request.rowIds->size() : cards.recordCount();
    return copiesPictures(request.format) ? 2 * count : count;
}

ExportOutcome CardExport::run(RecordNavigator& cards, const ExportRequest& request, WalkProgress* progress)
{
    const QString cardFile = cards.databasePath();
    // Holds even when request.replace is set, since a permission to replace the target must not
    // reach the card file being read.
    if (sameFile(request.target, cardFile))
        return failed(request, QStringLiteral("Kortistoa ei voi viedä itsensä päälle."));
    // Refuses before any card is read; commit() is given the same permission again at the end.
    if (!request.replace && ExportFile::targetTaken(request.target, copiesPictures(request.format)))
        return failed(request, QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata."));
    QString reason;
    const std::unique_ptr<ExportCardReader> reader = ExportCardReader::open(cards, &reason);
    if (!reader)
        return failed(request, reason);
    const std::unique_ptr<ExportFile> file = ExportFile::create(request.target, cardFile, &reason);
    if (!file)
        return failed(request, reason);
    // Declared after file, so it is destroyed first: a writer such as CsvWriter keeps a reference
    // to the file's device.
    const std::unique_ptr<CardWriter> writer =
        writerFor(request, *file, QFileInfo(SystemPath::displayed(cardFile)).completeBaseName());
    Steps steps(progress);
    if (writer->listsTitles()) {
        const Listed listed = listTitles(cards, request, *writer, steps);
        if (listed == Listed::Cancelled)
            return cancelled();
        if (listed == Listed::Failed)
            return failed(request, QStringLiteral("Kortiston otsikoita ei voitu lukea."));
    }
    ExportOutcome outcome;
    // The visitor ends the reading by returning false in two cases, and the reader's result does
    // not tell which. These flags do.
    bool stopped = false;
    bool writeFailed = false;
    const auto visit = [&](const ExportedCard& card) {
        // The device is asked after each card as well, so an error the writer did not report still
        // ends the export at that card.
        writeFailed = !writer->writeCard(card) || file->device().failed();
        if (writeFailed)
            return false;
        ++outcome.cards;
        stopped = !steps.next();
        return !stopped;
    };
    const bool read = request.rowIds ? reader->readCards(*request.rowIds, visit) : reader->readAll(visit);
    // Must be tested before the result of the reading: the reader returns true when the visitor
    // stops it, so without the flags a half-written file would go on to finish() and commit().
    if (stopped)
        return cancelled();
    // The device's error comes first because it names the system's cause; the writer's own reason
    // is next, and the general sentence is used when neither has one.
    const auto writeReason = [&] {
        if (file->device().failed())
            return QStringLiteral("Tiedostoa ei voitu kirjoittaa. ") +
                   Failure::ofErrno(file->device().error()).text();
        return writer->failure().isEmpty() ? QStringLiteral("Tiedostoa ei voitu kirjoittaa.")
                                           : writer->failure();
    };
    if (writeFailed)
        return failed(request, writeReason());
    if (!read)
        return failed(request, QStringLiteral("Kortiston lukeminen epäonnistui."));
    // The end of the file is written here, so a device may fail now though all cards went through.
    if (!writer->finish() || file->device().failed())
        return failed(request, writeReason());
    // The last point at which a cancel is heeded, before the file takes the target's name.
    if (steps.cancelledAtEnd())
        return cancelled();
    if (!file->commit(request.replace, &reason))
        return failed(request, reason);
    outcome.result = ExportOutcome::Result::Written;
    outcome.partlyRead = reader->partlyRead();
    return outcome;
}

} // namespace mirvano
