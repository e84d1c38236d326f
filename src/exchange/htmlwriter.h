#pragma once

#include "exchange/cardwriter.h"

#include <optional>

namespace mirvano {

class ExportFile;

// One HTML5 page in UTF-8: the card file's name, a list of the titles linking to the cards, then
// each card with its title, text and source in their formatting and its picture, copied into the
// folder beside the page and laid out beside or above the text by the card's division.
class HtmlWriter final : public CardWriter {
public:
    HtmlWriter(ExportFile& file, QString target, QString documentTitle);

    bool listsTitles() const override { return true; }
    void listTitle(int number, const QString& title) override;
    bool writeCard(const ExportedCard& card) override;
    bool finish() override;

    // The anchor of a card in the page.
    static QString anchor(int number);

private:
    void start();
    void endList();
    // The picture's place in the page, relative to it; empty when it could not be copied.
    std::optional<QString> copyPicture(const ExportedCard& card, const QString& file);
    bool put(const QString& html);

    ExportFile& m_file;
    QString m_target;
    QString m_documentTitle;
    bool m_started = false;
    bool m_listOpen = false;
    bool m_listEnded = false;
};

} // namespace mirvano
