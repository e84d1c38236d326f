/*
 * Carries out a conversion asked for on the command line and turns its outcome into a message and
 * an exit code. The paths are checked before the conversion starts, so a missing source, a file of
 * another kind and an existing target each get a message of their own. The summary is printed only
 * after a conversion that succeeded.
 */
#include "jet/jetconvertcommand.h"

#include "jet/jetcardconversion.h"
#include "jet/jetheader.h"
#include "platform/systempath.h"
#include "platform/toollines.h"

#include <cstdio>

namespace mirvano {

namespace {
constexpr int writeFailed = 1;
constexpr int refused = 2;

} // namespace

int convertCommand(const QString& jetPath, const QString& target, const JetCardMapping& mapping)
{
    const SystemPath::Status source = SystemPath::status(jetPath);
    if (!source.exists)
        return ToolLines::complain(
            QStringLiteral("Tiedostoa ei löydy: %1").arg(SystemPath::displayed(jetPath)), refused);
    // Must come after the check that the file exists: ofFile() also answers NotJet for a path it
    // cannot open.
    if (JetHeader::ofFile(jetPath) == JetHeader::Format::NotJet)
        return ToolLines::complain(
            QStringLiteral("Tiedosto ei ole Jet-tietokanta (Access): %1").arg(SystemPath::displayed(jetPath)),
            refused);
    if (SystemPath::status(target).exists)
        return ToolLines::complain(QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata: %1")
                                       .arg(SystemPath::displayed(target)),
                                   refused);
    const JetCardConversion::Result result = JetCardConversion::convert(jetPath, target, mapping);
    switch (result.status) {
    case JetCardConversion::Result::Status::Converted:
        break;
    case JetCardConversion::Result::Status::WriteFailed:
        return ToolLines::complain(result.message, writeFailed);
    case JetCardConversion::Result::Status::Refused:
    case JetCardConversion::Result::Status::Cancelled:
        return ToolLines::complain(result.message, refused);
    }
    // The card file is in place by now, so 1 here concerns the printed summary alone.
    if (!ToolLines::print(stdout, JetCardConversion::summary(result, target)))
        return ToolLines::complain(QStringLiteral("tulostetta ei voitu kirjoittaa."), writeFailed);
    return 0;
}

} // namespace mirvano
