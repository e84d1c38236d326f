#pragma once

#include "import/folderimport.h"

namespace mirvano {

// A card of each page of a Zim notebook's folder (or of one page).
class ZimImport final : public FolderImport {
public:
    using FolderImport::FolderImport;
    static QStringList suffixes() { return {QStringLiteral(".txt")}; }

private:
    std::optional<ImportedCard> cardOf(const QString& name, const QString& path, QString* reason) override;
};

} // namespace mirvano
