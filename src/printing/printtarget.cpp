/*
 * Keeps the abstract interface's virtual destructor out of line, in one translation unit.
 */
#include "printing/printtarget.h"

namespace mirvano {

PrintTarget::~PrintTarget() = default;

} // namespace mirvano
