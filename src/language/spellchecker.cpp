#include "language/spellchecker.h"

#include "language/programname.h"

#include <algorithm>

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

// A Finnish writer joins a command's or a thing's name to a word with a hyphen ("Tallenna-napilla",
// "Etsi-ruutuun"), which Voikko takes as one unknown word: such a word is right when each of its
// parts is. The parts of a word with a hyphen; none for a word without.
QStringList hyphenParts(const QString& word)
{
    if (!word.contains(u'-'))
        return {};
    return word.split(u'-', Qt::SkipEmptyParts);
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
    if (m_voikko.spells(word) || isAccepted(word))
        return false;
    const QStringList parts = hyphenParts(word);
    return parts.isEmpty() ||
           std::any_of(parts.begin(), parts.end(), [this](const QString& part) { return isMisspelt(part); });
}

std::optional<bool> SpellChecker::knownMisspelt(const QString& word) const
{
    if (ProgramName::isFormOf(word))
        return false;
    const std::optional<bool> known = m_voikko.knownVerdict(word);
    if (!known)
        return std::nullopt;
    if (*known || isAccepted(word))
        return false;
    const QStringList parts = hyphenParts(word);
    if (parts.isEmpty())
        return true;
    // One misspelt part settles it; an unknown one leaves it open.
    bool allKnown = true;
    for (const QString& part : parts) {
        const std::optional<bool> partMisspelt = knownMisspelt(part);
        if (partMisspelt && *partMisspelt)
            return true;
        allKnown = allKnown && partMisspelt.has_value();
    }
    return allKnown ? std::optional<bool>(false) : std::nullopt;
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
