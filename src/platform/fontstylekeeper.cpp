#include "platform/fontstylekeeper.h"

#include <QAbstractItemView>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <cmath>

namespace mirvano {

namespace {
// The dialog's family and style boxes are read-only lines standing for their lists, in this order.
QList<QAbstractItemView*> familyAndStyleLists(QFontDialog& fonts)
{
    QList<QAbstractItemView*> lists;
    for (QLineEdit* edit : fonts.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (auto* list = qobject_cast<QAbstractItemView*>(edit->focusProxy()); list && edit->isReadOnly())
            lists << list;
    }
    return lists;
}

QString currentText(const QAbstractItemView* list)
{
    return list->currentIndex().data().toString();
}

FontStyleKeeper::Look lookOf(const QFont& font)
{
    // The dialog's fonts give no width, so the width is measured: condensed letters are narrow.
    const QFontMetricsF metrics(font);
    const qreal width =
        metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz")) / metrics.height();
    return {font.weight(), font.italic(), width};
}

FontStyleKeeper::Look lookOf(const QString& family, const QString& style)
{
    return lookOf(QFontDatabase::font(family, style, 12));
}

bool sameWeightAndSlant(const FontStyleKeeper::Look& a, const FontStyleKeeper::Look& b)
{
    return (a.weight >= QFont::DemiBold) == (b.weight >= QFont::DemiBold) && a.italic == b.italic;
}

qreal widthDifference(const FontStyleKeeper::Look& a, const FontStyleKeeper::Look& b)
{
    return std::abs(std::log(a.width / b.width));
}
} // namespace

FontStyleKeeper::FontStyleKeeper(QFontDialog& fonts, const QFont& initial)
    : QObject(&fonts), m_look(lookOf(initial))
{
    const QList<QAbstractItemView*> lists = familyAndStyleLists(fonts);
    if (lists.size() != 2 || !lists[0]->selectionModel() || !lists[1]->selectionModel())
        return;
    m_families = lists[0];
    m_styles = lists[1];
    familyHighlighted();
    // Connected after the dialog's own handling, so these run once it has chosen its style.
    connect(m_families->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FontStyleKeeper::familyHighlighted);
    connect(m_styles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FontStyleKeeper::styleHighlighted);
    // A click on the style shown takes it, also when it stands for another the family lacks.
    connect(m_styles, &QAbstractItemView::clicked, this, &FontStyleKeeper::styleHighlighted);
}

QFont FontStyleKeeper::withKeptStyle(QFont shown) const
{
    if (!m_styles)
        return shown;
    shown.setBold(m_look.weight >= QFont::DemiBold);
    shown.setItalic(m_look.italic);
    return shown;
}

QString FontStyleKeeper::currentFamily() const
{
    return currentText(m_families);
}

QString FontStyleKeeper::currentStyle() const
{
    return currentText(m_styles);
}

void FontStyleKeeper::styleHighlighted()
{
    // Between a change of family and familyHighlighted() the dialog picks a style of its own.
    if (m_restoring || currentFamily() != m_shownFamily)
        return;
    m_styleName = currentStyle();
    m_look = lookOf(m_shownFamily, m_styleName);
}

void FontStyleKeeper::familyHighlighted()
{
    m_shownFamily = currentFamily();
    const int row = closestStyleRow();
    if (row < 0 || row == m_styles->currentIndex().row())
        return;
    m_restoring = true;
    m_styles->setCurrentIndex(m_styles->model()->index(row, 0));
    m_restoring = false;
}

int FontStyleKeeper::closestStyleRow() const
{
    const QAbstractItemModel* styles = m_styles->model();
    QStringList names;
    for (int row = 0; row < styles->rowCount(); ++row)
        names << styles->index(row, 0).data().toString();
    if (!m_styleName.isEmpty() && names.contains(m_styleName))
        return int(names.indexOf(m_styleName));
    // Else the style of the same weight and slant whose width is nearest.
    int nearest = -1;
    qreal nearestDifference = 0;
    for (int row = 0; row < names.size(); ++row) {
        const Look look = lookOf(m_shownFamily, names[row]);
        if (!sameWeightAndSlant(look, m_look))
            continue;
        const qreal difference = widthDifference(look, m_look);
        if (nearest < 0 || difference < nearestDifference) {
            nearest = row;
            nearestDifference = difference;
        }
    }
    return nearest;
}

} // namespace mirvano
