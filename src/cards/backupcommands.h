#pragma once

#include "cards/cardfilebackup.h"
#include "cards/dailybackup.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

class QProgressDialog;
class QWidget;

namespace mirvano {

class CardFiles;
class CardSession;
class CommandRegistry;
class Prompts;

// The daily backups of the card files as the user meets them: a copy taken when a card file is
// first opened on a day (a long one shows its progress, and the window goes on meanwhile), one
// message when a copy fails or must be skipped, and "Varmuuskopiot...", which shows what is kept
// and opens a copy of a backup.
class BackupCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        Prompts& prompts;
        CommandRegistry& commands;
        CardFiles& cardFiles;
        QWidget& window;
    };

    BackupCommands(const Parts& parts, const QString& folder);
    ~BackupCommands() override;
    Q_DISABLE_COPY_MOVE(BackupCommands)

    DailyBackup& daily() { return m_daily; }
    // "Varmuuskopiot...": shows what is kept of the open card file, then asks for one of its
    // backups and opens a copy of it.
    void openBackup();
    // Where the copy of a chosen backup goes: beside the card file (or in the home folder when
    // that folder cannot be written), under a name no file has. Empty when none could be found.
    static QString copyPathFor(const QString& cardFilePath, const QString& backupPath);

private:
    void showProgress(qint64 done, qint64 total);
    void copyEnded(const QString& cardFilePath, bool ok, const QString& error);
    void copySkipped(const QString& cardFilePath, const QString& reason);

    Parts m_parts;
    DailyBackup m_daily;
    QPointer<QProgressDialog> m_progress;
    QString m_copying;
    // A card file whose copy failed or was skipped is said once in a session.
    QSet<QString> m_failuresSaid;
    // Why each card file's last due copy was not taken, for the backups window.
    QHash<QString, QString> m_lastSkips;
};

} // namespace mirvano
