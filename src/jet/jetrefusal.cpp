/*
 * Words a refusal in Finnish for the user: message() picks the text by kind and falls back on
 * damagedMessage(), while the two static functions need only the file's path.
 */
#include "jet/jetrefusal.h"

#include "platform/systempath.h"

namespace mirvano {

namespace {
QString listed(const QStringList& names)
{
    return names.isEmpty() ? QStringLiteral("(ei yhtään)") : names.join(QStringLiteral(", "));
}
} // namespace

QString JetRefusal::damagedMessage(const QString& path)
{
    return QStringLiteral("Tiedostoa ei voi lukea Jet-tietokantana:\n%1\n\nSe on vahingoittunut, "
                          "katkennut tai salattu.")
        .arg(SystemPath::displayed(path));
}

QString JetRefusal::tooLongMessage(const QString& path)
{
    // maxValueBytes is 67,108,864, so the division puts 64 in place of %1. The path goes in last,
    // so a percent sign and digit in a file name are left as they are.
    return QStringLiteral("Tiedostossa on liian pitkä teksti (yli %1 Mt):\n%2")
        .arg(maxValueBytes / (qsizetype{1024} * 1024))
        .arg(SystemPath::displayed(path));
}

QString JetRefusal::message(const QString& jetPath) const
{
    switch (kind) {
    case Kind::Damaged:
        break;
    case Kind::ValueTooLong:
        return tooLongMessage(jetPath);
    case Kind::NoTable:
        // One arg() call takes both texts, so a table whose name contains %2 does not have the
        // list put into it.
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
    return damagedMessage(jetPath);
}

} // namespace mirvano
