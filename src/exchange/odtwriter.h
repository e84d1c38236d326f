#pragma once

#include "exchange/cardwriter.h"

#include <QTextCursor>
#include <QTextDocument>

class QIODevice;

namespace mirvano {

// One OpenDocument text: a heading a card, its text and source with their formatting, its picture
// embedded. The document is built whole and written at the end, as Qt's writer needs it.
class OdtWriter final : public CardWriter {
public:
    explicit OdtWriter(QIODevice& out);

    bool writeCard(const ExportedCard& card) override;
    bool finish() override;

    // The widest a picture is set in the document, in points.
    static constexpr int maxPictureWidth = 450;

private:
    void addPicture(const ExportedCard& card);

    QIODevice& m_out;
    QTextDocument m_document;
    QTextCursor m_cursor;
};

} // namespace mirvano
