#pragma once

#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace mirvano {

// The files one running window keeps in the recovery folder: the edit being made and the cards
// deleted, under a name of its own held by a lock file, so that two windows (or two programs)
// never write over each other's, and a window that ended without cleaning up is found at the
// next start.
class RecoverySlot final {
public:
    // Claims a new slot in folder (created when missing).
    explicit RecoverySlot(const QString& folder);
    ~RecoverySlot();
    Q_DISABLE_COPY_MOVE(RecoverySlot)

    // The slots of programs that ended without cleaning up (their lock is free), each claimed
    // for this program. A slot whose program still runs is left alone.
    static std::vector<std::unique_ptr<RecoverySlot>> leftOvers(const QString& folder);

    QString id() const { return m_id; }
    // The recovery file of the card being edited.
    QString editFile() const;
    // The folder of the cards deleted in this slot.
    QString deletedFolder() const;
    bool isLocked() const;

    // Removes every file of the slot and its lock: a clean end, or a left-over slot settled.
    void removeAll();

private:
    RecoverySlot(const QString& folder, const QString& id);
    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace mirvano
