#include "searchindex/lowercase.h"

namespace mirvano {

namespace {

void lowerBeyondLatin1(char16_t* chars, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (c < 0x100)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1])) {
            const char32_t lower = QChar::toLower(QChar::surrogateToUcs4(c, chars[i + 1]));
            if (QChar::requiresSurrogates(lower)) {
                chars[i] = QChar::highSurrogate(lower);
                chars[i + 1] = QChar::lowSurrogate(lower);
            }
            ++i;
            continue;
        }
        const char32_t lower = QChar::toLower(char32_t(c));
        if (!QChar::requiresSurrogates(lower))
            chars[i] = char16_t(lower);
    }
}

} // namespace

void LowerCase::inPlace(QString& text, qsizetype from)
{
    // The walks lower-case every text they read: one branch-free pass over Finnish text (which
    // the compiler vectorises), and a second only when a character lies beyond Latin-1.
    auto* chars = reinterpret_cast<char16_t*>(text.data()) + from;
    const qsizetype size = text.size() - from;
    char16_t beyond = 0;
    for (qsizetype i = 0; i < size; ++i) {
        beyond |= chars[i] & 0xFF00;
        chars[i] = LowerCase::latin1(chars[i]);
    }
    if (beyond)
        lowerBeyondLatin1(chars, size);
}

char16_t LowerCase::at(QStringView text, qsizetype at)
{
    const char16_t c = text.at(at).unicode();
    if (c < 0x100)
        return LowerCase::latin1(c);
    // A surrogate pair lowers as one letter; a letter whose lower case would take more room (a
    // pair for one character, or one for a pair) stays as it is.
    if (QChar::isHighSurrogate(c)) {
        if (at + 1 == text.size() || !text.at(at + 1).isLowSurrogate())
            return c;
        const char32_t lower = QChar::toLower(QChar::surrogateToUcs4(c, text.at(at + 1).unicode()));
        return QChar::requiresSurrogates(lower) ? QChar::highSurrogate(lower) : c;
    }
    if (QChar::isLowSurrogate(c)) {
        if (at == 0 || !text.at(at - 1).isHighSurrogate())
            return c;
        const char32_t lower = QChar::toLower(QChar::surrogateToUcs4(text.at(at - 1).unicode(), c));
        return QChar::requiresSurrogates(lower) ? QChar::lowSurrogate(lower) : c;
    }
    const char32_t lower = QChar::toLower(char32_t(c));
    return QChar::requiresSurrogates(lower) ? c : char16_t(lower);
}

} // namespace mirvano
