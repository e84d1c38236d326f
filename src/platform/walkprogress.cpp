/*
 * Defines the interface's virtual destructor out of line, so its vtable has one home.
 */
#include "platform/walkprogress.h"

namespace mirvano {

WalkProgress::~WalkProgress() = default;

} // namespace mirvano
