#pragma once

#include <QString>
#include <QTextDocumentFragment>

#include <optional>

class QMimeData;
class QTextCursor;

namespace mirvano {

// What a paste or drop inserts, from the richest form the other program offers: rich text read by
// our own reader, else HTML, else plain characters, which take the format of the insertion point.
class PastedText final {
public:
    // The most characters one paste or drop inserts: laying out more would hold the window for
    // seconds.
    static constexpr qsizetype MaxCharacters = 1'000'000;

    static PastedText from(const QMimeData& source);
    // The offered forms a paste can take.
    static bool canRead(const QMimeData& source);

    bool isEmpty() const { return m_characters == 0; }
    // How many characters the paste would lay out; for a text too large to read, its size.
    qsizetype characters() const { return m_characters; }
    // The characters of its longest paragraph.
    qsizetype longestParagraph() const;
    void insertAt(QTextCursor& cursor) const;

private:
    // Each takes the form when it has characters or is too large to paste.
    bool takeRtf(const QByteArray& rtf);
    bool takeHtml(const QString& html);

    std::optional<QTextDocumentFragment> m_rich;
    QString m_plain;
    qsizetype m_characters = 0;
};

} // namespace mirvano
