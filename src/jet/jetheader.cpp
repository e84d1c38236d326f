#include "jet/jetheader.h"

#include "platform/systempath.h"

#include <fcntl.h>
#include <unistd.h>

namespace mirvano {

namespace {
// The page-0 signature after the four bytes of the page type and its padding.
constexpr QByteArrayView jetSignature("Standard Jet DB\0", 16);
constexpr QByteArrayView aceSignature("Standard ACE DB\0", 16);
constexpr qsizetype signatureAt = 4;
constexpr qsizetype versionAt = 0x14;
} // namespace

JetHeader::Format JetHeader::format(QByteArrayView beginning)
{
    if (beginning.size() < length)
        return Format::NotJet;
    const QByteArrayView signature = beginning.sliced(signatureAt, jetSignature.size());
    const auto version = uchar(beginning[versionAt]);
    if (signature == aceSignature)
        return Format::Ace;
    if (signature != jetSignature)
        return Format::NotJet;
    // Jet 4 files later written by ACE keep the Jet signature with a higher version.
    if (version == 0)
        return Format::Jet3;
    return version == 1 ? Format::Jet4 : Format::Ace;
}

JetHeader::Format JetHeader::ofFile(const QString& path)
{
    // A FIFO or a device could block a read or never end it.
    if (!SystemPath::status(path).isRegularFile)
        return Format::NotJet;
    const int fd =
        ::open(SystemPath::toBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return Format::NotJet;
    char bytes[length];
    qsizetype got = 0;
    while (got < length) {
        const ssize_t n = ::read(fd, bytes + got, size_t(length - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    return format(QByteArrayView(bytes, got));
}

QString JetHeader::name(Format format)
{
    switch (format) {
    case Format::Jet3:
        return QStringLiteral("Jet 3");
    case Format::Jet4:
        return QStringLiteral("Jet 4");
    case Format::Ace:
        return QStringLiteral("ACE");
    case Format::NotJet:
        break;
    }
    return QString();
}

} // namespace mirvano
