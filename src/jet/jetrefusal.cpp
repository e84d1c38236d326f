#include "jet/jetrefusal.h"

#include "jet/jetreader.h"

namespace mirvano {

namespace {
QString listed(const QStringList& names)
{
    return names.isEmpty() ? QStringLiteral("(ei yhtään)") : names.join(QStringLiteral(", "));
}
} // namespace

QString JetRefusal::message(const QString& jetPath) const
{
    switch (kind) {
    case Kind::Damaged:
        break;
    case Kind::ValueTooLong:
        return JetReader::tooLongMessage(jetPath);
    case Kind::NoTable:
        return QStringLiteral("Tiedostossa ei ole taulukkoa %1.\n\nSiinä on taulukot: %2")
            .arg(table, listed(names));
    case Kind::NoColumn:
        return QStringLiteral("Taulukossa %1 ei ole saraketta %2.\n\nSiinä on sarakkeet: %3")
            .arg(table, column, listed(names));
    case Kind::NoText:
        return QStringLiteral(
                   "Taulukon %1 sarakkeessa %2 ei ole tekstiä (siinä on kuva tai muuta binääritietoa).")
            .arg(table, column);
    }
    return JetReader::damagedMessage(jetPath);
}

} // namespace mirvano
