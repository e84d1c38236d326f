#include "cards/cardfilebackup.h"

#include "cards/sqlitedatabase.h"
#include "platform/failure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace mirvano {

namespace {
// Card files of the same name in different folders keep copies of their own.
QString folderMark(const QString& cardFilePath)
{
    const QByteArray absolute = QFileInfo(cardFilePath).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(absolute, QCryptographicHash::Sha1).toHex().left(8));
}

QString stem(const QString& cardFilePath)
{
    return QFileInfo(cardFilePath).completeBaseName() + QLatin1Char('-') + folderMark(cardFilePath) +
           QLatin1Char('-');
}
} // namespace

QString CardFileBackup::copyName(const QString& cardFilePath, QDate day)
{
    return stem(cardFilePath) + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".crf");
}

QStringList CardFileBackup::copiesOf(const QString& folder, const QString& cardFilePath)
{
    const QString prefix = stem(cardFilePath);
    static const QRegularExpression dated(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}\\.crf$"));
    QStringList copies;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        if (name.startsWith(prefix) && dated.match(name.mid(prefix.size())).hasMatch())
            copies << QDir(folder).filePath(name);
    }
    return copies;
}

void CardFileBackup::rotate(const QString& folder, const QString& cardFilePath, int kept)
{
    const QStringList copies = copiesOf(folder, cardFilePath);
    for (qsizetype i = kept; i < copies.size(); ++i)
        QFile::remove(copies[i]);
}

bool CardFileBackup::take(const QString& cardFilePath, const QString& folder, QDate day,
                          const std::function<bool(qint64 done, qint64 total)>& progress, QString* error,
                          int pagesPerStep)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = Failure::ofErrno(errno).text();
        return false;
    }
    const auto source = SqliteDatabase::open(cardFilePath, error, SqliteDatabase::Access::ReadOnly);
    if (!source)
        return false;
    const QString target = QDir(folder).filePath(copyName(cardFilePath, day));
    const QString temporary = target + QStringLiteral(".kesken");
    QFile::remove(temporary);
    const bool copied = source->copyTo(temporary, progress, error, pagesPerStep);
    if (!copied || (QFile::exists(target) && !QFile::remove(target)) || !QFile::rename(temporary, target)) {
        if (copied && error)
            *error = Failure::ofErrno(errno).text();
        QFile::remove(temporary);
        return false;
    }
    rotate(folder, cardFilePath);
    return true;
}

DailyBackup::DailyBackup(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_today([] { return QDate::currentDate(); })
{}

DailyBackup::~DailyBackup()
{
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
        m_waiting = cardFilePath;
        return;
    }
    start(cardFilePath);
}

void DailyBackup::start(const QString& cardFilePath)
{
    const QDate today = m_today();
    if (QFile::exists(QDir(m_folder).filePath(CardFileBackup::copyName(cardFilePath, today))))
        return;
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
            &error);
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
