#include "boundcards.h"

namespace mirvano::test {

BoundCards::BoundCards()
{
    navigator.bindField(QStringLiteral("Sana"), &Sana);
    navigator.bindField(QStringLiteral("Tietoa"), &Tietoa);
    navigator.bindField(QStringLiteral("Tietolähde"), &Tietolahde);
    navigator.bindField(QStringLiteral("Kuva"), &Kuva);
    navigator.bindField(QStringLiteral("Temp1"), &Temp1);
}

bool BoundCards::open(const QString& path, const QString& recordSource)
{
    navigator.bind(path, recordSource);
    return navigator.reload();
}

QStringList BoundCards::shown() const
{
    return {Sana.value(), Tietoa.value(), Tietolahde.value(), Kuva.value(), Temp1.value()};
}

bool BoundCards::anyModified() const
{
    return Sana.isModified() || Tietoa.isModified() || Tietolahde.isModified() || Kuva.isModified() ||
           Temp1.isModified();
}

} // namespace mirvano::test
