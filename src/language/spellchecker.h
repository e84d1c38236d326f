#pragma once

#include "language/personalwordlist.h"
#include "language/voikko.h"

#include <QObject>
#include <QSet>

namespace mirvano {

// Judges the words the card boxes show: Voikko's verdict, less the program's own name in its case
// forms, the words of the user's own list and the words ignored for this run. One lives for the
// program's run, on the window thread.
class SpellChecker final : public QObject {
    Q_OBJECT
public:
    static constexpr int MostSuggestions = 8;

    explicit SpellChecker(const QString& wordListPath, QObject* parent = nullptr);

    bool isAvailable() const { return m_voikko.isAvailable(); }
    QString unavailableReason() const { return m_voikko.unavailableReason(); }

    // A word as CheckedWords finds it. False whenever checking is not available.
    bool isMisspelt(const QString& word);
    // The verdict when it is known without asking Voikko, as a pass with no time left takes it.
    std::optional<bool> knownMisspelt(const QString& word) const;
    QStringList suggestions(const QString& word) const;

    // "Lisää sanastoon": false, with a Finnish reason, when the list could not be written.
    bool addToWordList(const QString& word, QString* reason);
    // "Ohita kaikki": the word passes until the program ends.
    void ignoreAll(const QString& word);

Q_SIGNALS:
    // A word that was misspelt passes now; what shows it judges its words again.
    void wordsAccepted();

private:
    bool isAccepted(const QString& word) const;

    Voikko m_voikko;
    PersonalWordList m_wordList;
    QSet<QString> m_ignored;
};

} // namespace mirvano
