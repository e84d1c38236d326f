/*
 * Loads a note file within the size limit and has GnoteNote parse it, passing on the formatting
 * left out.
 */
#include "import/gnoteimport.h"

#include "import/gnotenote.h"
#include "import/textfile.h"

namespace mirvano {

std::optional<ImportedCard> GnoteImport::cardOf(const QString&, const QString& path, QString* reason)
{
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, TextFile::maxBytes, reason);
    if (!bytes)
        return std::nullopt;
    GnoteNote::Read read = GnoteNote::read(*bytes, [this](const QString& what) { leaveOut(what); });
    // Empty for a template, which is then passed over unnamed.
    if (reason)
        *reason = read.error;
    return std::move(read.card);
}

} // namespace mirvano
