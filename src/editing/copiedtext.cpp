/*
 * Offers a copied piece of rich text in several formats and writes each when it is asked for.
 * retrieveData picks the writer by MIME type; the rich formats and Markdown share one document,
 * which shown builds on first use and keeps. While building it, stateFamiliesAndSizes writes the
 * drawn family and size onto each run of text, since unformatted characters would otherwise take
 * the reader's own default font. Plain text comes straight from the fragment.
 */
#include "editing/copiedtext.h"

#include "rtf/rtf.h"

#include <QBuffer>
#include <QFontInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace mirvano {

namespace {
// The names word processors on Linux read rich text under.
const QString rtfFormats[] = {QStringLiteral("text/rtf"), QStringLiteral("text/richtext")};
const QString htmlFormat = QStringLiteral("text/html");
const QString openDocumentFormat = QStringLiteral("application/vnd.oasis.opendocument.text");
const QString markdownFormat = QStringLiteral("text/markdown");
const QString plainFormat = QStringLiteral("text/plain");

// The family the system draws for a font name: a name such as "Sans Serif" is only an alias, which
// another program may resolve to a different family or not know at all.
class DrawnFamilies final {
public:
    QString of(const QString& family)
    {
        // Each family is looked up once per document and then taken from the hash, as many runs
        // share a font.
        auto found = m_drawn.constFind(family);
        if (found == m_drawn.cend())
            found = m_drawn.insert(family, QFontInfo(QFont(family)).family());
        return *found;
    }

private:
    QHash<QString, QString> m_drawn;
};

// Document positions with the end exclusive: a run of 4 characters at 10 has start 10 and end 14.
struct Span {
    int start = 0;
    int end = 0;
    QFont font;
};

qreal pointSizeOf(const QFont& font)
{
    // A font sized in pixels reports -1 points. At 96 pixels to the inch a pixel is 0.75 point, so
    // 16 pixels give 12 points.
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
}

void stateFamiliesAndSizes(QTextDocument& document)
{
    // Runs are collected before anything is changed: merging formats can join or split fragments
    // under the iterator, and the fonts must resolve against the default font as it was.
    QList<Span> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            spans.append({fragment.position(), fragment.position() + fragment.length(),
                          fragment.charFormat().font().resolve(document.defaultFont())});
        }
    }
    DrawnFamilies drawn;
    QFont documentFont = document.defaultFont();
    documentFont.setFamilies({drawn.of(documentFont.family())});
    document.setDefaultFont(documentFont);
    QTextCursor cursor(&document);
    for (const Span& span : spans) {
        QTextCharFormat stated;
        stated.setFontFamilies(QStringList{drawn.of(span.font.family())});
        stated.setFontPointSize(pointSizeOf(span.font));
        cursor.setPosition(span.start);
        cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        // Merging sets family and size and leaves bold, italic, colour and the rest of the run as
        // they were.
        cursor.mergeCharFormat(stated);
    }
}

QByteArray openDocumentOf(const QTextDocument& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name to tell it from. A failed write gives
    // an empty array.
    QTextDocumentWriter writer(&buffer, "ODF");
    return writer.write(&document) ? buffer.data() : QByteArray();
}
} // namespace

CopiedText::CopiedText(const QTextDocumentFragment& copied, const QFont& boxFont)
    : m_copied(copied), m_boxFont(boxFont)
{}

CopiedText::~CopiedText() = default;

QStringList CopiedText::formats() const
{
    return {rtfFormats[0], rtfFormats[1], htmlFormat, openDocumentFormat, markdownFormat, plainFormat};
}

bool CopiedText::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant CopiedText::retrieveData(const QString& mimeType, QMetaType type) const
{
    Q_UNUSED(type)
    if (mimeType == rtfFormats[0] || mimeType == rtfFormats[1])
        return rtf::writeAsShown(shown());
    if (mimeType == htmlFormat)
        return shown().toHtml().toUtf8();
    if (mimeType == openDocumentFormat)
        return openDocumentOf(shown());
    if (mimeType == markdownFormat)
        return shown().toMarkdown().toUtf8();
    if (mimeType == plainFormat)
        return m_copied.toPlainText().toUtf8();
    return QVariant();
}

const QTextDocument& CopiedText::shown() const
{
    if (!m_shown) {
        m_shown = std::make_unique<QTextDocument>();
        // Must come before stateFamiliesAndSizes, which fills in whatever the copied characters
        // leave unstated from this font.
        m_shown->setDefaultFont(m_boxFont);
        QTextCursor(m_shown.get()).insertFragment(m_copied);
        stateFamiliesAndSizes(*m_shown);
    }
    return *m_shown;
}

} // namespace mirvano
