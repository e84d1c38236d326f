/*
 * Keeps the first failure reason only, as later ones tend to follow from it.
 */
#include "exchange/cardwriter.h"

namespace mirvano {

CardWriter::~CardWriter() = default;

void CardWriter::listTitle(int, const QString&) {}

bool CardWriter::fail(const QString& reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
    return false;
}

} // namespace mirvano
