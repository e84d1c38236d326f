#pragma once

#include "rtfcontent.h"

#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace mirvano::rtf {

// Puts parsed content into a QTextDocument at its end, as one edit without undo steps.
class DocumentBuilder final {
public:
    explicit DocumentBuilder(QTextDocument& document);
    ~DocumentBuilder();
    Q_DISABLE_COPY_MOVE(DocumentBuilder)

    bool isEmpty() const;
    void append(const RtfContent& content);
    void appendParagraph();

private:
    static QTextCharFormat formatOf(const CharState& state, const RtfContent& content);

    QTextDocument& m_document;
    QTextCursor m_cursor;
    bool m_undoWasEnabled;
};

} // namespace mirvano::rtf
