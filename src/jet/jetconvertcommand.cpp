/*
 * Runs a conversion from the command line and turns its outcome into an exit status. The paths are
 * checked first, so that common mistakes get their own message before any conversion starts.
 * Failures go through complain(), which prints and passes the status back, and the summary goes to
 * standard output.
 */
#include "jet/jetconvertcommand.h"

#include "jet/jetcardconversion.h"
#include "jet/jetheader.h"
#include "platform/systempath.h"

#include <cstdio>

namespace mirvano {

namespace {
constexpr int writeFailed = 1;
constexpr int refused = 2;

bool print(FILE* stream, const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    // The flush comes first so that it runs even after a short write; buffered output may fail
    // only here, for example on a full disk.
    return std::fflush(stream) == 0 && written;
}

int complain(const QString& message, int status)
{
    // A failed write to standard error has nowhere else to be reported, so the exit status alone
    // must tell.
    static_cast<void>(print(stderr, QStringLiteral("mirvano: %1").arg(message)));
    return status;
}
} // namespace

int convertCommand(const QString& jetPath, const QString& target, const JetCardMapping& mapping)
{
    const SystemPath::Status source = SystemPath::status(jetPath);
    // Tested before the header, since ofFile() gives NotJet for a missing file as well.
    if (!source.exists)
        return complain(QStringLiteral("Tiedostoa ei löydy: %1").arg(SystemPath::displayed(jetPath)),
                        refused);
    if (JetHeader::ofFile(jetPath) == JetHeader::Format::NotJet)
        return complain(
            QStringLiteral("Tiedosto ei ole Jet-tietokanta (Access): %1").arg(SystemPath::displayed(jetPath)),
            refused);
    if (SystemPath::status(target).exists)
        return complain(QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata: %1")
                            .arg(SystemPath::displayed(target)),
                        refused);
    const JetCardConversion::Result result = JetCardConversion::convert(jetPath, target, mapping);
    switch (result.status) {
    case JetCardConversion::Result::Status::Converted:
        break;
    case JetCardConversion::Result::Status::WriteFailed:
        return complain(result.message, writeFailed);
    case JetCardConversion::Result::Status::Refused:
    // No progress is passed, so Cancelled cannot come up here; the case keeps the switch complete.
    case JetCardConversion::Result::Status::Cancelled:
        return complain(result.message, refused);
    }
    // The card file is finished by now, so this failure concerns just the report.
    if (!print(stdout, JetCardConversion::summary(result, target)))
        return complain(QStringLiteral("tulostetta ei voitu kirjoittaa."), writeFailed);
    return 0;
}

} // namespace mirvano
