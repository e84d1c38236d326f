/*
 * Converts a table of a Jet file into a new card file and words the closing summary. convert
 * checks the source, creates the output under a temporary path, lets JetJobRun fill it and calls
 * finish once the report says Done. Each earlier way out returns a Result made by refused, whose
 * status tells refusal, write failure and cancelling apart.
 */
#include "jet/jetcardconversion.h"

#include "jet/jetjob.h"
#include "jet/jetrefusal.h"
#include "jet/newcardfile.h"
#include "platform/systempath.h"

#include <QLocale>

#include <sys/stat.h>

namespace mirvano {

namespace {
using Result = JetCardConversion::Result;

Result refused(const QString& message, Result::Status status = Result::Status::Refused)
{
    Result result;
    result.status = status;
    result.message = message;
    return result;
}
} // namespace

Result JetCardConversion::convert(const QString& jetPath, const QString& target,
                                  const JetCardMapping& mapping, const JetJobRun::ProgressFor& progressFor)
{
    struct stat source = {};
    // stat follows links, so a link to a regular file is accepted; a folder or a pipe gets the
    // same message as a damaged file.
    if (::stat(SystemPath::toBytes(jetPath).constData(), &source) != 0 || !S_ISREG(source.st_mode))
        return refused(JetRefusal::damagedMessage(jetPath));
    // No more readable than the Jet file; its owner may always write the cards.
    const mode_t mode = (source.st_mode & 0666) | S_IRUSR | S_IWUSR;
    QString error;
    // A source of mode 0444 asks for 0644 here, and one of 0640 for 0640.
    const std::unique_ptr<NewCardFile> file =
        NewCardFile::create(target, mode, NewCardFile::Contents::EmptyCardFile, &error);
    if (!file)
        return refused(error, Result::Status::WriteFailed);

    JetJob job;
    job.jetPath = jetPath;
    // The job is given the temporary path, not target, so a run that stops midway does not leave
    // half-written cards under the final name.
    job.output = file->temporaryPath();
    job.table = mapping.table;
    job.wanted = QStringList(mapping.columns.cbegin(), mapping.columns.cend());
    job.named = QList<bool>(mapping.named.cbegin(), mapping.named.cend());
    const JetJobRun::Outcome run = JetJobRun::run(job, qint64(source.st_size), progressFor);
    // Two questions in turn: whether the run delivered a report at all, then what the report says.
    switch (run.status) {
    case JetJobRun::Status::Reported:
        break;
    case JetJobRun::Status::Cancelled:
        // The message is empty here, so a caller must look at the status before showing it.
        return refused(QString(), Result::Status::Cancelled);
    case JetJobRun::Status::Failed:
    case JetJobRun::Status::Missing:
        return refused(JetJobRun::failureMessage(run.status, jetPath));
    }
    switch (run.report.outcome) {
    case JetReport::Outcome::Done:
        break;
    case JetReport::Outcome::WriteFailed:
        return refused(NewCardFile::cannotWrite(target), Result::Status::WriteFailed);
    case JetReport::Outcome::Refused:
    case JetReport::Outcome::Unfinished:
    case JetReport::Outcome::Listed:
        return refused(run.report.refusal.message(jetPath));
    }
    // Done is not yet success: finish can still fail, and the result is then WriteFailed.
    if (!file->finish(&error))
        return refused(error, Result::Status::WriteFailed);
    Result result;
    result.status = Result::Status::Converted;
    result.cards = run.report.written;
    result.ignoredColumns = run.report.names;
    return result;
}

QString JetCardConversion::summary(const Result& result, const QString& target)
{
    QString text = QStringLiteral("Muunnos on valmis.\n\nKortteja: %1\nUusi kortisto: %2")
                       .arg(QLocale(QLocale::Finnish).toString(result.cards), SystemPath::displayed(target));
    if (!result.ignoredColumns.isEmpty())
        text += QStringLiteral("\n\nNäitä sarakkeita ei siirretty: %1")
                    .arg(result.ignoredColumns.join(QStringLiteral(", ")));
    return text;
}

} // namespace mirvano
