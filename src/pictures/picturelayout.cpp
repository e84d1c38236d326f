/*
 * Arranges the widgets of a Form1 by the card's picture reference and division code.
 * LayOutCardPicture chooses between text alone, a row of the divisions table and leaving the
 * widgets untouched. The class holds nothing but the form, so a layout is worked out afresh from
 * the texts of its fields.
 */
#include "pictures/picturelayout.h"

#include "app/form1.h"
#include "cards/boundlabel.h"
#include "editing/richtextbox.h"
#include "pictures/picturepath.h"
#include "platform/widgetgeometry.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QPixmap>

namespace mirvano {

namespace {
struct Division {
    const char* code;
    int textWidth; // 0: the text box is hidden
    int pictureLeft;
    int pictureWidth;
};

// For "1/3" the text is 5725 wide and the picture runs from 5850 to 5850 + 2325 = 8175, leaving a
// gap of 125.
const Division divisions[] = {
    {"1/1", 0, 45, 8130},
    {"1/2", 4250, 4350, 3800},
    {"1/3", 5725, 5850, 2325},
};

constexpr int pictureTop = 1290;
constexpr int pictureHeight = 2895;
constexpr int fullTextWidth = 8130;
} // namespace

void PictureLayout::showTextOnly()
{
    m_form.Label2->setVisible(true);
    m_form.Text2->setVisible(true);
    WidgetGeometry::setWidth(m_form.Text2, fullTextWidth);
    m_form.Label5->setVisible(false);
    m_form.k_KUVA->setVisible(false);
    m_form.k_KUVA->clear();
}

void PictureLayout::LayOutCardPicture()
{
    const QString path = PicturePath::resolve(m_form.Kuva->text());
    // The positions in the table suit the normal window, so in these states the widgets stay as
    // they are.
    if (m_form.window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    if (m_form.Kuva->text().isEmpty() || !QFileInfo(path).isFile()) {
        showTextOnly();
        return;
    }
    const QString code = m_form.Kuva2->text();
    if (code.isEmpty() || code == QLatin1String("ei")) {
        showTextOnly();
        return;
    }
    // A code that matches no row falls out of the loop and leaves the current layout standing.
    for (const Division& d : divisions) {
        if (code != QLatin1String(d.code))
            continue;
        // The file is loaded before any widget moves, so a failed load never leaves a half-made
        // division.
        const QPixmap picture(path);
        if (picture.isNull()) {
            // A file that exists but is no picture: the card stays usable as text.
            showTextOnly();
            return;
        }
        m_form.Text2->setVisible(d.textWidth > 0);
        m_form.Label2->setVisible(d.textWidth > 0);
        // A hidden text box keeps its last width instead of being set to 0.
        if (d.textWidth > 0)
            WidgetGeometry::setWidth(m_form.Text2, d.textWidth);
        WidgetGeometry::place(m_form.k_KUVA, d.pictureLeft, pictureTop, d.pictureWidth, pictureHeight);
        WidgetGeometry::setLeft(m_form.Label5, d.pictureLeft);
        m_form.Label5->setVisible(true);
        m_form.k_KUVA->setPixmap(picture);
        m_form.k_KUVA->setVisible(true);
        return;
    }
}

void PictureLayout::RefreshPictureIndicator()
{
    const QString reference = m_form.Kuva->text();
    // The indicator resolves the reference with resolveExact, while the layout uses resolve; the
    // division code plays no part here.
    m_form.Image1->setVisible(!PicturePath::isNone(reference) &&
                              QFileInfo(PicturePath::resolveExact(reference)).isFile());
}

void PictureLayout::RefreshPictureWindow()
{
    // The picture window follows the browsing once it exists; nothing to refresh while it is closed.
    if (!m_form.PictureWindowOpen)
        return;
}

} // namespace mirvano
