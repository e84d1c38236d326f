#pragma once

#include "jet/jetreport.h"

#include <functional>

namespace mirvano {

struct JetJob;
class WalkProgress;

// Runs a job in the limited child (JetChild) and gathers its checked report; the program itself
// reads nothing of the Jet file but its size.
class JetJobRun final {
public:
    enum class Status {
        // The child ended with a final fact: report says which.
        Reported,
        // The progress asked to stop; the child was ended.
        Cancelled,
        // The child crashed, hit a limit, or its report was not one.
        Failed,
        // The child's program is missing (JetChild::missingMessage()).
        Missing,
    };
    struct Outcome {
        Status status = Status::Failed;
        JetReport report;
    };
    // Called once the table's declared row count is known; the progress it gives (may be null,
    // must outlive the run) hears of each row written by its number from 1 and can cancel.
    using ProgressFor = std::function<WalkProgress*(qint64 rows)>;

    static Outcome run(const JetJob& job, qint64 fileSize, const ProgressFor& progressFor = {});
    // The message on a run that did not report: a missing child program, else a damaged file
    // (jetPath names it as the user gave it).
    static QString failureMessage(Status status, const QString& jetPath);
};

} // namespace mirvano
