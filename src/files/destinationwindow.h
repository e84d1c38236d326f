#pragma once

#include <QDialog>

class QLabel;

namespace mirvano {

class FolderLists;

// The destination of a copy or a move (object name Form17): a drive list, a folder list and
// the destination it makes. The destination is the folder highlighted in the folder list, and
// the window says which it is; "OK" accepts it, "Peruuta" does nothing.
class DestinationWindow final : public QDialog {
    Q_OBJECT
public:
    // caption: "Kopioi" or "Siirrä"; source: the file that goes, shown for screen readers.
    DestinationWindow(const QString& caption, const QString& source, const QString& startFolder,
                      QWidget* parent = nullptr);

    // The chosen destination: the highlighted folder.
    QString folder() const;
    void setFolder(const QString& folder);

private:
    void showDestination(const QString& folder);

    FolderLists* m_lists = nullptr;
    QLabel* m_destination = nullptr;
};

} // namespace mirvano
