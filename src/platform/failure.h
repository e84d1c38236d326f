#pragma once

#include <QString>

namespace mirvano {

// Why reading or writing a file failed, in terms the user can act on.
enum class FailureCause {
    Unknown,
    DiskFull,
    ReadOnlyFile,
    ReadOnlyFolder,
    ReadOnlyMount,
    NoPermission,
    Missing,
    NotAFile,
    FileMoved,
    Locked,
    NotADatabase,
    Damaged,
    // The file's own schema (a CHECK, an index, a default) calls a function this program lacks.
    SchemaFunction,
    // A constraint of the file's own schema refuses the values.
    SchemaRule,
    OutOfMemory,
    TooBig,
    DeviceError,
    Stopped,
};

// A failure's cause and, where they add to it, the system's or SQLite's own words.
struct Failure {
    FailureCause cause = FailureCause::Unknown;
    QString detail;

    // The Finnish sentence of the cause, followed by the detail in brackets when there is one.
    QString text() const;
    static QString sentence(FailureCause cause);
    // What an errno value means; the system's words are kept only when the cause is not known.
    static Failure ofErrno(int error);
};

} // namespace mirvano
