#pragma once

#include "search/hitfinder.h"

#include <QStringList>

#include <vector>

namespace mirvano {

class WordForms;

// The first word of a text that is a form of one of the base forms, or whose compound parts have
// one of them as a base ("kortti": "kortissa", "kirjastokortissa"). Each thread remembers its
// verdict on each word it met for the finder it used last.
class FormHits final : public HitFinder {
public:
    // bases: lower-cased (WordForms::baseFormsOf).
    FormHits(const WordForms& forms, QStringList bases);
    TextHit firstIn(QStringView text) const override;

    const QStringList& bases() const { return m_bases; }
    // The index keys of the bases, rising, without repeats.
    const std::vector<quint64>& keys() const { return m_keys; }

private:
    // Asks the form table.
    bool judged(QStringView word) const;

    const WordForms& m_forms;
    QStringList m_bases;
    std::vector<quint64> m_keys;
    // Tells this finder's verdicts from those of finders before it.
    const quint64 m_serial;
};

} // namespace mirvano
