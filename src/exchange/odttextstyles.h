#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

class QTextCharFormat;

namespace mirvano {

// The automatic text styles of an OpenDocument text: one for each way of setting characters the
// cards use (bold, italic, underline, strikeout, colour, highlight, size, font), named T1, T2 ...
// in the order they are met, and the fonts they name.
class OdtTextStyles final {
public:
    // The style of a run in this format; empty when it sets nothing of its own.
    QString nameFor(const QTextCharFormat& format);
    // The fonts' declarations (office:font-face-decls) and the styles' (inside
    // office:automatic-styles).
    QString fontFaces() const;
    QString styles() const;

    // The declaration of a font by its family.
    static QString fontFace(const QString& family);
    // An XML attribute's value or element text, escaped.
    static QString escaped(const QString& text);

private:
    struct Look {
        QString family;
        // Points; 0 for the paragraph's own.
        qreal points = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        QColor colour;
        QColor highlight;

        bool operator==(const Look&) const = default;
    };
    friend size_t qHash(const Look& look, size_t seed);
    static QString properties(const Look& look);

    QHash<Look, QString> m_names;
    QString m_declarations;
    QStringList m_families;
};

} // namespace mirvano
