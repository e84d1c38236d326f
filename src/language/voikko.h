#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct VoikkoHandle;

namespace mirvano {

// What Voikko tells of one reading of a word form: its base form ("kädessä": "käsi") and the base
// forms of its compound parts ("kirjastokortissa": "kirjasto", "kortti").
struct WordAnalysis {
    QString baseForm;
    QStringList wordBases;

    bool operator==(const WordAnalysis&) const = default;
};

// Finnish spelling and word forms through one handle of Voikko's C API and its dictionary
// voikko-fi. A handle serves one thread: a thread of its own opens a Voikko of its own. Without the
// dictionary the object stands not available: it accepts every word, suggests and analyses nothing,
// and says why in Finnish.
class Voikko final {
public:
    // Opens the dictionary where dictionaryFolder() says.
    Voikko();
    ~Voikko();
    Q_DISABLE_COPY_MOVE(Voikko)

    bool isAvailable() const { return m_handle != nullptr; }
    // One Finnish sentence; empty while available.
    QString unavailableReason() const { return m_unavailableReason; }

    // Whether the dictionary knows the word as written (a capital first letter is allowed); true
    // when not available. Each word's verdict is kept, so a word is looked up once.
    bool spells(const QString& word);
    // The verdict kept for word, if it was looked up before.
    std::optional<bool> knownVerdict(const QString& word) const;
    // At most most spellings Voikko proposes for word, the best first.
    QStringList suggestions(const QString& word, int most) const;
    // Every reading of the word form; none for a word Voikko does not know.
    QList<WordAnalysis> analyse(const QString& word) const;

    // The base forms in Voikko's WORDBASES value: "+kirjasto(kirjasto)+kortti(kortti)" gives
    // "kirjasto" and "kortti"; a part without a base in parentheses stands for itself.
    static QStringList basesOf(QStringView wordBases);

    // Where the dictionary is looked for: empty for Voikko's own places (the installed voikko-fi),
    // else that folder alone (tests, a copy of the dictionary beside the program).
    static QString dictionaryFolder();
    static void setDictionaryFolder(const QString& folder);

private:
    VoikkoHandle* m_handle = nullptr;
    QString m_unavailableReason;
    QHash<QString, bool> m_verdicts;
};

} // namespace mirvano
