#pragma once

#include <QString>
#include <QStringList>

namespace mirvano {

// The table and columns a template import reads: the name, then the title, text and source
// templates.
struct JetTemplateColumns {
    QString table = QStringLiteral("Mallit");
    QStringList names = {QStringLiteral("MallinNimi"), QStringLiteral("OtsikkoMalli"),
                         QStringLiteral("TietoMalli"), QStringLiteral("TietolähdeMalli")};
};

// "Tuo mallit...": adds the templates of a template store of the older Windows program (a Jet
// database, table Mallit) to the program's own store, each whose name is not taken there yet
// (names compared without regard to case, as the look-up does). The Jet file is only read.
class JetTemplateImport final {
public:
    struct Result {
        bool imported = false;
        int added = 0;
        // Templates whose name was taken or blank.
        int skipped = 0;
        // Why nothing was imported, in Finnish.
        QString error;
    };

    // Adds to the store at storePath in one transaction: all the new templates or none.
    static Result run(const QString& jetPath, const QString& storePath,
                      const JetTemplateColumns& columns = {});
    // The closing message of an import.
    static QString summary(const Result& result);
};

} // namespace mirvano
