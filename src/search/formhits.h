#pragma once

#include "search/hitfinder.h"

#include <QStringList>

#include <vector>

namespace mirvano {

class WordForms;

// The first word of a text that is a form of one of the base forms, or whose compound parts have
// one of them as a base ("kortti": "kortissa", "kirjastokortissa").
class FormHits final : public HitFinder {
public:
    // bases: lower-cased (WordForms::baseFormsOf).
    FormHits(const WordForms& forms, QStringList bases);
    TextHit firstIn(QStringView text) const override;

    const QStringList& bases() const { return m_bases; }
    // The index keys of the bases, rising, without repeats.
    const std::vector<quint64>& keys() const { return m_keys; }

private:
    bool isForm(QStringView word) const;

    const WordForms& m_forms;
    QStringList m_bases;
    std::vector<quint64> m_keys;
};

} // namespace mirvano
