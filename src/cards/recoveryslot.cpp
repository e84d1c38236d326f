#include "cards/recoveryslot.h"

#include "cards/recoveryfile.h"
#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QUuid>

namespace mirvano {

namespace {
const QString editSuffix = QStringLiteral(".muokkaus");
const QString lockSuffix = QStringLiteral(".lukko");
const QString deletedSuffix = QStringLiteral(".poistetut");

// Only names the program makes count; anything else in the folder is left alone.
bool isSlotId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(id).hasMatch();
}
} // namespace

// Id128 gives 32 lowercase hex digits without dashes, the form isSlotId demands; in another form
// leftOvers would pass the slot by.
RecoverySlot::RecoverySlot(const QString& folder)
    : RecoverySlot(folder, QUuid::createUuid().toString(QUuid::Id128))
{}

RecoverySlot::RecoverySlot(const QString& folder, const QString& id)
    : m_folder(folder), m_id(id),
      m_lock(std::make_unique<QLockFile>(folder + QLatin1Char('/') + id + lockSuffix))
{
    // The program's own folder, narrowed to its user when an older version made it open.
    static_cast<void>(PrivateFolder::makeOwn(folder));
    // A lock whose program is gone is taken over at once; a live one is never waited for.
    m_lock->setStaleLockTime(0);
    static_cast<void>(m_lock->tryLock(0));
}

// Destruction releases the lock but leaves the slot's files, so a later leftOvers can find them;
// removeAll is what clears them.
RecoverySlot::~RecoverySlot() = default;

std::vector<std::unique_ptr<RecoverySlot>> RecoverySlot::leftOvers(const QString& folder)
{
    std::vector<std::unique_ptr<RecoverySlot>> found;
    const QDir dir(folder);
    QStringList ids;
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        for (const QString& suffix : {editSuffix, deletedSuffix}) {
            if (name.endsWith(suffix)) {
                const QString id = name.chopped(suffix.size());
                // A slot with both an edit file and a deleted folder appears twice in the listing
                // but must be claimed once.
                if (isSlotId(id) && !ids.contains(id))
                    ids << id;
            }
        }
    }
    ids.sort();
    for (const QString& id : ids) {
        auto slot = std::unique_ptr<RecoverySlot>(new RecoverySlot(folder, id));
        if (slot->isLocked())
            found.push_back(std::move(slot));
    }
    return found;
}

QString RecoverySlot::editFile() const
{
    return m_folder + QLatin1Char('/') + m_id + editSuffix;
}

QString RecoverySlot::deletedFolder() const
{
    return m_folder + QLatin1Char('/') + m_id + deletedSuffix;
}

bool RecoverySlot::isLocked() const
{
    return m_lock->isLocked();
}

void RecoverySlot::removeAll()
{
    QFile::remove(editFile());
    // A link in the folder's place goes alone: what it points at is not the slot's to empty.
    if (QFileInfo(deletedFolder()).isSymLink())
        QFile::remove(deletedFolder());
    else
        QDir(deletedFolder()).removeRecursively();
    m_lock->unlock();
}

} // namespace mirvano
