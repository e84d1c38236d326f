#pragma once

#include "import/richcardtext.h"

#include <QXmlStreamReader>

#include <functional>

namespace mirvano {

// The text of a CherryTree node: its <rich_text> runs with bold, italic, underline, colour and
// size kept (strikeout, background, fixed width, links and alignment as plain text).
class CherryTreeRichText final {
public:
    using LeftOut = std::function<void(const QString&)>;
    // Reads the <rich_text> element just begun into text, up to its end.
    static void readRun(QXmlStreamReader& xml, RichCardText& text, const LeftOut& leftOut);
    // The formatting of a run's attributes.
    static RunFormat formatOf(const QXmlStreamAttributes& attributes, const LeftOut& leftOut);
    // A colour as CherryTree writes it: "#rrggbb" or "#rrrrggggbbbb".
    static QColor colourOf(QStringView text);
    // The text of a node stored as XML (a .ctb node's txt of a rich-text node): every run of its
    // <node>; false when the XML is broken.
    static bool readNodeXml(QByteArrayView xml, RichCardText& text, const LeftOut& leftOut);
};

} // namespace mirvano
