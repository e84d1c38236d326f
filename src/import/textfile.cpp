/*
 * Reads a whole file into memory and turns its bytes into text. read chains the steps: readBytes
 * opens and checks the file, isBinary turns away bytes holding a NUL, and decode picks the
 * encoding. A step that refuses puts a Finnish reason in the caller's string, when there is one,
 * and read gives nullopt.
 */
#include "import/textfile.h"

#include "platform/failure.h"
#include "platform/systempath.h"
#include "rtf/codepage.h"

#include <QLocale>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

QString TextFile::binaryReason()
{
    return QStringLiteral("tiedosto ei ole tekstiä");
}

QString TextFile::tooLargeReason(qint64 limit)
{
    return QStringLiteral("tiedosto on liian suuri (yli %1 Mt)")
        .arg(QLocale(QLocale::Finnish).toString(limit / (qint64{1024} * 1024)));
}

std::optional<QByteArray> TextFile::readBytes(const QString& path, qint64 limit, QString* reason)
{
    // Where its result is not returned, the call is there for the reason alone: bytes is still
    // nullopt, and control goes on to close the descriptor.
    const auto failed = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // O_NONBLOCK: a FIFO put in place of the file must not hold the import; fstat then refuses it.
    const int fd = ::open(SystemPath::toBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failed(Failure::ofErrno(errno).text());
    struct stat status {};
    std::optional<QByteArray> bytes;
    // Asked of the open descriptor rather than the path, so the checks hold for the very file that
    // is read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        failed(QStringLiteral("ei tavallinen tiedosto"));
    } else if (status.st_size > limit) {
        failed(tooLargeReason(limit));
    } else {
        QByteArray read(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < read.size()) {
            const ssize_t got = ::read(fd, read.data() + done, size_t(read.size() - done));
            // A signal can interrupt read before any byte arrives; that try is repeated.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        // A file that shrank meanwhile gives what it held.
        read.truncate(done);
        bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

std::optional<QString> TextFile::read(const QString& path, QString* reason)
{
    std::optional<QByteArray> bytes = readBytes(path, maxBytes, reason);
    if (!bytes)
        return std::nullopt;
    if (isBinary(*bytes)) {
        if (reason)
            *reason = binaryReason();
        return std::nullopt;
    }
    return decode(*bytes);
}

bool TextFile::isBinary(QByteArrayView bytes)
{
    return bytes.contains('\0');
}

bool TextFile::isUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end count as an error too. hasError has its answer
    // once decode has run.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

QString TextFile::decodeWindows1252(QByteArrayView bytes)
{
    const rtf::CodePage& page = rtf::CodePage::forNumber(1252);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(page.byte(uchar(byte)));
    return text;
}

QString TextFile::decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // For example, "Hän" as the bytes 48 E4 6E is not UTF-8, since E4 needs two continuation
    // bytes, so it is read as Windows-1252.
    return isUtf8(bytes) ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}

} // namespace mirvano
