#pragma once

#include <QDialog>

class QTreeWidget;

namespace mirvano {

struct BackupBound;
struct BackupOverview;

// "Varmuuskopiot": what is kept of the open card file (each copy's day and size, their total), by
// which rule, and why the last copy was not taken when it was not. "Avaa kopio..." goes on to
// choose the copy to open, the one selected here proposed.
class BackupsWindow final : public QDialog {
    Q_OBJECT
public:
    BackupsWindow(const QString& cardFilePath, const BackupOverview& overview, const BackupBound& bound,
                  const QString& lastSkip, QWidget* parent = nullptr);

    // The row of the copy selected (0 the newest).
    int selectedCopy() const;

private:
    QTreeWidget* m_copies = nullptr;
};

} // namespace mirvano
