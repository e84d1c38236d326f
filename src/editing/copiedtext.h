#pragma once

#include <QFont>
#include <QMimeData>
#include <QTextDocumentFragment>

#include <memory>

class QTextDocument;

namespace mirvano {

// What a copy of rich text offers other programs: RTF (under the names word processors on Linux read),
// HTML, OpenDocument text, Markdown and plain characters, each made only when a program asks for it.
// Every font goes under the family and size it is shown in, so a word processor shows the text as
// the card box does.
class CopiedText final : public QMimeData {
    Q_OBJECT
public:
    // boxFont: the font of the box the text comes from, which its unformatted characters are shown in.
    CopiedText(const QTextDocumentFragment& copied, const QFont& boxFont);
    ~CopiedText() override;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    // The copied text with every character's family and size stated.
    const QTextDocument& shown() const;

    QTextDocumentFragment m_copied;
    QFont m_boxFont;
    mutable std::unique_ptr<QTextDocument> m_shown;
};

} // namespace mirvano
