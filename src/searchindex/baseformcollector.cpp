#include "searchindex/baseformcollector.h"

#include "searchindex/textwords.h"
#include "searchindex/wordforms.h"

#include <algorithm>

namespace mirvano {

std::vector<quint64> BaseFormCollector::keysOf(const WordForms& forms, const std::array<QString, 3>& texts)
{
    std::vector<quint64> keys;
    for (const QString& text : texts) {
        const QStringView view(text);
        TextWords::forEach(view, [&](qsizetype at, qsizetype length) {
            const WordForms::Bases& bases = forms.of(view.sliced(at, length));
            keys.insert(keys.end(), bases.keys.begin(), bases.keys.end());
            return true;
        });
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

void BaseFormCollector::addCard(qint64 rowId, const std::array<QString, 3>& texts)
{
    for (const quint64 key : keysOf(m_forms, texts))
        m_lists[key].append(rowId);
}

void BaseFormCollector::forEach(const std::function<void(quint64, const PostingList::Writer&)>& visit) const
{
    for (const auto& [key, list] : m_lists)
        visit(key, list);
}

} // namespace mirvano
