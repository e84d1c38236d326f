#pragma once

#include "import/folderimport.h"

namespace mirvano {

// A card of each Gnote or Tomboy note of a folder (or of one note).
class GnoteImport final : public FolderImport {
public:
    using FolderImport::FolderImport;
    static QStringList suffixes() { return {QStringLiteral(".note")}; }

private:
    std::optional<ImportedCard> cardOf(const QString& name, const QString& path, QString* reason) override;
};

} // namespace mirvano
