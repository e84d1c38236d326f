/*
 * Builds a fixed-size dialog with one radio button for each folder slot and reports which one is
 * checked. The button for slot i sits at index i of m_options, and both reading and presetting the
 * choice go by that index. The constructor checks no button, so an accepted dialog can still have
 * no slot.
 */
#include "files/folderslotwindow.h"

#include "platform/controls.h"
#include "platform/fixeddialog.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace mirvano {

FolderSlotWindow::FolderSlotWindow(const Folders& folders, QWidget* parent)
    : QDialog(parent, fixedDialogFlags)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Valitse paikka"));
    setFixedSize(Twips::toPixels(3285, logicalDpiX()), Twips::toPixels(2190, logicalDpiY()));
    QGroupBox* frame = Controls::frame(this, "Frame1", QStringLiteral("Paikka:"), 60, 0, 3165, 1665);
    for (int i = 0; i < Preferences::folderSlotCount; ++i) {
        // A slot in use shows its folder; a free one its number.
        const QString caption =
            folders[i].trimmed().isEmpty() ? QStringLiteral("[paikka%1]").arg(i + 1) : folders[i];
        const QByteArray name = "Option" + QByteArray::number(i + 1);
        // Rows are 270 twips apart: slot 0 at 270, slot 4 at 1350. The name is kept in a local
        // because constData() points into it.
        m_options[i] = Controls::option(frame, name.constData(), caption, 120, 270 + i * 270, 2925, 255);
        m_options[i]->setToolTip(caption);
    }
    QPushButton* ok = Controls::button(this, "Command1", QStringLiteral("OK"), 60, 1725, 1515, 375);
    QPushButton* cancel =
        Controls::button(this, "Command2", QStringLiteral("Peruuta"), 1710, 1725, 1515, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    WidgetGeometry::centreOnScreen(this);
}

std::optional<int> FolderSlotWindow::chosenSlot() const
{
    for (int i = 0; i < Preferences::folderSlotCount; ++i) {
        if (m_options[i]->isChecked())
            return i;
    }
    return std::nullopt;
}

void FolderSlotWindow::chooseSlot(int slot)
{
    // A slot outside the range is ignored and leaves the choice as it was.
    if (slot >= 0 && slot < Preferences::folderSlotCount)
        m_options[slot]->setChecked(true);
}

} // namespace mirvano
