#pragma once

#include "settings/preferences.h"

#include <QDialog>

#include <array>
#include <optional>

class QRadioButton;

namespace mirvano {

// "Valitse paikka" (object name Form16): which folder slot receives the file manager's folder.
class FolderSlotWindow final : public QDialog {
    Q_OBJECT
public:
    using Folders = std::array<QString, Preferences::folderSlotCount>;

    explicit FolderSlotWindow(const Folders& folders, QWidget* parent = nullptr);

    // The chosen slot (0..4) once accepted; nothing when no option was chosen.
    std::optional<int> chosenSlot() const;
    void chooseSlot(int slot);

private:
    std::array<QRadioButton*, Preferences::folderSlotCount> m_options{};
};

} // namespace mirvano
