/*
 * Shows a small fixed-size dialog in which a target folder is picked for a file operation. The
 * folder lists hold the choice and signal a highlight; showDestination turns that signal into the
 * line of text under the list. folder() reads the lists themselves, not the text, so a caller can
 * take the result after the dialog has closed, as long as the object lives.
 */
#include "files/destinationwindow.h"

#include "platform/controls.h"
#include "platform/fixeddialog.h"
#include "platform/folderlists.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace mirvano {

namespace {
const QString destinationCaption = QStringLiteral("Kohde: ");
} // namespace

DestinationWindow::DestinationWindow(const QString& caption, const QString& source,
                                     const QString& startFolder, QWidget* parent)
    : QDialog(parent, fixedDialogFlags)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(caption);
    setAccessibleDescription(source);
    // A twip is 1/1440 inch, so at 96 dpi the window is 179 by 200 pixels.
    setFixedSize(Twips::toPixels(2685, logicalDpiX()), Twips::toPixels(3000, logicalDpiY()));
    QGroupBox* frame =
        Controls::frame(this, "Frame1", QStringLiteral("Valitse hakemisto:"), 60, 15, 2565, 2550);
    // The folder list gives up its last lines to the destination below it.
    m_lists =
        FolderLists::create(frame, QRect(150, 270, 2400, 315), QRect(150, 600, 2400, 1500), QRect(), this);
    m_destination = new QLabel(frame);
    m_destination->setObjectName(QStringLiteral("Label3"));
    WidgetGeometry::place(m_destination, 150, 2130, 2400, 300);
    QPushButton* ok = Controls::button(this, "Command1", QStringLiteral("OK"), 60, 2610, 1125, 345);
    QPushButton* cancel =
        Controls::button(this, "Command2", QStringLiteral("Peruuta"), 1485, 2610, 1125, 345);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before setFolder below, so that a highlight signalled while the start folder is
    // being set already reaches the label.
    connect(m_lists, &FolderLists::folderHighlighted, this, &DestinationWindow::showDestination);
    m_lists->setFolder(startFolder);
    WidgetGeometry::centreOnScreen(this);
}

QString DestinationWindow::folder() const
{
    return m_lists->highlightedFolder();
}

void DestinationWindow::setFolder(const QString& folder)
{
    m_lists->setFolder(folder);
}

void DestinationWindow::showDestination(const QString& folder)
{
    const QString path = QDir::toNativeSeparators(folder);
    const QFontMetrics metrics = m_destination->fontMetrics();
    // The folder's own name, at the end of the path, is the part that must show.
    const int room = m_destination->width() - metrics.horizontalAdvance(destinationCaption);
    m_destination->setText(destinationCaption + metrics.elidedText(path, Qt::ElideLeft, room));
    m_destination->setToolTip(path);
    m_destination->setAccessibleName(destinationCaption + path);
}

} // namespace mirvano
