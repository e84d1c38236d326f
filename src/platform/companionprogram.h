#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace mirvano {

// The programs installed with this one in its own libexec folder (the Jet reader, the window
// program), found from the running executable: in that folder as installed, or beside the
// executable as in the build tree and in that folder itself.
class CompanionProgram final {
public:
    // The program's path, empty when it is in neither place or cannot be run.
    static QByteArray find(QByteArrayView name);
    // Whether path names a regular file this user may run.
    static bool isExecutableFile(const QByteArray& path);
    // The installed folder as seen from the folder of the executable in bin.
    static QString installedFolder();
    // Says in Finnish that the program is missing: what names it as an object (partitive), as in
    // "Jet-tiedostojen lukijaa".
    static QString missingMessage(const QString& what, QByteArrayView name);
};

} // namespace mirvano
