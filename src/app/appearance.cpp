#include "app/appearance.h"

#include "editing/cardview.h"
#include "pictures/picturefile.h"
#include "platform/paths.h"
#include "search/searchpanel.h"
#include "settings/preferences.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace mirvano {

void Appearance::applyColours(const Preferences& preferences, const Parts& parts)
{
    const QPalette palette = parts.client.palette();
    const QColor background = preferences.cardBackground.value_or(palette.color(QPalette::Base));
    const QColor labels = labelColour(preferences, parts.client);
    parts.cardView.setColours(background, palette.color(QPalette::Text));
    parts.searchPanel.setColours(background, Qt::black);
    for (QLabel* label : parts.labels) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, labels);
        label->setPalette(labelPalette);
    }
}

QColor Appearance::labelColour(const Preferences& preferences, const QWidget& client)
{
    return preferences.labelColour.value_or(client.palette().color(QPalette::WindowText));
}

void Appearance::applyBackgroundPicture(const Preferences& preferences, QWidget& client)
{
    const QString picture = preferences.backgroundPicture.trimmed();
    // Read as a card's picture is: a regular file within the same size limits, so a FIFO, a device
    // or a picture built to fill the memory cannot hold up the window.
    const QString path = picture.isEmpty() ? QString() : Paths::toLocal(picture);
    const QPixmap pixmap = QPixmap::fromImage(PictureFile::load(path));
    // Without a picture the client is not filled, so the window's own background shows.
    client.setAutoFillBackground(!pixmap.isNull());
    if (pixmap.isNull())
        return;
    QPalette palette = client.palette();
    palette.setBrush(QPalette::Window, QBrush(pixmap));
    client.setPalette(palette);
}

} // namespace mirvano
