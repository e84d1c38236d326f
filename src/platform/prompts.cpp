/*
 * Holds the fixed texts that dialogs share: the card file filter and default title.
 */
#include "platform/prompts.h"

namespace mirvano {

Prompts::~Prompts() = default;

QString FileDialogRequest::cardFileFilter()
{
    return QStringLiteral("Veltra kortisto (*.crf)|*.crf|");
}

QString Prompts::programTitle()
{
    return QStringLiteral("Mirvano v5.0");
}

} // namespace mirvano
