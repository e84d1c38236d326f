#pragma once

#include <QByteArray>
#include <QString>

namespace mirvano {

// What the card store holds: a whole card, a title or a body text, or nothing before the first copy.
enum class CopiedKind { None, Card, Title, Text };

// The name of a kind as the program has always called it: "kortti", "otsikko", "tieto", or empty.
QString copiedKindName(CopiedKind kind);

// The program's own store of copied card fields, kept for the run. Each copy takes a snapshot of
// the rich texts (RTF) and the picture reference; later edits of the card do not reach it.
class CardStore final {
public:
    CopiedKind kind() const { return m_kind; }
    QByteArray title() const { return m_title; }
    QByteArray text() const { return m_text; }
    QByteArray source() const { return m_source; }
    QString picture() const { return m_picture; }
    // Once a whole card was copied, the paste commands stay available for the run.
    bool cardWasCopied() const { return m_cardWasCopied; }

    void keepTitle(const QByteArray& title);
    void keepText(const QByteArray& text);
    void keepCard(const QByteArray& title, const QByteArray& text, const QByteArray& source,
                  const QString& picture);

private:
    void keep(CopiedKind kind, const QByteArray& title, const QByteArray& text, const QByteArray& source,
              const QString& picture);

    CopiedKind m_kind = CopiedKind::None;
    QByteArray m_title;
    QByteArray m_text;
    QByteArray m_source;
    QString m_picture;
    bool m_cardWasCopied = false;
};

} // namespace mirvano
