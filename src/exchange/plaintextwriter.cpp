/*
 * Composes each card as one string and writes it to the device in a single call, so nothing is
 * held between cards and finish() has nothing left to do.
 */
#include "exchange/plaintextwriter.h"

#include "exchange/cardtexts.h"
#include "pictures/picturepath.h"

#include <QIODevice>

namespace mirvano {

namespace {
// Ends the text with a newline unless it has one already; an empty text adds no line.
void addLines(QString& to, const QString& text)
{
    if (text.isEmpty())
        return;
    to += text;
    if (!text.endsWith(QLatin1Char('\n')))
        to += QLatin1Char('\n');
}
} // namespace

QString PlainTextWriter::separator()
{
    return QString(40, QLatin1Char('-'));
}

bool PlainTextWriter::writeCard(const ExportedCard& card)
{
    QString text;
    // Put before every card but number 1, so no separator trails the last card.
    if (card.number > 1)
        text += QLatin1Char('\n') + separator() + QLatin1Char('\n');
    text += CardTexts::oneLine(card.title) + QLatin1Char('\n');
    addLines(text, CardTexts::plain(card.text));
    const QString source = CardTexts::plain(card.source);
    if (!source.isEmpty())
        addLines(text, CardTexts::sourceLabel() + source);
    if (!PicturePath::isNone(card.picture))
        addLines(text, QStringLiteral("Kuva: ") + card.picture);
    const QByteArray bytes = text.toUtf8();
    // Compared in bytes, since a letter such as ä takes two in UTF-8; a partial write counts as
    // failure.
    return m_out.write(bytes) == bytes.size();
}

bool PlainTextWriter::finish()
{
    return true;
}

} // namespace mirvano
