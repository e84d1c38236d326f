#pragma once

#include "exchange/cardwriter.h"
#include "exchange/odttextstyles.h"

#include <QString>

#include <memory>

class QIODevice;

namespace mirvano {

class OdtPictures;
struct EmbeddedPicture;
class ZipEntryData;
class ZipWriter;

// One OpenDocument text: a heading a card, its text and source with their formatting, its picture
// embedded and laid out beside, above or below the text by the card's division. Written card by
// card: the body and the manifest go deflated into spool files in the target's folder, the
// pictures into the package as they come, and the automatic styles the body used go before it at
// the end; what the writer holds does not grow with the cards.
class OdtWriter final : public CardWriter {
public:
    OdtWriter(QIODevice& out, QString spoolFolder, QString documentTitle);
    ~OdtWriter() override;
    Q_DISABLE_COPY_MOVE(OdtWriter)

    bool writeCard(const ExportedCard& card) override;
    bool finish() override;

    // The widest a picture is set in the document, in points.
    static constexpr int maxPictureWidth = 450;

private:
    bool start();
    // The picture's paragraph, no wider than widestPoints.
    static QString pictureParagraph(const EmbeddedPicture& picture, int number, double widestPoints);
    bool putBody(const QString& xml);

    QIODevice& m_out;
    QString m_spoolFolder;
    QString m_documentTitle;
    std::unique_ptr<ZipWriter> m_zip;
    std::unique_ptr<ZipEntryData> m_content;
    std::unique_ptr<ZipEntryData> m_manifest;
    std::unique_ptr<OdtPictures> m_pictures;
    OdtTextStyles m_styles;
    bool m_started = false;
};

} // namespace mirvano
