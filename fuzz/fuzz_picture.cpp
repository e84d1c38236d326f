// libFuzzer target for reading a card's picture: any file, of any format the reader guesses from
// its content, reads without a crash or a hang, and what it gives is within the picture limits.
#include "pictures/picturefile.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
QString picturePath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("kuva.bmp"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mirvano;
    const QString path = picturePath();
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    const QImage picture = PictureFile::load(path);
    if (!picture.isNull() &&
        (picture.width() > PictureFile::maxSide || picture.height() > PictureFile::maxSide ||
         qint64(picture.width()) * picture.height() > PictureFile::maxPixels))
        std::abort();
    return 0;
}
