#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

class QTextDocument;

namespace mirvano::test {

// The formats the codec keeps, of one character, resolved against the document's font.
struct CharFormat {
    QString family;
    qreal pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour;
    QColor background;
    bool operator==(const CharFormat&) const = default;
};

QList<CharFormat> formatsOf(const QTextDocument& document);
QString describe(const CharFormat& format);

// RTF around a body, with a font table naming Arial (f0) and Courier New (f1) and a colour
// table with red (cf1) and blue (cf2).
QByteArray rtfWithBody(const QByteArray& body);

} // namespace mirvano::test
