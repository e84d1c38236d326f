#include "rtfcommands.h"

#include "documentbuilder.h"
#include "rtf.h"
#include "rtfparser.h"

#include <QFile>
#include <QTextDocument>

#include <cstdio>
#include <optional>

namespace mirvano::rtf {

namespace {

void printTo(FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void complain(const QString& message)
{
    printTo(stderr, (message + QLatin1Char('\n')).toUtf8());
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        complain(QStringLiteral("Tiedostoa ei voi lukea: %1").arg(path));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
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
        return 2;
    ReadResult result;
    const QString text = plainText(*bytes, result);
    printTo(stdout, text.toUtf8() + '\n');
    if (!result.ok()) {
        complain(QStringLiteral("%1: %2").arg(path, errorText(result.error)));
        return 2;
    }
    return 0;
}

int textToRtfCommand(const QString& path)
{
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return 2;
    QTextDocument document;
    document.setDefaultFont(defaultBoxFont());
    {
        // The file is plain text even when it looks like RTF.
        RtfParser parser(RtfParser::Output::Document);
        DocumentBuilder(document).append(parser.parsePlainText(*bytes));
    }
    printTo(stdout, write(document));
    return 0;
}

} // namespace mirvano::rtf
