/*
 * Decides on the object's own thread whether an opened card file needs a copy, and takes the copy
 * on a worker thread. An opening goes through the checks in start, the worker reports back by
 * calls posted to the object's thread, and ended joins the worker before it starts the file that
 * waited. The worker leaves m_running and m_waiting alone; m_stop is the flag both threads share,
 * hence atomic.
 */
#include "cards/dailybackup.h"

#include "cards/cardfilebackup.h"
#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace mirvano {

DailyBackup::DailyBackup(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_today([] { return QDate::currentDate(); })
{
    // No copy of this instance runs yet, so whatever is unlocked is a killed copy's.
    CardFileBackup::removeLeftovers(m_folder);
}

DailyBackup::~DailyBackup()
{
    // Set before the join, so that the worker is told to give up at its next progress report.
    m_stop = true;
    waitForCopy();
}

void DailyBackup::waitForCopy()
{
    if (m_thread.joinable())
        m_thread.join();
}

void DailyBackup::cardFileOpened(const QString& cardFilePath)
{
    if (cardFilePath.isEmpty())
        return;
    if (m_running) {
        // Only the latest opening waits: if B and then C are opened while A is copied, C replaces
        // B.
        m_waiting = cardFilePath;
        return;
    }
    start(cardFilePath);
}

void DailyBackup::start(const QString& cardFilePath)
{
    // Read once, so a copy that runs past midnight keeps the date it was checked under.
    const QDate today = m_today();
    if (QFile::exists(QDir(m_folder).filePath(CardFileBackup::copyName(cardFilePath, today))))
        return;
    // Said once the event loop runs again, so a card file opened at start is not held up.
    const auto skip = [this, cardFilePath](const QString& reason) {
        QMetaObject::invokeMethod(
            this, [this, cardFilePath, reason] { Q_EMIT skipped(cardFilePath, reason); },
            Qt::QueuedConnection);
    };
    QString reason;
    if (!PrivateFolder::prepare(m_folder, &reason, m_user)) {
        skip(reason);
        return;
    }
    if (CardFileBackup::isUnchanged(m_folder, cardFilePath))
        return;
    const qint64 size = QFileInfo(cardFilePath).size();
    // When the free room cannot be learnt, the copy goes ahead.
    if (const auto space = m_space(m_folder); space && !m_bound.leavesRoom(size, *space)) {
        skip(QStringLiteral("Levylle jäisi kopion jälkeen alle %1 % vapaata tilaa: vapaana on %2, "
                            "ja kopio veisi %3.")
                 .arg(m_bound.freePercent)
                 .arg(BackupBound::sizeText(space->available), BackupBound::sizeText(size)));
        return;
    }
    // Assigning to a std::thread that is still joinable would end the program.
    waitForCopy();
    m_running = true;
    m_stop = false;
    Q_EMIT started(cardFilePath);
    m_thread = std::thread([this, cardFilePath, today] {
        QString error;
        const bool ok = CardFileBackup::take(
            cardFilePath, m_folder, today,
            [this](qint64 done, qint64 total) {
                QMetaObject::invokeMethod(this, [this, done, total] { Q_EMIT progressed(done, total); });
                return !m_stop.load();
            },
            &error, CardFileBackup::pagesPerStep, m_bound);
        QMetaObject::invokeMethod(this, [this, cardFilePath, ok, error] { ended(cardFilePath, ok, error); });
    });
}

void DailyBackup::ended(const QString& cardFilePath, bool ok, const QString& error)
{
    m_running = false;
    waitForCopy();
    Q_EMIT finished(cardFilePath, ok, error);
    if (!m_waiting.isEmpty())
        start(std::exchange(m_waiting, QString()));
}

} // namespace mirvano
