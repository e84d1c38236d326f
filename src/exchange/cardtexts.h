#pragma once

#include "exchange/exportedcard.h"

#include <QByteArrayView>
#include <QFont>
#include <QString>

class QTextDocument;

namespace mirvano {

// How the writers read a card's fields.
class CardTexts final {
public:
    // The field's text as its box shows it, without formatting.
    static QString plain(QByteArrayView rtf);
    // The same on one line: the lines joined by spaces (a heading, a title in a list).
    static QString oneLine(QByteArrayView rtf);
    static QString joinedLines(QString plain);
    // The field's rich text, in the box's own font where it names none.
    static void readRich(QByteArrayView rtf, QTextDocument& document);
    // The picture file the card shows; empty when it has none or the file is missing.
    static QString pictureFile(const ExportedCard& card);
    // The font of a card's box, in which a text that names none is shown.
    static QFont defaultFont();
    // The label of the source line.
    static QString sourceLabel();
};

} // namespace mirvano
