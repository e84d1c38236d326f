#pragma once

#include <QtGlobal>

class QTextBlock;
class QTextDocument;

namespace mirvano {

// The paragraphs whose underline a pass changed, handed to the document's layout together when the
// pass ends. Each hand-over makes the layout walk every paragraph after it, laid out or not (about
// 2 ms on a card of 4 MB, however short the paragraph), so paragraphs near each other go as one
// span and a pass over the view makes one hand-over.
class ChangedParagraphs final {
public:
    explicit ChangedParagraphs(QTextDocument& document) : m_document(document) {}
    ~ChangedParagraphs() { handOver(); }
    Q_DISABLE_COPY_MOVE(ChangedParagraphs)

    void add(const QTextBlock& block);
    // Lays out again what was added so far.
    void handOver();

private:
    QTextDocument& m_document;
    int m_from = -1;
    int m_to = -1;
};

} // namespace mirvano
