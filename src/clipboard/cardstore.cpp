/*
 * Each copy replaces the whole snapshot, so the fields a kind lacks are emptied and nothing from
 * an earlier copy can be pasted along with it.
 */
#include "clipboard/cardstore.h"

namespace mirvano {

QString copiedKindName(CopiedKind kind)
{
    switch (kind) {
    case CopiedKind::None:
        return QString();
    case CopiedKind::Card:
        return QStringLiteral("kortti");
    case CopiedKind::Title:
        return QStringLiteral("otsikko");
    case CopiedKind::Text:
        return QStringLiteral("tieto");
    }
    // Reached only by a value outside the enum.
    return QString();
}

void CardStore::keepTitle(const QByteArray& title)
{
    keep(CopiedKind::Title, title, {}, {}, {});
}

void CardStore::keepText(const QByteArray& text)
{
    keep(CopiedKind::Text, {}, text, {}, {});
}

void CardStore::keepCard(const QByteArray& title, const QByteArray& text, const QByteArray& source,
                         const QString& picture)
{
    keep(CopiedKind::Card, title, text, source, picture);
    // Set only here and never cleared: a title copied later changes the kind but not this.
    m_cardWasCopied = true;
}

void CardStore::keep(CopiedKind kind, const QByteArray& title, const QByteArray& text,
                     const QByteArray& source, const QString& picture)
{
    m_kind = kind;
    m_title = title;
    m_text = text;
    m_source = source;
    m_picture = picture;
}

} // namespace mirvano
