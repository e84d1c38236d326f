#pragma once

#include <QStringView>

#include <array>

namespace mirvano {

// The words of a plain text as the word forms are looked up: runs of letters, and runs joined by
// single hyphens ("linja-autossa"), each joined word followed by its parts, since Voikko may know
// the whole or only its parts.
class TextWords final {
public:
    // Calls visit(at, length) for each word in order; visit returns false to stop. Returns false
    // when stopped.
    template <typename Visit> static bool forEach(QStringView text, Visit&& visit)
    {
        const qsizetype size = text.size();
        qsizetype at = 0;
        while (at < size) {
            if (!isWordChar(text[at])) {
                ++at;
                continue;
            }
            const qsizetype start = at;
            bool joined = false;
            for (;;) {
                while (at < size && isWordChar(text[at]))
                    ++at;
                if (at + 1 < size && text[at] == u'-' && isWordChar(text[at + 1])) {
                    joined = true;
                    ++at;
                    continue;
                }
                break;
            }
            if (!visit(start, at - start))
                return false;
            if (joined && !visitParts(text, start, at, visit))
                return false;
        }
        return true;
    }

    static bool isWordChar(QChar c)
    {
        const char16_t u = c.unicode();
        // Latin-1, where Finnish letters lie, from a table rather than Unicode's.
        if (u < 0x100)
            return latin1Letters()[u];
        return c.isLetter() || c.isMark();
    }

private:
    // The letters of Latin-1: a to z either case, ª, µ, º and À to ÿ but × and ÷; it has no marks.
    static const std::array<bool, 0x100>& latin1Letters()
    {
        static constexpr std::array<bool, 0x100> letters = [] {
            std::array<bool, 0x100> table{};
            for (char16_t u = 0; u < 0x100; ++u)
                table[u] = ((u | 0x20) >= u'a' && (u | 0x20) <= u'z') ||
                           (u >= 0xC0 ? u != 0xD7 && u != 0xF7 : u == 0xAA || u == 0xB5 || u == 0xBA);
            return table;
        }();
        return letters;
    }

    template <typename Visit>
    static bool visitParts(QStringView text, qsizetype start, qsizetype end, Visit& visit)
    {
        qsizetype part = start;
        for (qsizetype i = start; i <= end; ++i) {
            if (i == end || text[i] == u'-') {
                if (!visit(part, i - part))
                    return false;
                part = i + 1;
            }
        }
        return true;
    }
};

} // namespace mirvano
