#pragma once

#include "import/folderimport.h"

#include <functional>

namespace mirvano {

// A card of each text or Markdown file of a folder: its first line (a Markdown heading without
// its marks) is the title, the rest the text, the file's name the source. Markdown's headings,
// bold and italic are kept.
class TextFolderImport final : public FolderImport {
public:
    using FolderImport::FolderImport;

    static QStringList suffixes();

    // The card of one file's text; markdown says whether its markup is read.
    static ImportedCard cardOfText(const QString& text, const QString& name, bool markdown,
                                   const std::function<void(const QString&)>& leftOut);

private:
    std::optional<ImportedCard> cardOf(const QString& name, const QString& path, QString* reason) override;
};

} // namespace mirvano
