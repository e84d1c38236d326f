/*
 * Builds the favourites dialog and passes what the user does to a FavouriteEditor, which decides
 * what the fields hold and which buttons work. The handlers change the editor and then call
 * showEditor(), which brings the widgets into line with it. Only save() writes to the settings, at
 * once and for the chosen slot. OK just closes the window, so edits not saved by then are lost.
 */
#include "favourites/favouritesmanager.h"

#include "platform/controls.h"
#include "platform/fixeddialog.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "settings/livepreferences.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mirvano {

FavouritesManager::FavouritesManager(Prompts& prompts, LivePreferences& preferences, QString dialogFolder,
                                     QWidget* parent)
    : QDialog(parent, fixedDialogFlags), m_editor(preferences.value().favourites), m_prompts(prompts),
      m_preferences(preferences), m_dialogFolder(std::move(dialogFolder))
{
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("Suosikkienhallinta"));
    // With 1,440 twips to the inch, this is 401 by 135 pixels at 96 dots an inch; width and height
    // each use their own resolution.
    setFixedSize(Twips::toPixels(6015, logicalDpiX()), Twips::toPixels(2025, logicalDpiY()));
    // Comes before the next two calls, which use the widgets made here.
    createControls();
    // setChecked() raises no clicked signal, so chooseSlot() does not run; the editor already
    // starts on the first slot.
    m_options[0]->setChecked(true);
    showEditor();
}

void FavouritesManager::createControls()
{
    QGroupBox* slotsFrame = Controls::frame(this, "Frame1", QStringLiteral("Pikanappit:"), 60, 0, 1455, 1935);
    for (int i = 0; i < Preferences::favouriteCount; ++i) {
        // Held in a variable so that the pointer from constData() stays valid during the call
        // below.
        const QByteArray name = "Option" + QByteArray::number(i + 1);
        // The tops run 240, 570 and on to 1560 for the fifth, which ends at 1845, inside the
        // frame's 1935; a sixth would need a taller frame.
        m_options[i] = Controls::option(slotsFrame, name.constData(), QStringLiteral("Paikka %1").arg(i + 1),
                                        120, 240 + i * 330, 1215, 285);
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] { chooseSlot(i); });
    }
    m_slotFrame = Controls::frame(this, "Frame2", m_editor.frameCaption(), 1590, 0, 4365, 1455);
    QLabel* nameLabel = Controls::label(m_slotFrame, "Label1", QStringLiteral("Nimi:"), 120, 330);
    m_nameBox = new QLineEdit(m_slotFrame);
    m_nameBox->setObjectName(QStringLiteral("Text1"));
    WidgetGeometry::place(m_nameBox, 960, 270, 3255, 330);
    nameLabel->setBuddy(m_nameBox);
    QLabel* fileLabel = Controls::label(m_slotFrame, "Label2", QStringLiteral("Kortisto:"), 120, 810);
    m_fileBox = new QLineEdit(m_slotFrame);
    m_fileBox->setObjectName(QStringLiteral("Text2"));
    WidgetGeometry::place(m_fileBox, 960, 750, 2775, 330);
    fileLabel->setBuddy(m_fileBox);
    QPushButton* browseButton =
        Controls::button(m_slotFrame, "Command1", QStringLiteral("..."), 3780, 750, 435, 330);
    browseButton->setAccessibleName(QStringLiteral("Valitse kortisto"));
    QPushButton* okButton = Controls::button(this, "Command2", QStringLiteral("OK"), 1590, 1545, 1395, 390);
    m_saveButton = Controls::button(this, "Command3", QStringLiteral("Tallenna"), 3075, 1545, 1395, 390);
    m_removeButton = Controls::button(this, "Command4", QStringLiteral("Poista"), 4560, 1545, 1395, 390);
    // Enter in either field presses OK, which closes the window without saving.
    okButton->setDefault(true);

    connect(m_nameBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.setName(text);
        showEditor();
    });
    connect(m_fileBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editor.setFile(text);
        showEditor();
    });
    connect(browseButton, &QPushButton::clicked, this, &FavouritesManager::browse);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_saveButton, &QPushButton::clicked, this, &FavouritesManager::save);
    connect(m_removeButton, &QPushButton::clicked, this, &FavouritesManager::clearSlot);
}

// Brings the widgets into line with the editor after each change. A field is set only when its
// text differs, since setText() moves the cursor to the end and would disturb typing in the middle
// of a name.
void FavouritesManager::showEditor()
{
    // Only what the user types is an edit: setText() raises no textEdited.
    if (m_nameBox->text() != m_editor.name())
        m_nameBox->setText(m_editor.name());
    if (m_fileBox->text() != m_editor.file())
        m_fileBox->setText(m_editor.file());
    m_slotFrame->setTitle(m_editor.frameCaption());
    m_saveButton->setEnabled(m_editor.canSave());
    m_removeButton->setEnabled(m_editor.canRemove());
}

void FavouritesManager::chooseSlot(int slot)
{
    m_editor.choose(slot);
    // After a click the button is checked already; this keeps it right for a call without one. The
    // slot must be in range: the editor ignores a wrong one, but this index does not.
    m_options[slot]->setChecked(true);
    showEditor();
}

void FavouritesManager::browse()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Valitse kortisto");
    request.initialName = QStringLiteral("*.crf");
    request.filter = FileDialogRequest::cardFileFilter();
    request.folder = m_dialogFolder;
    // A cancelled dialog leaves the field as it was.
    const std::optional<QString> chosen = m_prompts.openFile(request);
    if (!chosen)
        return;
    // Counts as an edit just as typing does, so saving becomes possible if the name is filled in
    // too.
    m_editor.setFile(*chosen);
    showEditor();
}

void FavouritesManager::save()
{
    const std::optional<FavouriteSlot> stored = m_editor.save();
    // Empty when the editor allows no saving, as with a name but no file; the settings then stay
    // untouched.
    if (!stored)
        return;
    // After clearSlot() the stored slot has neither name nor file, so this same step also removes
    // a favourite from the settings.
    m_preferences.change([slot = m_editor.chosenSlot(), &stored](Preferences& p) {
        p.favourites[std::size_t(slot)] = *stored;
    });
    showEditor();
}

void FavouritesManager::clearSlot()
{
    // Empties only the editor's fields. The settings keep the favourite until save(), so closing
    // the window now leaves it in place.
    m_editor.clearFields();
    showEditor();
}

} // namespace mirvano
