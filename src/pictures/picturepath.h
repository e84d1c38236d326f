#pragma once

#include <QString>

namespace mirvano {

// A card's picture reference (field Kuva): empty or "-" for none, "kuvat\" + name inside
// the program folder, or a full path.
class PicturePath final {
public:
    static bool isNone(const QString& reference);
    // The file a reference names: the program folder is put before a reference that, in
    // small letters, begins with "kuvat"; a first folder "kuvat" in any capitals is the
    // program's picture folder. Empty (no file) when such a reference climbs out of the
    // folder it names ("kuvat\..\..\x.bmp").
    static QString resolve(const QString& reference);
    // The same with "kuvat" compared exactly as written (the indicator's and "Poista kuva"'s
    // rule): "Kuvat\talo.bmp" is a path of its own, relative to the current folder.
    static QString resolveExact(const QString& reference);
    // The stored reference of a file in the picture folder: "kuvat\" + name.
    static QString inPictureFolder(const QString& name);
    // Whether a resolved path names an existing file (an empty path names none).
    static bool namesFile(const QString& path);
};

} // namespace mirvano
