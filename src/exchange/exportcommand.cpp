/*
 * Runs an export without a window. The format name is resolved first, then the card file is probed
 * and loaded, and only then does CardExport::run start. Each stage returns its own exit status on
 * failure, so an unknown format is reported before the card file is touched. Messages go to the
 * stream passed in; the shorter overload supplies stderr.
 */
#include "exchange/exportcommand.h"

#include "cards/cardfileprobe.h"
#include "cards/recordnavigator.h"
#include "exchange/cardexport.h"

#include <QTextStream>

#include <cstdio>

namespace mirvano {

namespace {
constexpr int written = 0;
constexpr int notWritten = 1;
constexpr int refused = 2;
} // namespace

int exportCommand(const QString& format, const QString& cardFile, const QString& target)
{
    QTextStream err(stderr);
    return exportCommand(format, cardFile, target, err);
}

int exportCommand(const QString& format, const QString& cardFile, const QString& target, QTextStream& err)
{
    const std::optional<ExportFormat> chosen = ExportFormats::fromName(format);
    if (!chosen) {
        err << QStringLiteral("Tuntematon muoto: %1. Muodot: %2.\n").arg(format, ExportFormats::names());
        return refused;
    }
    CardFileProbe::Result probed = CardFileProbe::probe(cardFile);
    RecordNavigator cards;
    if (probed == CardFileProbe::Result::CardFile) {
        cards.bind(cardFile, QStringLiteral("tietoa"));
        // A file can pass the probe and still fail to load; reusing probed lets the one branch
        // below report both cases.
        if (!cards.reload())
            probed = CardFileProbe::Result::NotADatabase;
    }
    if (probed != CardFileProbe::Result::CardFile) {
        err << CardFileProbe::message(probed, cardFile) << '\n';
        return refused;
    }
    ExportRequest request;
    request.format = *chosen;
    request.target = target;
    const ExportOutcome outcome = CardExport::run(cards, request);
    if (outcome.result != ExportOutcome::Result::Written) {
        err << outcome.reason << '\n';
        return notWritten;
    }
    // Partly read fields add only a note: the status is still 0.
    if (outcome.partlyRead > 0)
        err << QStringLiteral("Huom: %1 kortin kenttää oli liian pitkiä luettaviksi kokonaan; niistä vietiin "
                              "vain alku.\n")
                   .arg(outcome.partlyRead);
    return written;
}

} // namespace mirvano
