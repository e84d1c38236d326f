#include "search/searchtext.h"

namespace mirvano {

void SearchText::lowerInPlace(QString& text)
{
    QChar* chars = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                chars[i] = QChar(char16_t(c + (u'a' - u'A')));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && chars[i + 1].isLowSurrogate()) {
            const char32_t lower = QChar::toLower(QChar::surrogateToUcs4(c, chars[i + 1].unicode()));
            if (QChar::requiresSurrogates(lower)) {
                chars[i] = QChar(QChar::highSurrogate(lower));
                chars[i + 1] = QChar(QChar::lowSurrogate(lower));
            }
            ++i;
            continue;
        }
        const char32_t lower = QChar::toLower(char32_t(c));
        if (!QChar::requiresSurrogates(lower))
            chars[i] = QChar(char16_t(lower));
    }
}

QString SearchText::searchWord(const QString& typed)
{
    QString word = typed.trimmed();
    lowerInPlace(word);
    return word;
}

bool SearchText::isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

QString SearchText::oneLine(QString text)
{
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace mirvano
