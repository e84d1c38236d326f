#include "files/destinationwindow.h"

#include "platform/controls.h"
#include "platform/folderlists.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"

#include <QGroupBox>
#include <QPushButton>

namespace mirvano {

DestinationWindow::DestinationWindow(const QString& caption, const QString& source,
                                     const QString& startFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(caption);
    setAccessibleDescription(source);
    setFixedSize(Twips::toPixels(2685, logicalDpiX()), Twips::toPixels(3000, logicalDpiY()));
    QGroupBox* frame =
        Controls::frame(this, "Frame1", QStringLiteral("Valitse hakemisto:"), 60, 15, 2565, 2550);
    m_lists =
        FolderLists::create(frame, QRect(150, 270, 2400, 315), QRect(150, 600, 2400, 1830), QRect(), this);
    QPushButton* ok = Controls::button(this, "Command1", QStringLiteral("OK"), 60, 2610, 1125, 345);
    QPushButton* cancel =
        Controls::button(this, "Command2", QStringLiteral("Peruuta"), 1485, 2610, 1125, 345);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_lists->setFolder(startFolder);
    WidgetGeometry::centreOnScreen(this);
}

QString DestinationWindow::folder() const
{
    return m_lists->folder();
}

void DestinationWindow::setFolder(const QString& folder)
{
    m_lists->setFolder(folder);
}

} // namespace mirvano
