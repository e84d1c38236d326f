#include "search/formhits.h"

#include "searchindex/textwords.h"
#include "searchindex/wordforms.h"

#include <algorithm>

namespace mirvano {

FormHits::FormHits(const WordForms& forms, QStringList bases) : m_forms(forms), m_bases(std::move(bases))
{
    for (const QString& base : m_bases)
        m_keys.push_back(WordForms::keyOf(base));
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
}

bool FormHits::isForm(QStringView word) const
{
    const WordForms::Bases& found = m_forms.of(word);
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
    TextHit hit;
    TextWords::forEach(text, [&](qsizetype at, qsizetype length) {
        if (!isForm(text.sliced(at, length)))
            return true;
        hit = {at, length};
        return false;
    });
    return hit;
}

} // namespace mirvano
