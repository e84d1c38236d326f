#pragma once

namespace mirvano {

struct JetJob;

// The limited child's work: reads the job's table of the Jet file with libmdb, writes its rows
// into the job's output in one transaction and reports on reportFd (JetReportWriter). Runs in
// the child only (JetChild), with a QGuiApplication for the rich texts.
class JetJobWork final {
public:
    static void run(const JetJob& job, int reportFd);
};

} // namespace mirvano
