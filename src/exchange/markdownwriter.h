#pragma once

#include "exchange/cardwriter.h"

class QIODevice;
class QTextBlock;

namespace mirvano {

// CommonMark: a heading a card, its text with bold and italic kept, each line of a paragraph
// ended by a hard line break, the source as a paragraph of its own and the picture as a link.
class MarkdownWriter final : public CardWriter {
public:
    explicit MarkdownWriter(QIODevice& out) : m_out(out) {}

    bool writeCard(const ExportedCard& card) override;
    bool finish() override;

    // Text that reads as itself, not as Markdown.
    static QString escaped(const QString& text);
    // One block of rich text as a line of Markdown.
    static QString line(const QTextBlock& block);

private:
    QIODevice& m_out;
};

} // namespace mirvano
