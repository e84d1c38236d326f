#pragma once

#include "exchange/exportedcard.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace mirvano {

class ZipEntryData;
class ZipWriter;

// A card's picture as the document holds it.
struct EmbeddedPicture {
    // Its place in the package, "Pictures/kuva2.png".
    QString path;
    // In pixels, which the document sets as points.
    QSize size;
};

// Puts the cards' pictures into the package under Pictures/, each as its file holds it when
// LibreOffice reads that format, else as PNG, and names each in the manifest.
class OdtPictures final {
public:
    OdtPictures(ZipWriter& zip, ZipEntryData& manifest, std::unique_ptr<ZipEntryData> spool);
    ~OdtPictures();
    Q_DISABLE_COPY_MOVE(OdtPictures)

    // nullopt when the card has no picture this program can read, or when it could not be put in
    // the package: then failure() says why.
    std::optional<EmbeddedPicture> embed(const ExportedCard& card);
    QString failure() const { return m_failure; }

private:
    bool copyFile(const QString& file);
    bool fail(const QString& reason);

    ZipWriter& m_zip;
    ZipEntryData& m_manifest;
    std::unique_ptr<ZipEntryData> m_spool;
    QString m_failure;
};

} // namespace mirvano
