/*
 * Steps the number of copies by one, ignoring a step below 1 or past the largest int.
 */
#include "printing/copycount.h"

#include <limits>

namespace mirvano {

void CopyCount::decrease()
{
    if (m_value > 1)
        --m_value;
}

void CopyCount::increase()
{
    if (m_value < std::numeric_limits<int>::max())
        ++m_value;
}

} // namespace mirvano
