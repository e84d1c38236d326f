#include "search/formhits.h"

#include "searchindex/textwords.h"
#include "searchindex/wordforms.h"
#include "searchindex/wordtable.h"

#include <algorithm>
#include <atomic>

namespace mirvano {

namespace {

std::atomic<quint64> nextFinder{1};

// Words, and code units of them, a thread keeps verdicts for at most; past them it starts afresh.
constexpr std::size_t kMostVerdicts = std::size_t{1} << 15;
constexpr std::size_t kMostVerdictUnits = std::size_t{1} << 20;

// The verdicts of the finder a thread looked through texts with last: each word is judged once a
// thread, and the shared form table, which locks, is asked only for words the thread has not met.
struct ThreadVerdicts {
    quint64 finder = 0;
    WordTable<bool> isForm;
};

ThreadVerdicts& verdictsFor(quint64 finder)
{
    thread_local ThreadVerdicts verdicts;
    if (verdicts.finder != finder) {
        verdicts.isForm.clear();
        verdicts.finder = finder;
    }
    return verdicts;
}

} // namespace

FormHits::FormHits(const WordForms& forms, QStringList bases)
    : m_forms(forms), m_bases(std::move(bases)), m_serial(nextFinder.fetch_add(1))
{
    for (const QString& base : m_bases)
        m_keys.push_back(WordForms::keyOf(base));
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
}

bool FormHits::judged(QStringView word) const
{
    const WordForms::Bases found = m_forms.of(word);
    for (std::size_t i = 0; i < found.keys.size(); ++i) {
        // The keys sift; the base forms themselves decide.
        if (std::binary_search(m_keys.begin(), m_keys.end(), found.keys[i]) &&
            m_bases.contains(found.bases.at(qsizetype(i))))
            return true;
    }
    return false;
}

TextHit FormHits::firstIn(QStringView text) const
{
    WordTable<bool>& verdicts = verdictsFor(m_serial).isForm;
    TextHit hit;
    TextWords::forEach(text, [&](qsizetype at, qsizetype length) {
        const QStringView word = text.sliced(at, length);
        bool isForm = false;
        if (const bool* known = verdicts.find(word)) {
            isForm = *known;
        } else {
            if (verdicts.size() >= kMostVerdicts ||
                verdicts.units() + std::size_t(length) > kMostVerdictUnits)
                verdicts.clear();
            isForm = judged(word);
            verdicts.add(word, isForm);
        }
        if (!isForm)
            return true;
        hit = {at, length};
        return false;
    });
    return hit;
}

} // namespace mirvano
