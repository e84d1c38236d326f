/*
 * Runs a job in the child and feeds its output to the report parser as it arrives, passing the
 * written rows on to the progress. The job counts as reported only if the child exited normally
 * and the report is complete.
 */
#include "jet/jetjobrun.h"

#include "jet/jetchild.h"
#include "jet/jetjob.h"
#include "platform/walkprogress.h"

namespace mirvano {

JetJobRun::Outcome JetJobRun::run(const JetJob& job, qint64 fileSize, const ProgressFor& progressFor)
{
    JetReportParser parser(fileSize);
    WalkProgress* progress = nullptr;
    // Kept apart from the pointer, as progressFor may return null and must still be asked only
    // once.
    bool progressAsked = false;
    bool cancelled = false;
    qint64 told = 0;
    const JetChild::End end = JetChild::run(job, fileSize, [&](QByteArrayView bytes) {
        if (!parser.take(bytes))
            return false;
        const JetReport& report = parser.report();
        if (report.rows >= 0 && !progressAsked) {
            progressAsked = true;
            progress = progressFor ? progressFor(report.rows) : nullptr;
        }
        // One chunk may report several rows: from told 40 to written 43, reached() gets 41, 42 and
        // 43.
        for (; progress && told < report.written; ++told) {
            if (!progress->reached(told + 1)) {
                // A report the parser rejects stops the child too; this flag tells the two apart.
                cancelled = true;
                return false;
            }
        }
        return true;
    });
    Outcome outcome;
    outcome.report = parser.report();
    if (end == JetChild::End::Missing)
        outcome.status = Status::Missing;
    else if (cancelled)
        outcome.status = Status::Cancelled;
    else if (end == JetChild::End::Exited && parser.isComplete())
        outcome.status = Status::Reported;
    return outcome;
}

QString JetJobRun::failureMessage(Status status, const QString& jetPath)
{
    return status == Status::Missing ? JetChild::missingMessage() : JetRefusal::damagedMessage(jetPath);
}

} // namespace mirvano
