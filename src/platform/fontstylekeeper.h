#pragma once

#include <QObject>
#include <QString>

class QAbstractItemView;
class QFont;
class QFontDialog;

namespace mirvano {

// Keeps the style the user chose in Qt's font dialog: bold or not, italic or not. The dialog
// keeps a style only by its name and otherwise takes the family's first one, so a font whose
// plain style is called "Book" opens as oblique, and passing over a few families while typing a
// name (each typed letter highlights one) can end on italic or condensed text nobody asked for.
class FontStyleKeeper final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FontStyleKeeper)
public:
    // Shows the style of the family's closest to initial's. Does nothing when the dialog's family
    // and style lists cannot be found.
    FontStyleKeeper(QFontDialog& fonts, const QFont& initial);

    // shown, the dialog's font, bold and italic as the user chose. A family without such a style
    // (the "Sans Serif" of fontconfig has no bold) shows another, which is not the user's choice.
    QFont withKeptStyle(QFont shown) const;

    // What a style looks like, whatever its name.
    struct Look {
        int weight;
        bool italic;
        // The width of the letters against their height.
        qreal width;
    };

private:
    void styleHighlighted();
    void familyHighlighted();
    QString currentFamily() const;
    QString currentStyle() const;
    // The row of the shown family's style closest to the one kept, or -1 when none is near it.
    int closestStyleRow() const;

    QAbstractItemView* m_families = nullptr;
    QAbstractItemView* m_styles = nullptr;
    // The style kept: its name (empty when not chosen in the list) and its look.
    QString m_styleName;
    Look m_look{};
    // The family the dialog shows, once this has followed its change.
    QString m_shownFamily;
    bool m_restoring = false;
};

} // namespace mirvano
