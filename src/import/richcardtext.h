#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextDocument>

namespace mirvano {

// The formatting of a run of imported text that a card box can show.
struct RunFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Invalid: the box's own colour.
    QColor colour;
    // 0: the box's own size.
    qreal pointSize = 0;
};

// A card's rich text built run by run, as the card file keeps it.
class RichCardText final {
public:
    RichCardText();
    Q_DISABLE_COPY_MOVE(RichCardText)

    // A line end in the text begins a new paragraph.
    void append(const QString& text, const RunFormat& format = {});
    // Begins a new paragraph unless the text is empty or already ends a line.
    void endLine();
    bool isEmpty() const;
    QString firstLine() const;
    void removeFirstLine();
    QString plainText() const;
    // The text as RTF, leading and trailing empty lines dropped.
    QByteArray rtf();

    // A plain text as the RTF of a new box.
    static QByteArray plain(const QString& text);
    // The point size of a box's text.
    static qreal boxPointSize();

private:
    QTextDocument m_document;
    bool m_atLineStart = true;
    bool m_empty = true;
};

} // namespace mirvano
