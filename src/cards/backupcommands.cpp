/*
 * Ties the copying done by DailyBackup to the user. A changed card file goes straight from the
 * session to m_daily, whose signals come back here to drive a progress bar and the failure and
 * skip messages. Separately, openBackup leads from the list of copies through a file dialog to a
 * fresh copy, and opens that copy rather than the backup itself.
 */
#include "cards/backupcommands.h"

#include "cards/backupoverview.h"
#include "cards/backupswindow.h"
#include "cards/cardfiles.h"
#include "cards/cardsession.h"
#include "platform/dialogbuttontexts.h"
#include "platform/privatefile.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/walkprogressdialog.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

namespace mirvano {

namespace {
constexpr int barSteps = 1000;
} // namespace

// The window is the QObject parent, so this object goes with it at the latest; the other parts are
// held by reference and must outlive it.
BackupCommands::BackupCommands(const Parts& parts, const QString& folder)
    : QObject(&parts.window), m_parts(parts), m_daily(folder)
{
    connect(&parts.session, &CardSession::cardFileChanged, &m_daily, &DailyBackup::cardFileOpened);
    // progressed carries only byte counts, so the path for the bar's label is kept here; started
    // has to come before the first progressed.
    connect(&m_daily, &DailyBackup::started, this, [this](const QString& path) { m_copying = path; });
    connect(&m_daily, &DailyBackup::progressed, this, &BackupCommands::showProgress);
    connect(&m_daily, &DailyBackup::finished, this, &BackupCommands::copyEnded);
    connect(&m_daily, &DailyBackup::skipped, this, &BackupCommands::copySkipped);
    connect(parts.commands.action(Command::Backups), &QAction::triggered, this, &BackupCommands::openBackup);
}

BackupCommands::~BackupCommands() = default;

void BackupCommands::showProgress(qint64 done, qint64 total)
{
    // copyEnded deletes the bar, which clears this QPointer, so the next copy builds a new one
    // with its own path in the label.
    if (!m_progress) {
        // Not modal: the window goes on while a big card file is copied.
        m_progress = new QProgressDialog(
            QStringLiteral("Varmuuskopioidaan kortistoa\n%1").arg(QDir::toNativeSeparators(m_copying)),
            DialogButtonTexts::cancel(), 0, barSteps, &m_parts.window);
        m_progress->setObjectName(QStringLiteral("backupProgress"));
        m_progress->setWindowTitle(QCoreApplication::applicationName());
        m_progress->setWindowModality(Qt::NonModal);
        m_progress->setMinimumDuration(WalkProgressDialog::showAfterMs);
        // Left on, these two would reset and hide the bar at its full value, though the copy ends
        // only with finished.
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        connect(m_progress, &QProgressDialog::canceled, &m_daily, &DailyBackup::stop);
    }
    // The bar counts in thousandths, since byte counts can pass the range of int: 3 GB done of 6
    // GB gives 500. Multiplying first keeps the fraction, and a total of zero shows an empty bar.
    m_progress->setValue(int(total > 0 ? done * barSteps / total : 0));
}

void BackupCommands::copyEnded(const QString& cardFilePath, bool ok, const QString& error)
{
    if (m_progress) {
        // Read before the delete. A cancelled copy ends silently and is not marked as said, so a
        // later failure of the same card file can still get its message.
        const bool cancelled = m_progress->wasCanceled();
        delete m_progress;
        if (cancelled)
            return;
    }
    if (ok || m_failuresSaid.contains(cardFilePath))
        return;
    m_failuresSaid.insert(cardFilePath);
    // The card file stays open and usable; only its copy is missing.
    m_parts.prompts.message(QStringLiteral("Kortistosta\n%1\nei voitu ottaa varmuuskopiota "
                                           "kansioon\n%2\n\n%3 Kortisto on silti käytettävissä.")
                                .arg(cardFilePath, QDir::toNativeSeparators(m_daily.folder()), error),
                            QStringLiteral("Varmuuskopio"), PromptIcon::Exclamation, PromptButtons::Ok);
}

void BackupCommands::copySkipped(const QString& cardFilePath, const QString& reason)
{
    // Stored before the early return, so the backups window gives the newest reason even when the
    // message is not repeated.
    m_lastSkips.insert(cardFilePath, reason);
    // The set is shared with copyEnded: a failure already told of silences a later skip of that
    // card file, and the other way round.
    if (m_failuresSaid.contains(cardFilePath))
        return;
    m_failuresSaid.insert(cardFilePath);
    m_parts.prompts.message(
        QStringLiteral("Kortistosta\n%1\nei otettu varmuuskopiota.\n\n%2\n\nKortisto on silti "
                       "käytettävissä.")
            .arg(SystemPath::displayed(cardFilePath), reason),
        QStringLiteral("Varmuuskopio"), PromptIcon::Exclamation, PromptButtons::Ok);
}

// For kortit.crf and a backup of 2026-12-15 the first name tried is "kortit (varmuuskopio
// 2026-12-15).crf", the next ends in ") 2.crf". The name is only looked up; no file is created.
QString BackupCommands::copyPathFor(const QString& cardFilePath, const QString& backupPath)
{
    const QFileInfo cardFile(cardFilePath);
    QString folder = cardFile.path();
    if (!QFileInfo(folder).isWritable())
        folder = QDir::homePath();
    const QString stem = QStringLiteral("%1 (varmuuskopio %2)")
                             .arg(cardFile.completeBaseName(),
                                  CardFileBackup::dayOf(backupPath).toString(QStringLiteral("yyyy-MM-dd")));
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? stem : QStringLiteral("%1 %2").arg(stem).arg(number);
        QString path = QDir(folder).filePath(name + QStringLiteral(".crf"));
        if (!QFileInfo::exists(path))
            return path;
    }
    // All 999 names are taken; openBackup treats the empty path as a failed copy.
    return QString();
}

