#pragma once

#include <QString>

namespace mirvano {

// The name of the card file converted from a Jet file: beside it, "NAME (muunnettu).crf", or
// "NAME (muunnettu 2).crf", "(muunnettu 3)" ... when that is taken, NAME being the Jet file's
// name without its last extension. A name any file, folder or link holds is never proposed.
class ConvertedName final {
public:
    // Empty when even the last tried number is taken.
    static QString firstFree(const QString& jetPath);
    // The name with the given number (1 gives the name without a number).
    static QString numbered(const QString& jetPath, int number);
    static constexpr int maxNumber = 1000;
};

} // namespace mirvano
