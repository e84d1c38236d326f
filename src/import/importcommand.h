#pragma once

#include <QString>

#include <array>

namespace mirvano {

// `mirvano --import MUOTO LÄHDE UUSI [--title S] [--text S] [--source S]`: makes the card file UUSI
// of the source in the format and prints what it did; the columns named are those of a CSV
// file's header row. Returns 0; 1 when UUSI cannot be written; 2 when the format is unknown, the
// source cannot be read, a named column is missing or UUSI exists (it is never replaced).
// Messages go to standard error in Finnish.
int importCommand(const QString& format, const QString& source, const QString& target,
                  const std::array<QString, 3>& columnNames);

} // namespace mirvano
