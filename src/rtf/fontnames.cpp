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

QString displayFamily(const QString& rtfName)
{
    if (rtfName.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (rtfName.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return rtfName;
}

} // namespace mirvano::rtf
