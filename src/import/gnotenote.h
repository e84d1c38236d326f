#pragma once

#include "import/importedcard.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace mirvano {

// One Gnote or Tomboy note (a .note XML file): its title, its text with bold, italic and sizes
// (strikeout, highlight, fixed width and links as plain text, list items as lines), and its
// notebook as the source.
class GnoteNote final {
public:
    struct Read {
        std::optional<ImportedCard> card;
        // Why the note could not be read; empty for a card or a note left out on purpose.
        QString error;
    };
    // A template note of Gnote's own (tag system:template) gives no card and no error.
    static Read read(const QByteArray& xml, const std::function<void(const QString&)>& leftOut);
};

} // namespace mirvano
