/*
 * Turns a failure into a sentence for the user. ofErrno() sorts a system error number into a
 * cause, sentence() holds the wording of each cause, and text() joins that wording with the
 * detail. ofErrno() yields only some of the causes: Locked or Damaged, for instance, match no
 * error number here and have to be set by whoever detects them.
 */
#include "platform/failure.h"

#include <cerrno>
#include <system_error>

namespace mirvano {

QString Failure::sentence(FailureCause cause)
{
    // There is no default label, so a compiler that checks enum switches can point out a cause
    // added without a sentence.
    switch (cause) {
    case FailureCause::Unknown:
        // Leaves the switch for the sentence at the end, which also serves a value outside the
        // enum.
        break;
    case FailureCause::DiskFull:
        return QStringLiteral("Levy tai levykiintiösi on täynnä.");
    case FailureCause::ReadOnlyFile:
        return QStringLiteral("Tiedosto on kirjoitussuojattu.");
    case FailureCause::ReadOnlyFolder:
        return QStringLiteral("Kansio on kirjoitussuojattu.");
    case FailureCause::ReadOnlyMount:
        return QStringLiteral("Levy on liitetty vain luettavaksi.");
    case FailureCause::NoPermission:
        return QStringLiteral("Sinulla ei ole oikeuksia tiedostoon tai sen kansioon.");
    case FailureCause::Missing:
        return QStringLiteral("Tiedostoa tai sen kansiota ei löydy.");
    case FailureCause::NotAFile:
        return QStringLiteral("Polku ei ole tavallinen tiedosto.");
    case FailureCause::FileMoved:
        return QStringLiteral("Tiedosto on poistettu tai siirretty muualle sen jälkeen, kun se avattiin.");
    case FailureCause::Locked:
        return QStringLiteral("Tiedosto on toisen ohjelman käytössä. Yritä myöhemmin uudelleen.");
    case FailureCause::NotADatabase:
        return QStringLiteral("Tiedosto ei ole tietokanta.");
    case FailureCause::Damaged:
        return QStringLiteral("Tiedosto on vioittunut.");
    case FailureCause::SchemaFunction:
        return QStringLiteral(
            "Tiedoston rakenne (sen tarkistus, hakemisto tai oletusarvo) käyttää funktiota, "
            "jota Mirvanossa ei ole, joten tiedostoon ei voi kirjoittaa.");
    case FailureCause::SchemaRule:
        return QStringLiteral("Tiedoston rakenteen ehto (esimerkiksi tarkistus) ei hyväksy näitä tietoja.");
    case FailureCause::OutOfMemory:
        return QStringLiteral("Muisti loppui.");
    case FailureCause::TooBig:
        return QStringLiteral("Tieto on liian suuri.");
    case FailureCause::DeviceError:
        return QStringLiteral("Levyn lukeminen tai levylle kirjoittaminen epäonnistui (laitevirhe).");
    case FailureCause::Stopped:
        return QStringLiteral("Toiminto keskeytettiin.");
    }
    return QStringLiteral("Syytä ei saatu selville.");
}

QString Failure::text() const
{
    const QString said = sentence(cause);
    return detail.isEmpty() ? said : said + QStringLiteral(" (") + detail + QLatin1Char(')');
}

Failure Failure::ofErrno(int error)
{
    switch (error) {
    case ENOSPC:
    // A used-up quota stops the write just as a full disk does, and the sentence names both.
    case EDQUOT:
        return {FailureCause::DiskFull, {}};
    case EROFS:
        return {FailureCause::ReadOnlyMount, {}};
    case EACCES:
    case EPERM:
        return {FailureCause::NoPermission, {}};
    // ENOTDIR means that a part of the path before its end is not a folder, so the file cannot be
    // there.
    case ENOENT:
    case ENOTDIR:
        return {FailureCause::Missing, {}};
    case EISDIR:
        return {FailureCause::NotAFile, {}};
    case EIO:
        return {FailureCause::DeviceError, {}};
    case ENOMEM:
        return {FailureCause::OutOfMemory, {}};
    case EFBIG:
        return {FailureCause::TooBig, {}};
    case 0:
        // No error was recorded: the result is Unknown with an empty detail, so that no system
        // message for "success" is shown as a reason.
        return {};
    default:
        return {FailureCause::Unknown, QString::fromStdString(std::generic_category().message(error))};
    }
}

} // namespace mirvano
