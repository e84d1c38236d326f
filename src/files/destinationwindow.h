#pragma once

#include <QDialog>

namespace mirvano {

class FolderLists;

// The destination of a copy or a move (object name Form17): a drive list and a folder list.
// "OK" accepts the folder shown; "Peruuta" does nothing.
class DestinationWindow final : public QDialog {
    Q_OBJECT
public:
    // caption: "Kopioi" or "Siirrä"; source: the file that goes, shown for screen readers.
    DestinationWindow(const QString& caption, const QString& source, const QString& startFolder,
                      QWidget* parent = nullptr);

    QString folder() const;
    void setFolder(const QString& folder);

private:
    FolderLists* m_lists = nullptr;
};

} // namespace mirvano
