/*
 * Shows one picture under a menu bar in a window that its owner fills and sizes. The owner calls
 * setPicture or clearPicture, reads pictureSizeTwips, works out a window size and hands it to
 * setSizeTwips, because changing the picture resizes only the picture box. Menu items and key
 * letters both end in moveTo. Closing is reported by the closed signal, whose argument comes from
 * a flag raised around the "Sulje" item's close call.
 */
#include "pictures/picturewindow.h"

#include "platform/accessibleroles.h"
#include "platform/fittedpicture.h"
#include "platform/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace mirvano {

namespace {
struct PlaceItem {
    const char* name;
    const char* caption;
    PictureWindowGeometry::Place place;
};

// The key letter stands in the menu's column of keys, after a tab rather than padding, so a screen
// reader reads the caption and the letter without a run of spaces; the window takes the keys itself.
const PlaceItem placeItems[] = {
    {"mKeskitä", "Keskitä\tk", PictureWindowGeometry::Place::Centre},
    {"mOikeaYN", "Oikeaan ylänurkkaan\to", PictureWindowGeometry::Place::TopRight},
    {"mVasenYN", "Vasempaan ylänurkkaan\tv", PictureWindowGeometry::Place::TopLeft},
};
} // namespace

PictureWindow::PictureWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form5"));
    // The window is built on a plain QWidget, which does not tell a screen reader that it is a
    // window.
    AccessibleRoles::announceAs(*this, QAccessible::Window);
    setWindowTitle(QStringLiteral("Kuva"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    // Closing the main window can end the program even while this window is still open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    createMenu();
    m_picture = new FittedPicture(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setAccessibleName(QStringLiteral("Kortin kuva"));
    m_picture->move(0, m_menuBar->sizeHint().height() + Twips::toPixels(PictureWindowGeometry::pictureTop));
    m_picture->resize(0, 0);
    m_noPicture = new QLabel(QStringLiteral("Kortilla ei ole kuvaa."), this);
    m_noPicture->setObjectName(QStringLiteral("eiKuvaa"));
    m_noPicture->setAlignment(Qt::AlignCenter);
    // Last, since it lays out the menu bar and the message label, which must exist by now.
    setSizeTwips(PictureWindowGeometry::emptySize);
}

void PictureWindow::createMenu()
{
    m_menuBar = new QMenuBar(this);
    QMenu* menu = m_menuBar->addMenu(QStringLiteral("Ikkuna"));
    menu->setObjectName(QStringLiteral("mIkkuna"));
    for (const PlaceItem& item : placeItems) {
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        const PictureWindowGeometry::Place place = item.place;
        connect(action, &QAction::triggered, this, [this, place] { moveTo(place); });
    }
    menu->addSeparator()->setObjectName(QStringLiteral("menuVIIVA"));
    QAction* closeItem = menu->addAction(QStringLiteral("Sulje"));
    closeItem->setObjectName(QStringLiteral("mSulje"));
    connect(closeItem, &QAction::triggered, this, [this] {
        // close() runs closeEvent before it returns, so the flag is up exactly while the signal is
        // sent and down again for the close box.
        m_closingBySulje = true;
        close();
        m_closingBySulje = false;
    });
}

void PictureWindow::setPicture(const QImage& picture)
{
    m_noPicture->hide();
    m_picture->setPixmap(QPixmap::fromImage(picture));
    QSize shown = picture.size();
    if (const QScreen* shownOn = screen()) {
        // Room for the menu and the window's frame is left.
        const QSize room = shownOn->availableGeometry().size() - QSize(60, 120);
        // Only a picture too large is scaled: with 1920 x 1080 available the room is 1860 x 960,
        // and a 3720 x 960 picture gets a box of 1860 x 480. The pixmap itself keeps its full
        // size.
        if (!room.isEmpty() && (shown.width() > room.width() || shown.height() > room.height()))
            shown = shown.scaled(room, Qt::KeepAspectRatio);
    }
    m_picture->resize(shown);
}

void PictureWindow::clearPicture()
{
    m_picture->clear();
    m_picture->resize(0, 0);
    m_noPicture->show();
}

QSize PictureWindow::pictureSizeTwips() const
{
    const qreal dpi = logicalDpiX();
    return {Twips::fromPixels(m_picture->width(), dpi), Twips::fromPixels(m_picture->height(), dpi)};
}

void PictureWindow::setSizeTwips(QSize size)
{
    // The twips are stored because whole pixels lose part of them: 650 twips at 96 dpi is 43.3
    // pixels and could not be read back exactly.
    m_sizeTwips = size;
    const qreal dpi = logicalDpiX();
    setFixedSize(Twips::toPixels(size.width(), dpi), Twips::toPixels(size.height(), dpi));
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
    m_noPicture->setGeometry(0, m_menuBar->height(), width(), std::max(0, height() - m_menuBar->height()));
}

void PictureWindow::moveTo(PictureWindowGeometry::Place place)
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    // Places count from the whole screen, taskbar area included. Adding its top-left corner keeps
    // the window on its own screen when there are several, and the frame's size is used so that
    // the title bar and borders count.
    const QRect available = shownOn->geometry();
    move(available.topLeft() + PictureWindowGeometry::place(place, available.size(), frameGeometry().size()));
}

void PictureWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys that stand for no place, such as the arrows, go on to the base class.
    if (const auto place = PictureWindowGeometry::placeForKey(event->text())) {
        moveTo(*place);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureWindow::closeEvent(QCloseEvent* event)
{
    // The signal goes out before Qt hides the window, so a slot connected directly still finds it
    // visible.
    event->accept();
    Q_EMIT closed(m_closingBySulje);
}

} // namespace mirvano
