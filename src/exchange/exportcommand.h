#pragma once

#include <QString>

class QTextStream;

namespace mirvano {

// mirvano --export FORMAT FILE TARGET: every card of the card file into a new file TARGET, which
// must not exist. Exit status 0 when written; 1 with a Finnish message when the target could not
// be written; 2 when the format is unknown or the file is not a card file.
int exportCommand(const QString& format, const QString& cardFile, const QString& target);
int exportCommand(const QString& format, const QString& cardFile, const QString& target, QTextStream& err);

} // namespace mirvano
