#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace mirvano {

// A drive list, a folder list and (optionally) a file list that show one folder together.
// Linux has no drives: the drive list shows the mounted volumes and the home folder, and the
// drive of a folder is the volume that holds it. The folder list is a tree of the folders down
// to the shown one, then its subfolders.
class FolderLists final : public QObject {
    Q_OBJECT
public:
    // files may be null (a window that chooses only a folder).
    FolderLists(QComboBox* drives, QListWidget* folders, QListWidget* files, QObject* parent = nullptr);
    // Makes the lists "Drive1", "Dir1" and, unless its place is empty, "File1" in the frame at
    // these places (twips).
    static FolderLists* create(QWidget* frame, const QRect& drives, const QRect& folders, const QRect& files,
                               QObject* parent);

    QString folder() const { return m_folder; }
    // The folder highlighted in the folder list, which Enter or a double click would open; the
    // shown folder when none is highlighted.
    QString highlightedFolder() const;
    // Shows the folder, an absolute path; one that has gone away ends the tree where its parents end.
    void setFolder(const QString& folder);
    // The file list's name filters; the default lists every file.
    void setNameFilters(const QStringList& filters);
    // Reads the file list again; the selected name stays selected while it is there.
    void refreshFiles();
    // The selected file's name; empty with none selected.
    QString selectedName() const;
    // The selected file's full path; empty with none selected.
    QString selectedPath() const;
    // Selects a file by name; false when the list has none such.
    bool selectFile(const QString& name);

Q_SIGNALS:
    void folderChanged(const QString& folder);
    void folderHighlighted(const QString& folder);
    // The selection of the file list changed (the name is empty when nothing is selected).
    void fileSelected(const QString& name);

protected:
    // Enter in the folder list opens the highlighted folder and goes no further, so that it
    // never presses the window's default button as well.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrives();
    void fillFolders();
    void driveChosen(int index);
    void folderChosen(QListWidgetItem* item);

    QComboBox* m_drives;
    QListWidget* m_folders;
    QListWidget* m_files;
    QString m_folder;
    QStringList m_filters{QStringLiteral("*")};
};

} // namespace mirvano
