#pragma once

#include <QString>

namespace mirvano {

// A card's picture reference (field Kuva): empty or "-" for none, "kuvat\" + name inside
// the program folder, or a full path.
class PicturePath final {
public:
    static bool isNone(const QString& reference);
    // The file a reference names: the program folder is put before a reference that, in
    // small letters, begins with "kuvat".
    static QString resolve(const QString& reference);
    // The same with "kuvat" compared exactly as written (the indicator's and "Poista kuva"'s rule).
    static QString resolveExact(const QString& reference);
};

} // namespace mirvano
