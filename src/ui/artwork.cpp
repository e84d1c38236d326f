#include "ui/artwork.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: they are registered by hand before the first use.
static void registerArtwork()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered)
}

namespace mirvano {

QPixmap Artwork::picture(const QString& name, const QSize& size)
{
    registerArtwork();
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    if (!renderer.isValid() || size.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QIcon Artwork::applicationIcon()
{
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(picture(QStringLiteral("mirvano"), QSize(side, side)));
    return icon;
}

} // namespace mirvano
