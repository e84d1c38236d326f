/*
 * Sets a label's text along with a flag that tells program changes from loaded values.
 */
#include "cards/boundlabel.h"

namespace mirvano {

void BoundLabel::setCaption(const QString& text)
{
    setText(text);
    m_modified = true;
}

void BoundLabel::showValue(const QString& value)
{
    setText(value);
    m_modified = false;
}

} // namespace mirvano
