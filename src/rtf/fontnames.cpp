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

// Constant-initialised: the Jet conversion's child writes RTF before main(), when no dynamic
// initialiser of this file may have run yet.
constexpr QLatin1String kSansSerif("MS Sans Serif", 13);
constexpr QLatin1String kFixedPitch("Courier", 7);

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
