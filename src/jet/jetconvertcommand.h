#pragma once

#include "jet/jetcardmapping.h"

#include <QString>

namespace mirvano {

// `mirvano --convert OLD NEW [--table T] [--title C] [--text C] [--source C]`: makes the card file
// NEW of the Jet database OLD and prints what it did. Returns 0; 1 when NEW cannot be written;
// 2 when OLD is not a Jet database that can be read, a named table or column is missing, or NEW
// exists (it is never replaced). Messages go to standard error in Finnish. Only the limited child
// reads OLD (JetCardConversion).
int convertCommand(const QString& jetPath, const QString& target, const JetCardMapping& mapping);

} // namespace mirvano
