#pragma once

#include <QString>

namespace mirvano {

// The folder that holds kort.dat, mallit.mdb and the picture folder kuvat.
class ProgramFolder final {
public:
    // MIRVANO_HOME when set, else $XDG_DATA_HOME/Mirvano; never the executable's folder. Either is
    // created when missing (mode 700) and gets a copy of each shipped file it lacks;
    // $XDG_DATA_HOME/Mirvano, which is the program's alone, is also narrowed to 700 when an older
    // version left it open.
    static QString path();
    // Overrides the folder (tests, portable copies); an empty text restores the rule above.
    static void setPath(const QString& folder);

    // Where the shipped kort.dat and mallit.mdb lie: the executable's folder when it holds
    // kort.dat (build tree, portable copy), else the installed data folder.
    static QString shippedFolder();
    // Overrides the shipped folder (tests); an empty text restores the rule above.
    static void setShippedFolder(const QString& folder);

    static QString file(const QString& name);
    static QString emptyCardFile() { return file(QStringLiteral("kort.dat")); }
    static QString templateStore() { return file(QStringLiteral("mallit.mdb")); }
    static QString pictureFolder() { return file(QStringLiteral("kuvat")); }

private:
    static QString resolve();
    // Creates the folder when missing and copies each shipped file it lacks into it.
    static QString provided(const QString& folder);
};

} // namespace mirvano
