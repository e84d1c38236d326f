#pragma once

#include "files/fileoperations.h"
#include "settings/preferences.h"

#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenuBar;
class QWidget;

namespace mirvano {

class FolderLists;
class LivePreferences;
class Prompts;

// "Mirvano tiedostojenhallinta" (object name Form15): drive, folder and file lists, a preview
// of bitmaps and icons, and one file at a time opened as the card file, copied, moved, deleted
// or renamed. Its five folder slots are kept in the settings.
class FileManagerWindow final : public QDialog {
    Q_OBJECT
public:
    enum class FileType { CardFiles, Pictures, All, Other };
    // Client widths in twips: narrow without a preview, wide with one.
    static constexpr int designWidth = 6345;
    static constexpr int narrowWidth = 6465;
    static constexpr int wideWidth = 9000;

    struct Parts {
        Prompts& prompts;
        LivePreferences& preferences;
        // The card file open in the main window: it is never deleted, moved or renamed here.
        QString openCardFile;
        // The program's working folder: the lists start there, and so does the chooser of "Siirrä".
        QString workingFolder;
        // Opens a card file in the main window; false when it did not open.
        std::function<bool(const QString&)> openInMainWindow;
    };

    explicit FileManagerWindow(Parts parts, QWidget* parent = nullptr);

    FolderLists& lists() { return *m_lists; }
    int widthTwips() const { return m_widthTwips; }
    FileType fileType() const { return m_fileType; }

    // "Avaa": a card file opens in the main window and the file manager closes.
    void openSelected();
    // presetDestination: the destination window starts on this window's folder, else on the
    // process's current folder.
    void copySelected(bool presetDestination = true);
    void moveSelected(bool presetDestination = true);
    void deleteSelected();
    void renameSelected();
    void setFileType(FileType type);
    void goToDefaultFolder();
    void goToProgramFolder();
    // Stores the shown folder in a folder slot chosen in the folder-slot window.
    void storeFolderSlot();
    void goToFolderSlot(int slot);

private:
    void createControls();
    void createMenus(QMenuBar* bar);
    void showFolderSlots();
    void preview(const QString& name);
    void setWidthTwips(int twips);
    void copyOrMove(FileOperations::Kind kind, bool presetDestination);
    bool refuseOpenCardFile(FileOperations::Kind kind, const QString& path);
    void report(FileOperations::Kind kind, FileOperations::Outcome outcome, const QString& path);
    void goToFolder(const QString& folder);

    Parts m_parts;
    FolderLists* m_lists = nullptr;
    QWidget* m_content = nullptr;
    QGroupBox* m_previewFrame = nullptr;
    QLabel* m_bitmapPreview = nullptr;
    QLabel* m_iconPreview = nullptr;
    std::array<QAction*, 4> m_typeItems{};
    std::array<QAction*, Preferences::folderSlotCount> m_slotItems{};
    FileType m_fileType = FileType::All;
    int m_widthTwips = designWidth;
};

} // namespace mirvano
