#pragma once

#include "exchange/exportedcard.h"

#include <QString>

namespace mirvano {

// Writes cards in one format, card after card, as the export reads them.
class CardWriter {
public:
    virtual ~CardWriter();

    // Whether the format lists every title before the first card: then the export gives them all to
    // listTitle() first, in the order of the cards.
    virtual bool listsTitles() const { return false; }
    virtual void listTitle(int number, const QString& title);
    // False when the card could not be written; failure() says why, in Finnish.
    virtual bool writeCard(const ExportedCard& card) = 0;
    // After the last card: the end of the file.
    virtual bool finish() = 0;

    QString failure() const { return m_failure; }

protected:
    bool fail(const QString& reason);

private:
    QString m_failure;
};

} // namespace mirvano
