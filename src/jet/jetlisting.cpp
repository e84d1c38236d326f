/*
 * Gets the table list by running a listing job in the child, and words a failure for the user.
 */
#include "jet/jetlisting.h"

#include "jet/jetjob.h"
#include "jet/jetjobrun.h"
#include "jet/jetrefusal.h"
#include "platform/systempath.h"

#include <sys/stat.h>

namespace mirvano {

const JetListing::Table* JetListing::find(const QString& name) const
{
    for (const Table& table : tables) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

std::optional<JetListing> JetListing::read(const QString& jetPath, QString* error)
{
    struct stat source = {};
    JetJob job;
    job.kind = JetJob::Kind::Listing;
    job.jetPath = jetPath;
    // Only a regular file starts the child. For a missing path or a directory the default Outcome
    // stands, whose status Failed leads to the general failure message below.
    const bool regular =
        ::stat(SystemPath::toBytes(jetPath).constData(), &source) == 0 && S_ISREG(source.st_mode);
    const JetJobRun::Outcome run =
        regular ? JetJobRun::run(job, qint64(source.st_size)) : JetJobRun::Outcome{};
    // Reported alone is not success: a refusal is reported too.
    if (run.status == JetJobRun::Status::Reported && run.report.outcome == JetReport::Outcome::Listed)
        return run.report.listing;
    if (error) {
        *error =
            run.status == JetJobRun::Status::Reported && run.report.outcome == JetReport::Outcome::Refused
                ? run.report.refusal.message(jetPath)
                : JetJobRun::failureMessage(run.status, jetPath);
    }
    return std::nullopt;
}

} // namespace mirvano
