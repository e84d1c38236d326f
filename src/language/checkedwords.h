#pragma once

#include <QList>
#include <QStringView>

namespace mirvano {

// The words of a text that spell checking judges. A word is a run of letters (with their marks)
// that may hold a hyphen, a colon or an apostrophe between letters ("linja-auto", "EU:n",
// "vaa'an"). Left out: words with digits, words in capitals only, and every word of an address
// (a run without spaces holding "@", "://" or beginning with "www."), of a key chord ("Ctrl+S") or
// of a file's name ("kortit.crf"), and keys' names as the keys show them ("Enter", "Ctrl").
class CheckedWords final {
public:
    struct Word {
        qsizetype start = 0;
        qsizetype length = 0;

        bool operator==(const Word&) const = default;
    };

    static QList<Word> in(QStringView text);
};

} // namespace mirvano
