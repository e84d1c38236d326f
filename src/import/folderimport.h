#pragma once

#include "import/importsource.h"
#include "import/sourcefolder.h"

#include <optional>

namespace mirvano {

// A card of each file of a folder's listing; a file that cannot be read is passed over and named.
class FolderImport : public ImportSource {
public:
    explicit FolderImport(SourceFolder::Listing listing);

    bool next(ImportedCard& card) override;
    qint64 position() const override { return m_next; }
    qint64 total() const override { return m_listing.files.size(); }

protected:
    // The card of the file name (relative to the root) at path; nullopt and a Finnish reason
    // (empty for a file that holds no card on purpose) when it gives none.
    virtual std::optional<ImportedCard> cardOf(const QString& name, const QString& path, QString* reason) = 0;

private:
    SourceFolder::Listing m_listing;
    qsizetype m_next = 0;
};

} // namespace mirvano
