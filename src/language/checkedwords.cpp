#include "language/checkedwords.h"

#include <QStringList>

namespace mirvano {

namespace {
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Characters that join two parts of one word.
bool joins(QChar c)
{
    return c == u'-' || c == u':' || c == u'\'' || c == QChar(0x2019);
}

bool isAddress(QStringView run)
{
    return run.contains(u'@') || run.contains(u"://") || run.startsWith(u"www.", Qt::CaseInsensitive);
}

// A key chord ("Ctrl+S") or a file's name or extension ("kortit.crf", "(.crf)"): a plus or a full
// stop with a letter straight after it, which no sentence has.
bool isChordOrFileName(QStringView run)
{
    for (qsizetype i = 0; i + 1 < run.size(); ++i) {
        if ((run[i] == u'+' || run[i] == u'.') && run[i + 1].isLetter())
            return true;
    }
    return false;
}

// A key's name as the keys show it ("paina Enter"); Voikko knows none of them.
bool isKeyName(QStringView word)
{
    static const QStringList names{
        QStringLiteral("Alt"),    QStringLiteral("AltGr"),    QStringLiteral("Backspace"),
        QStringLiteral("Ctrl"),   QStringLiteral("Delete"),   QStringLiteral("End"),
        QStringLiteral("Enter"),  QStringLiteral("Esc"),      QStringLiteral("Home"),
        QStringLiteral("Insert"), QStringLiteral("PageDown"), QStringLiteral("PageUp"),
        QStringLiteral("Shift"),  QStringLiteral("Tab")};
    return names.contains(word);
}

bool isJudged(QStringView word)
{
    if (isKeyName(word))
        return false;
    bool lowerCase = false;
    for (const QChar c : word) {
        if (c.isDigit() || c.isNumber())
            return false;
        lowerCase = lowerCase || c.isLower();
    }
    // A word in capitals only is an abbreviation or shouted; neither is judged.
    return lowerCase;
}

// The words of a run of text without spaces.
void addWords(QStringView text, qsizetype from, qsizetype to, QList<CheckedWords::Word>& words)
{
    qsizetype i = from;
    while (i < to) {
        if (!isWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < to &&
               (isWordCharacter(text[i]) || (joins(text[i]) && i + 1 < to && isWordCharacter(text[i + 1]))))
            ++i;
        if (isJudged(text.sliced(start, i - start)))
            words.append({start, i - start});
    }
}
} // namespace

QList<CheckedWords::Word> CheckedWords::in(QStringView text)
{
    QList<Word> words;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        while (i < size && text[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < size && !text[i].isSpace())
            ++i;
        const QStringView run = text.sliced(start, i - start);
        if (!run.isEmpty() && !isAddress(run) && !isChordOrFileName(run))
            addWords(text, start, i, words);
    }
    return words;
}

} // namespace mirvano
