#pragma once

#include <QString>

namespace mirvano {

// The folder that holds kort.dat, mallit.mdb and the picture folder kuvat.
class ProgramFolder final {
public:
    // MIRVANO_HOME when set; else the executable's folder when it holds kort.dat;
    // else $XDG_DATA_HOME/Mirvano, created and filled from the installed copies.
    static QString path();
    // Overrides the folder (tests, portable copies); an empty text restores the rule above.
    static void setPath(const QString& folder);

    static QString file(const QString& name);
    static QString emptyCardFile() { return file(QStringLiteral("kort.dat")); }
    static QString templateStore() { return file(QStringLiteral("mallit.mdb")); }
    static QString pictureFolder() { return file(QStringLiteral("kuvat")); }

private:
    static QString resolve();
};

} // namespace mirvano
