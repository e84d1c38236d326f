#pragma once

#include "rtfcontent.h"

#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace mirvano::rtf {

// Puts parsed content into a QTextDocument at its end, as one edit without undo steps.
class DocumentBuilder final {
public:
    // Text whose RTF states no size gets unstatedHalfPoints, or the document's own size when 0.
    explicit DocumentBuilder(QTextDocument& document, quint16 unstatedHalfPoints = 0);
    ~DocumentBuilder();
    Q_DISABLE_COPY_MOVE(DocumentBuilder)

    bool isEmpty() const;
    void append(const RtfContent& content);
    void appendParagraph();

private:
    QTextCharFormat formatOf(const CharState& state, const RtfContent& content) const;

    QTextDocument& m_document;
    QTextCursor m_cursor;
    bool m_undoWasEnabled;
    quint16 m_unstatedHalfPoints;
};

} // namespace mirvano::rtf
