// libFuzzer target for the RTF reader: any input must read without a crash or a hang, the
// fast plain text must equal the document's text, and what the writer makes of the document
// must be 7-bit and read back to the same text.
#include "rtf/rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mirvano;
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));

    rtf::ReadResult plainResult;
    const QString plain = rtf::plainText(input, plainResult);
    QTextDocument document;
    const rtf::ReadResult result = rtf::read(input, document);
    if (result.error != plainResult.error || plain != document.toPlainText())
        std::abort();

    const QByteArray written = rtf::write(document);
    for (const char c : written) {
        if (uchar(c) >= 0x80)
            std::abort();
    }
    if (rtf::plainText(written) != plain)
        std::abort();
    if (size < 2048)
        (void)rtf::join(input, written);
    return 0;
}
