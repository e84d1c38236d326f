#pragma once

#include <QDialog>

class QLabel;

namespace mirvano {

class FolderLists;
class Prompts;

// The add-picture window "Lisää kuva" (object name Form18): drive, folder and file lists, a preview, and
// "Lisää", which attaches the chosen picture to the card being edited by PictureAttachment.
class AddPictureWindow final : public QDialog {
    Q_OBJECT
public:
    // The lists open at startFolder, the program's working folder.
    AddPictureWindow(Prompts& prompts, const QString& pictureFolder, bool copyToPictureFolder,
                     const QString& startFolder, QWidget* parent = nullptr);

    // The folder the lists show.
    QString folder() const;
    void setFolder(const QString& folder);
    // Selects a file of the file list by name and previews it; false when the list has none such.
    bool selectFile(const QString& name);
    // "Lisää": accepts the window when the card's picture changed.
    void attachSelected();
    // The card's new picture reference once the window was accepted.
    QString attachedReference() const { return m_reference; }

private:
    void createLists();
    void preview();

    Prompts& m_prompts;
    QString m_pictureFolder;
    bool m_copy;
    QString m_reference;
    FolderLists* m_lists = nullptr;
    QLabel* m_preview = nullptr;
};

} // namespace mirvano
