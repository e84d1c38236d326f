/*
 * Holds the program title used for untitled boxes, and the interface's destructor.
 */
#include "platform/prompts.h"

namespace mirvano {

Prompts::~Prompts() = default;

QString Prompts::programTitle()
{
    return QStringLiteral("Mirvano v5.0");
}

} // namespace mirvano
