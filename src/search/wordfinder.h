#pragma once

#include <QString>
#include <QStringView>

namespace mirvano {

// Finds a lower-cased word (SearchText::searchWord) in text after text as it stands in the text
// lower-cased (LowerCase::inPlace), without lowering the text first: eight or sixteen places
// at a time are tested for the word's first and last character in either case, and only where both
// match are the characters between lowered and compared. Several threads may use one finder at
// once: the walks share it among their workers.
class WordFinder final {
public:
    explicit WordFinder(QString word);

    // The first position at or after from (not below 0) where the word begins; -1 when there is
    // none. An empty word is found at from (within the text).
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;

    // The first place of the word at or after from, and whether it occurs again after that place.
    struct Match {
        qsizetype at = -1;
        bool again = false;
    };
    Match matchIn(QStringView text, qsizetype from) const;

private:
    bool occursAt(QStringView text, qsizetype start) const;
    // Where a scan of blocks of places found the word (-1: not there), and the first place it
    // left untested.
    struct Scan {
        qsizetype found = -1;
        qsizetype at = 0;
    };
    template <int Places> Scan scanBlocks(QStringView text, qsizetype at, qsizetype lastStart) const;
    // scanBlocks() sixteen places at a time, on processors with AVX2.
    Scan scanWideBlocks(QStringView text, qsizetype at, qsizetype lastStart) const;

    QString m_word;
};

} // namespace mirvano
