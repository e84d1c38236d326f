/*
 * Connects the picture and division menu commands to the card shown in the picture panel. Each
 * command does nothing unless the session is editing a card. Attaching runs the add-picture window
 * and hands its reference to the panel; removing clears the reference, settles what happens to the
 * file and then resets the division. The panel takes the card's changes, while files are deleted
 * here only after a yes.
 */
#include "pictures/picturecommands.h"

#include "cards/cardsession.h"
#include "pictures/addpicturewindow.h"
#include "pictures/pictureattachment.h"
#include "pictures/picturepanel.h"
#include "pictures/pictureremoval.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/workingfolder.h"
#include "settings/preferences.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QFile>

namespace mirvano {

// The panel is the QObject parent, so it deletes this object along with itself. The division is
// captured by value because the table of pairs is gone once the constructor returns.
PictureCommands::PictureCommands(const Parts& parts) : QObject(&parts.panel), m_parts(parts)
{
    const std::pair<Command, PictureDivision> divisions[] = {
        {Command::NoDivision, PictureDivision::None},
        {Command::DivisionWhole, PictureDivision::Whole},
        {Command::DivisionHalf, PictureDivision::Half},
        {Command::DivisionThird, PictureDivision::Third}};
    for (const auto& [command, division] : divisions)
        connect(parts.commands.action(command), &QAction::triggered, this,
                [this, division = division] { chooseDivision(division); });
    connect(parts.commands.action(Command::AttachPicture), &QAction::triggered, this,
            &PictureCommands::attachPicture);
    connect(parts.commands.action(Command::RemovePicture), &QAction::triggered, this,
            &PictureCommands::removePicture);
}

void PictureCommands::attachPicture()
{
    // A picture changes only on the card being edited.
    if (!m_parts.session.isEditing())
        return;
    AddPictureWindow window(m_parts.prompts, ProgramFolder::pictureFolder(),
                            m_parts.preferences.copyPicturesToProgramFolder, m_parts.workingFolder.path(),
                            &m_parts.window);
    // A window closed without acceptance leaves both the picture and the division untouched.
    if (m_parts.prompts.exec(window) != QDialog::Accepted)
        return;
    const QString reference = window.attachedReference();
    // The reference may be "-" when the copied file could not be read; divisionToShow then gives
    // nullopt, so no division is set and no hint appears.
    m_parts.panel.changePicture(reference);
    // Without a division the card would go on showing its text only, as if nothing had happened.
    if (const std::optional<PictureDivision> division =
            PictureAttachment::divisionToShow(reference, m_parts.panel.divisionCode())) {
        m_parts.panel.changeDivision(*division);
        Q_EMIT hintRequested(PictureAttachment::divisionHint(), QStringLiteral("Jaotus"));
    }
}

void PictureCommands::removePicture()
{
    if (!m_parts.session.isEditing())
        return;
    // Read before the panel is changed, since the offer, the question and the refusal below all
    // concern the former picture.
    const QString old = m_parts.panel.pictureReference();
    m_parts.panel.changePicture(PictureRemoval::removedReference());
    // Only a file of the picture folder is offered for deletion; other cards that share it then
    // show their text only.
    const PictureRemoval::Offer offer = PictureRemoval::offer(old);
    switch (offer.kind) {
    case PictureRemoval::Offer::Kind::Nothing:
        break;
    case PictureRemoval::Offer::Kind::Ask:
        // The card has lost its reference by now, so any answer but yes merely keeps the file on
        // disk.
        if (m_parts.prompts.message(PictureRemoval::question(old), QStringLiteral("Huom!"),
                                    PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes)
            QFile::remove(offer.file);
        break;
    case PictureRemoval::Offer::Kind::Refuse:
        m_parts.prompts.message(PictureRemoval::refusal(old), QStringLiteral("Huom!"),
                                PromptIcon::Exclamation, PromptButtons::Ok);
        break;
    }
    // Reached from every case above: the division is reset whether the file was deleted, kept or
    // never offered.
    m_parts.panel.changeDivision(PictureRemoval::removedDivision());
}

void PictureCommands::chooseDivision(PictureDivision division)
{
    if (!m_parts.session.isEditing())
        return;
    m_parts.panel.changeDivision(division);
}

} // namespace mirvano
