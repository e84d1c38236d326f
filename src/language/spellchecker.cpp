#include "language/spellchecker.h"

#include "language/programname.h"

namespace mirvano {

namespace {
// A word may begin a sentence: its entry may be written with a small first letter.
QString withSmallFirstLetter(const QString& word)
{
    QString small = word;
    if (!small.isEmpty())
        small[0] = small[0].toLower();
    return small;
}
} // namespace

SpellChecker::SpellChecker(const QString& wordListPath, QObject* parent)
    : QObject(parent), m_wordList(wordListPath)
{}

bool SpellChecker::isAccepted(const QString& word) const
{
    const QString small = withSmallFirstLetter(word);
    return m_ignored.contains(word) || m_ignored.contains(small) || m_wordList.contains(word) ||
           m_wordList.contains(small);
}

bool SpellChecker::isMisspelt(const QString& word)
{
    if (ProgramName::isFormOf(word))
        return false;
    return !m_voikko.spells(word) && !isAccepted(word);
}

std::optional<bool> SpellChecker::knownMisspelt(const QString& word) const
{
    if (ProgramName::isFormOf(word))
        return false;
    const std::optional<bool> known = m_voikko.knownVerdict(word);
    if (!known)
        return std::nullopt;
    return !*known && !isAccepted(word);
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    return m_voikko.suggestions(word, MostSuggestions);
}

bool SpellChecker::addToWordList(const QString& word, QString* reason)
{
    if (!m_wordList.add(word, reason))
        return false;
    Q_EMIT wordsAccepted();
    return true;
}

void SpellChecker::ignoreAll(const QString& word)
{
    m_ignored.insert(word);
    Q_EMIT wordsAccepted();
}

} // namespace mirvano
