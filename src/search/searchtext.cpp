/*
 * Normalises strings for searching and display by trimming, lower-casing and flattening line
 * breaks, with nothing kept between calls.
 */
#include "search/searchtext.h"

#include "searchindex/lowercase.h"

namespace mirvano {

QString SearchText::searchWord(const QString& typed)
{
    QString word = typed.trimmed();
    LowerCase::inPlace(word);
    return word;
}

bool SearchText::isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

QString SearchText::oneLine(QString text)
{
    // One character replaces one, so every position in the text stays the same.
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace mirvano
