#include "language/changedparagraphs.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace mirvano {

namespace {
// Unchanged text between two changed paragraphs up to which one span holds both: laying out this
// much again costs less than another walk of a large card.
constexpr int mostCharactersBetween = 4'000;
} // namespace

void ChangedParagraphs::add(const QTextBlock& block)
{
    const int from = block.position();
    const int to = from + block.length();
    if (m_from >= 0 && (from - m_to > mostCharactersBetween || m_from - to > mostCharactersBetween))
        handOver();
    m_from = m_from < 0 ? from : std::min(m_from, from);
    m_to = std::max(m_to, to);
}

void ChangedParagraphs::handOver()
{
    if (m_from < 0)
        return;
    m_document.markContentsDirty(m_from, m_to - m_from);
    m_from = -1;
    m_to = -1;
}

} // namespace mirvano
