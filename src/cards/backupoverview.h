#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mirvano {

// What is kept of a card file in the backup folder, as the backups window shows it.
struct BackupOverview {
    struct Copy {
        QString path;
        QDate day;
        qint64 bytes = 0;
    };

    QList<Copy> copies; // newest first
    qint64 totalBytes = 0;

    static BackupOverview of(const QString& folder, const QString& cardFilePath);
    // One row a copy: its day and its size, "15.12.2026" and "4,1 Gt".
    QList<QStringList> rows() const;
    // "Tallessa on 3 varmuuskopiota, yhteensä 12,3 Gt."
    QString summary() const;
};

} // namespace mirvano
