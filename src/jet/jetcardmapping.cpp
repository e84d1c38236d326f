#include "jet/jetcardmapping.h"

namespace mirvano {

QString JetCardMapping::cardFileColumn(int field)
{
    // The defaults are the older program's names, which the card file keeps.
    return JetCardMapping().columns[size_t(field)];
}

} // namespace mirvano
