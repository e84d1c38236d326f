/*
 * Carries one picture at a time from its file through the spool into the package. embed() first
 * settles the format and the size, then fills the spool with the file's own bytes or with a PNG
 * made from the decoded image, adds it to the package and last names it in the manifest. The spool
 * is shared by all pictures, so it is reset before each one. The first failure is kept and never
 * cleared, so the caller can tell a skipped picture from a failed one only while failure() is
 * still empty.
 */
#include "exchange/odtpictures.h"

#include "exchange/cardtexts.h"
#include "exchange/odtparts.h"
#include "exchange/zipentrydata.h"
#include "exchange/zipwriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace mirvano {

namespace {
// 262144 bytes at a time, so a large picture is not held in memory whole while it is copied.
constexpr qint64 chunkBytes = qint64{256} * 1024;

// The first field is compared with what QImageReader::format() returns; the others give the ending
// in the package and the type in the manifest.
struct KeptFormat {
    const char* format;
    const char* extension;
    const char* mediaType;
};

// The formats Qt reads that LibreOffice shows as they are.
constexpr KeptFormat keptFormats[] = {
    {"png", "png", "image/png"},     {"jpeg", "jpg", "image/jpeg"}, {"jpg", "jpg", "image/jpeg"},
    {"gif", "gif", "image/gif"},     {"bmp", "bmp", "image/bmp"},   {"tiff", "tif", "image/tiff"},
    {"svg", "svg", "image/svg+xml"},
};

// An empty format, which the reader gives for a file it does not recognise, matches nothing and
// returns nullptr.
const KeptFormat* keptFormat(const QByteArray& format)
{
    for (const KeptFormat& kept : keptFormats) {
        if (format == kept.format)
            return &kept;
    }
    return nullptr;
}
} // namespace

OdtPictures::OdtPictures(ZipWriter& zip, ZipEntryData& manifest, std::unique_ptr<ZipEntryData> spool)
    : m_zip(zip), m_manifest(manifest), m_spool(std::move(spool))
{}

// Defined here because unique_ptr needs the complete ZipEntryData to delete it, and the header
// only declares that class.
OdtPictures::~OdtPictures() = default;

bool OdtPictures::fail(const QString& reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
    return false;
}

bool OdtPictures::copyFile(const QString& file)
{
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Kuvaa %1 ei voitu lukea. %2").arg(file, picture.errorString()));
    QByteArray chunk(chunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = picture.read(chunk.data(), chunk.size());
        if (read < 0)
            return fail(QStringLiteral("Kuvaa %1 ei voitu lukea. %2").arg(file, picture.errorString()));
        if (read == 0)
            return true;
        if (!m_spool->append(QByteArrayView(chunk.constData(), read)))
            return fail(m_spool->failure());
    }
}

std::optional<EmbeddedPicture> OdtPictures::embed(const ExportedCard& card)
{
    const QString file = CardTexts::pictureFile(card);
    if (file.isEmpty())
        return std::nullopt;
    QImageReader reader(file);
    const KeptFormat* kept = keptFormat(reader.format());
    QSize size = reader.size();
    QBuffer png;
    // A kept format whose reader cannot tell the size is decoded just to measure it; its own bytes
    // are still what goes into the package.
    if (!kept || !size.isValid()) {
        const QImage image = reader.read();
        // A file that is not a picture this program reads is left out, as the card shows none.
        if (image.isNull())
            return std::nullopt;
        size = image.size();
        png.open(QIODevice::WriteOnly);
        if (!kept && !image.save(&png, "PNG"))
            return std::nullopt;
    }
    // Checked before the spool is touched, so a picture without width or height leaves no trace in
    // the package.
    if (size.isEmpty())
        return std::nullopt;
    if (!m_spool->reset()) {
        fail(m_spool->failure());
        return std::nullopt;
    }
    if (kept && !copyFile(file))
        return std::nullopt;
    if (!kept && !m_spool->append(png.data())) {
        fail(m_spool->failure());
        return std::nullopt;
    }
    const QString extension = kept ? QLatin1String(kept->extension) : QStringLiteral("png");
    const QString mediaType = kept ? QLatin1String(kept->mediaType) : QStringLiteral("image/png");
    const EmbeddedPicture embedded{QStringLiteral("Pictures/kuva%1.%2").arg(card.number).arg(extension),
                                   size};
    if (!m_spool->close()) {
        fail(m_spool->failure());
        return std::nullopt;
    }
    if (!m_zip.add(embedded.path, *m_spool)) {
        fail(m_zip.failure());
        return std::nullopt;
    }
    // Comes after the picture is in the package, so the manifest does not name one that could not
    // be added.
    if (!m_manifest.append(OdtParts::manifestEntry(embedded.path, mediaType))) {
        fail(m_manifest.failure());
        return std::nullopt;
    }
    return embedded;
}

} // namespace mirvano
