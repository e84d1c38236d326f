#pragma once

#include "jet/jetcardmapping.h"
#include "jet/jetjobrun.h"

#include <QString>
#include <QStringList>

namespace mirvano {

// Makes a new SQLite card file of a table of a Jet database: every row a card, in stored order.
// Rich texts that are RTF are kept as they are, any other text becomes the RTF of that text;
// the picture path and the extra field are kept as they are. The Jet file is only read, and only
// by the limited child, which writes the new file under a temporary name; this process gives it
// its name. The new file is readable by no one the Jet file is not readable by.
class JetCardConversion final {
public:
    struct Result {
        enum class Status { Converted, Cancelled, Refused, WriteFailed };
        Status status = Status::Refused;
        qint64 cards = 0;
        // The table's columns no field took.
        QStringList ignoredColumns;
        // Why it failed (Refused: the Jet file or the mapping; WriteFailed: the new file).
        QString message;
        bool converted() const { return status == Status::Converted; }
    };

    // Writes target, which must not exist yet; a cancelled or failed conversion leaves no file.
    static Result convert(const QString& jetPath, const QString& target, const JetCardMapping& mapping,
                          const JetJobRun::ProgressFor& progressFor = {});

    // The closing message of a conversion that succeeded: how many cards, where, what was left out.
    static QString summary(const Result& result, const QString& target);
};

} // namespace mirvano
