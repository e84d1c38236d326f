#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace mirvano {

// The index's keys: three UTF-16 code units of a text lower-cased as the search word is
// (LowerCase::inPlace), one key at each place. Lower-casing keeps the length, so a word found
// in a text at some place brings every key of the word to the text.
class TrigramKeys final {
public:
    // In the header, so that the build's loop over every character inlines it.
    static constexpr quint64 key(char16_t a, char16_t b, char16_t c)
    {
        return (quint64(a) << 32) | (quint64(b) << 16) | quint64(c);
    }
    // The distinct keys of a lower-cased word, at most `most` of them: the first, the last and some
    // evenly between. Every key of a hit is in the index, so any of them make a filter that keeps
    // every hit; more only narrow it, at the cost of a list each.
    static QList<quint64> ofWord(QStringView word, qsizetype most);
};

} // namespace mirvano
