#pragma once

#include "favourites/favouriteeditor.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mirvano {

class LivePreferences;
class Prompts;

// "Suosikkienhallinta" (object name Form19): edits the five favourite slots one at a time.
// "Tallenna" puts the shown slot into the settings at once; the rules are FavouriteEditor's.
class FavouritesManager final : public QDialog {
    Q_OBJECT
public:
    // The card-file chooser of "Selaa..." starts in dialogFolder.
    FavouritesManager(Prompts& prompts, LivePreferences& preferences, QString dialogFolder,
                      QWidget* parent = nullptr);

    void chooseSlot(int slot);
    // "...": a card file for the shown slot.
    void browse();
    void save();
    void clearSlot();

private:
    void createControls();
    // The fields and buttons from the editor, without counting as the user's edits.
    void showEditor();

    FavouriteEditor m_editor;
    Prompts& m_prompts;
    LivePreferences& m_preferences;
    QString m_dialogFolder;
    std::array<QRadioButton*, Preferences::favouriteCount> m_options{};
    QGroupBox* m_slotFrame = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_fileBox = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_removeButton = nullptr;
};

} // namespace mirvano
