/*
 * Sets the application-wide names, version, window icon and desktop file name in one call, through
 * static setters that need no instance of this class.
 */
#include "app/applicationidentity.h"

#include "ui/artwork.h"

#include <QApplication>

namespace mirvano {

void ApplicationIdentity::apply()
{
    QApplication::setApplicationName(QStringLiteral("Mirvano"));
    QApplication::setOrganizationName(QStringLiteral("Mirvano"));
    QApplication::setApplicationVersion(QStringLiteral(MIRVANO_VERSION));
    QApplication::setWindowIcon(Artwork::applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("mirvano"));
}

} // namespace mirvano
