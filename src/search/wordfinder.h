#pragma once

#include <QString>
#include <QStringView>

namespace mirvano {

// Finds a lower-cased word (SearchText::searchWord) in text after text as it stands in the text
// lower-cased (SearchText::lowerInPlace), without lowering the text first: eight characters at a
// time are tested for the word's first and last character in either case, and only where both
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

    QString m_word;
};

} // namespace mirvano
