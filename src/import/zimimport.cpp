/*
 * Reads one page's file as text and has ZimPage::read make the card, passing what is dropped on to
 * leaveOut.
 */
#include "import/zimimport.h"

#include "import/textfile.h"
#include "import/zimpage.h"

namespace mirvano {

std::optional<ImportedCard> ZimImport::cardOf(const QString& name, const QString& path, QString* reason)
{
    const std::optional<QString> text = TextFile::read(path, reason);
    if (!text)
        return std::nullopt;
    return ZimPage::read(*text, name, [this](const QString& what) { leaveOut(what); });
}

} // namespace mirvano
