/*
 * Walks the listed files in order and yields a card for each file the subclass can turn into one,
 * reporting a cut listing at construction.
 */
#include "import/folderimport.h"

namespace mirvano {

FolderImport::FolderImport(SourceFolder::Listing listing) : m_listing(std::move(listing))
{
    if (m_listing.cut)
        leaveOut(QStringLiteral("kansion tiedostot yli %1 kansion syvyydeltä tai %2 tiedoston jälkeen")
                     .arg(SourceFolder::maxDepth)
                     .arg(SourceFolder::maxFiles));
}

bool FolderImport::next(ImportedCard& card)
{
    while (m_next < m_listing.files.size()) {
        // The index moves on before the file is read, so a failing file is not tried again.
        const QString& name = m_listing.files[m_next++];
        QString reason;
        std::optional<ImportedCard> read = cardOf(name, m_listing.root + QLatin1Char('/') + name, &reason);
        if (read) {
            card = std::move(*read);
            return true;
        }
        if (!reason.isEmpty())
            skip(name, reason);
    }
    return false;
}

} // namespace mirvano