void BackupCommands::openBackup()
{
    const QString cardFile = m_parts.session.cardFilePath();
    if (cardFile.isEmpty())
        return;
    // Read before any dialog: the proposal, the filter and the check of the chosen file all go by
    // this list.
    const QStringList copies = CardFileBackup::copiesOf(m_daily.folder(), cardFile);
    const QString title = QStringLiteral("Varmuuskopiot");
    if (copies.isEmpty()) {
        m_parts.prompts.message(
            QStringLiteral("Kortistosta\n%1\nei ole vielä varmuuskopioita.").arg(cardFile), title,
            PromptIcon::Information, PromptButtons::Ok);
        return;
    }
    BackupsWindow kept(cardFile, BackupOverview::of(m_daily.folder(), cardFile), m_daily.bound(),
                       m_lastSkips.value(cardFile), &m_parts.window);
    if (m_parts.prompts.exec(kept) != QDialog::Accepted)
        return;
    // Without a selected row the index is -1, and value falls back on the first copy.
    const QString proposed = copies.value(kept.selectedCopy(), copies.front());
    // Cuts the 14 characters of date and suffix off a copy's name: one ending in "2026-12-15.crf"
    // keeps what stands before that and gets "*.crf", which matches copies of other days too.
    const QString pattern =
        QFileInfo(copies.front()).fileName().chopped(int(QStringLiteral("0000-00-00.crf").size())) +
        QStringLiteral("*.crf");
    FileDialogRequest request;
    request.title = title;
    request.initialName = QFileInfo(proposed).fileName();
    request.filter = QStringLiteral("Kortiston varmuuskopiot (%1)|%1|").arg(pattern);
    request.folder = m_daily.folder();
    const std::optional<QString> chosen = m_parts.prompts.openFile(request);
    if (!chosen)
        return;
    // Only a backup of this card file from the backup folder is copied, never any other file; a
    // name typed without a folder is one in the backup folder the dialog showed.
    const QString backup = SystemPath::absolute(*chosen, request.folder);
    // Compared as exact text, so the path must be absolute and spelled as copiesOf gives it.
    if (!copies.contains(backup)) {
        m_parts.prompts.message(
            QStringLiteral("Tiedosto\n%1\nei ole tämän kortiston varmuuskopio.").arg(*chosen), title,
            PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    const QString target = copyPathFor(cardFile, backup);
    // The copy is no more readable than the backup, which is no more readable than the card file.
    if (target.isEmpty() || !PrivateFile::copy(backup, target, nullptr)) {
        m_parts.prompts.message(
            QStringLiteral("Varmuuskopiota ei voitu kopioida avattavaksi:\n%1\n\nLevy voi olla "
                           "täynnä tai kansio kirjoitussuojattu.")
                .arg(target.isEmpty() ? *chosen : target),
            title, PromptIcon::Critical, PromptButtons::Ok);
        return;
    }
    // The copy opens as a card file of its own; the original and the backup stay as they were.
    static_cast<void>(m_parts.cardFiles.open(target, CardFiles::Source::FileManager));
}

} // namespace mirvano
