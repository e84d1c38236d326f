/*
 * Runs the two file conversions of the command line. Each command reads the whole file through
 * readFile(), converts it and prints the result to standard output, while messages go to standard
 * error. readFile() has already complained when it returns nothing, so the commands then just
 * return inputRefused. A failed write outranks a read error in the exit status.
 */
#include "rtfcommands.h"

#include "rtf.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace mirvano::rtf {

namespace {

constexpr int outputFailed = 1;
constexpr int inputRefused = 2;

bool printTo(FILE* stream, const QByteArray& bytes)
{
    // fwrite() may only fill the stream's buffer, so a full disk can show first at the flush,
    // whose result therefore counts too.
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}

void complain(const QString& message)
{
    // If standard error fails as well, there is nowhere left to report it.
    static_cast<void>(printTo(stderr, (message + QLatin1Char('\n')).toUtf8()));
}

int printResult(const QByteArray& bytes, int status)
{
    if (printTo(stdout, bytes))
        return status;
    complain(QStringLiteral("Tulostetta ei voitu kirjoittaa loppuun (levy voi olla täynnä tai "
                            "vastaanottaja lopettanut)."));
    return outputFailed;
}

std::optional<QByteArray> readFile(const QString& path)
{
    // Only regular files of a size the reader takes: a device or a FIFO could give bytes
    // without end or none ever.
    const QFileInfo info(path);
    if (!info.exists()) {
        complain(QStringLiteral("Tiedostoa ei löydy: %1").arg(path));
        return std::nullopt;
    }
    if (!info.isFile()) {
        complain(QStringLiteral("Ei tavallinen tiedosto (kansio, laite tai putki): %1").arg(path));
        return std::nullopt;
    }
    if (info.size() > MaxReadSize) {
        complain(QStringLiteral("Tiedosto on liian suuri (yli %1 Mt): %2")
                     .arg(MaxReadSize / (qsizetype{1024} * 1024))
                     .arg(path));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        complain(QStringLiteral("Tiedostoa ei voi lukea: %1").arg(path));
        return std::nullopt;
    }
    // Never more than the limit, should the file grow meanwhile.
    const QByteArray bytes = file.read(MaxReadSize + 1);
    // read() returns an empty array for a failure as well as for an empty file; error() tells them
    // apart.
    if (file.error() != QFileDevice::NoError) {
        complain(QStringLiteral("Tiedostoa ei voi lukea: %1").arg(path));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

int rtfToTextCommand(const QString& path)
{
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return inputRefused;
    ReadResult result;
    const QString text = plainText(*bytes, result);
    // Text read before an error is still printed, with status 2 and the message after it; if
    // printing fails too, the status is 1.
    const int status = printResult(text.toUtf8() + '\n', result.ok() ? 0 : inputRefused);
    if (!result.ok())
        complain(QStringLiteral("%1: %2").arg(path, errorText(result.error)));
    return status;
}

int textToRtfCommand(const QString& path)
{
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return inputRefused;
    // The file is plain text even when it looks like RTF.
    return printResult(fromPlainText(*bytes), 0);
}

} // namespace mirvano::rtf
