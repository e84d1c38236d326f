/*
 * Binds five text fields to one navigator and reads them back as a row, so a test can compare what
 * is shown with what is stored.
 */
#include "boundcards.h"

namespace mirvano::test {

void CardFieldBindings::bindTo(RecordNavigator& navigator)
{
    navigator.bindField(CardSession::titleField, &title);
    navigator.bindField(CardSession::textField, &text);
    navigator.bindField(CardSession::sourceField, &source);
    navigator.bindField(CardSession::pictureField, &picture);
    navigator.bindField(CardSession::divisionField, &division);
}

QStringList CardFieldBindings::shown() const
{
    // Tests compare this list whole with a stored row, so its order must stay that of the columns.
    return {title.value(), text.value(), source.value(), picture.value(), division.value()};
}

bool CardFieldBindings::anyModified() const
{
    return title.isModified() || text.isModified() || source.isModified() || picture.isModified() ||
           division.isModified();
}

bool BoundCards::open(const QString& path, const QString& recordSource)
{
    navigator.bind(path, recordSource);
    return navigator.reload();
}

} // namespace mirvano::test
