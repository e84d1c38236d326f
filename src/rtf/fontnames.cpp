/*
 * Gives the box its default font and translates two old Windows font names to the system's fonts
 * and back. Other names pass through unchanged in both directions.
 */
#include "fontnames.h"

#include "rtf.h"

#include <QFontDatabase>

namespace mirvano::rtf {

QFont defaultBoxFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(8.5);
    return font;
}

namespace {

const QLatin1String kSansSerif("MS Sans Serif");
const QLatin1String kFixedPitch("Courier");

} // namespace

QString displayFamily(const QString& rtfName)
{
    if (rtfName.compare(kSansSerif, Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (rtfName.compare(kFixedPitch, Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return rtfName;
}

QString rtfFamily(const QString& displayFamily)
{
    // The sans-serif test comes first, so it wins if both system fonts share one family. The match
    // here is exact, while displayFamily() ignores case.
    if (displayFamily == QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
        return kSansSerif;
    if (displayFamily == QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
        return kFixedPitch;
    return displayFamily;
}

} // namespace mirvano::rtf
