/*
 * Runs whole main windows on temporary card files and checks that unsaved edits, deleted cards and
 * daily backups can be brought back. A test puts card files and perhaps a recovery file in place,
 * queues the answers to the coming questions, starts the window, and then compares what was asked,
 * what the boxes show and what the card file holds. Answers have to be queued before the call that
 * asks, because questions are answered from that queue while the start or the command is running.
 * The recovery and backup folders are shared by the windows and tests here, so they are emptied
 * between tests.
 */
#include "app/recoveryoffer.h"
#include "cards/backupcommands.h"
#include "cards/cardfilebackup.h"
#include "cards/cardfiles.h"
#include "cards/dailybackup.h"
#include "cards/deletedcards.h"
#include "cards/editrecovery.h"
#include "cards/recoveryfile.h"
#include "cards/recoveryslot.h"
#include "editing/cardediting.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "platform/keptfolders.h"
#include "readonlyfile.h"
#include "startedin.h"
#include "testmain.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace mirvano;
using test::MainWindowFixture;
using test::TestEnvironment;

namespace {
// Card rows hold this form, while boxText gives plain text, so a test that checks both the file
// and the window needs both forms of the same title.
QString rtf(const QString& plain)
{
    return TestEnvironment::rtfOf(plain);
}

// A file that cannot be opened reads as empty, so a card file that has vanished differs from the
// bytes taken earlier.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a program that was killed in the middle of an edit leaves behind.
void leaveRecovery(const QByteArray& bytes)
{
    // The slot gives the file name a window would use and lives only until this function returns.
    // It must be gone before the window starts, since an edit held by a running window is not
    // taken for a left-over.
    RecoverySlot slot(KeptFolders::recovery());
    QFile file(slot.editFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Encodes the card so that the file is a valid one; the overload for bytes writes them as they
// are, which the tests of damaged files need.
void leaveRecovery(const KeptCard& card)
{
    leaveRecovery(RecoveryFile::encode(card));
}

// For tests that look at the title alone; the other fields stay empty.
CardFields titled(const QString& title)
{
    CardFields fields;
    fields.title = title;
    return fields;
}

// No edit or deleted card is kept for any window (a running window's lock may be there).
bool nothingKept()
{
    // The two patterns leave lock files out of the count. Folders are listed too, so a folder with
    // such a name also counts as something kept, and a recovery folder that does not exist counts
    // as nothing kept.
    return QDir(KeptFolders::recovery())
        .entryList({QStringLiteral("*.muokkaus"), QStringLiteral("*.poistetut")},
                   QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
        .isEmpty();
}

// Where the recovered card shows.
enum class Place { SameCard, NewCard, DeletedSince, CardFileGone };
} // namespace

// Test data columns carry their values as meta types, so Place is declared one before addColumn
// and QFETCH use it. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Place)

class TestNothingLost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row, when the windows local to the test are already gone.
    // What one test leaves, such as the recovery kept for a read-only card file, would otherwise
    // be offered to the next test's window.
    void cleanup()
    {
        MIRVANO_VERIFY_PROMPTS_SETTLED();
        QDir(KeptFolders::recovery()).removeRecursively();
        QDir(KeptFolders::backups()).removeRecursively();
    }

    void yesShowsTheRecoveredCardForSaving_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<CardMode>("mode");
        QTest::addColumn<QString>("said");
        // What the question says the card replaces in its card file; empty: it names none.
        QTest::addColumn<QString>("replaces");
        // The recovered card has row 2, and the second card of the file is Toka, so that is the
        // title the question has to give even though the recovered title is "Toka korjattu".
        QTest::newRow("the card edited") << Place::SameCard << CardMode::EditingCard << QString()
                                         << QStringLiteral("se korvaa kortiston kortin: Toka\n");
        QTest::newRow("a new card") << Place::NewCard << CardMode::AddingCard << QString() << QString();
        // The card file is there but the row is not, so the card is to be added as a new one, with
        // a message after the question.
        QTest::newRow("a card deleted since")
            << Place::DeletedSince << CardMode::AddingCard
            << QStringLiteral("Kortti on poistettu kortistosta")
            << QStringLiteral("Kortistossa ei enää ole korttia, jonka se korvaisi");
        QTest::newRow("a card file gone")
            << Place::CardFileGone << CardMode::AddingCard << QStringLiteral("ei enää löydy") << QString();
    }
    // Goes through one recovery from offer to save: the question, the card shown but not yet
    // written, the rows after saving, and a second start that must ask nothing.
    void yesShowsTheRecoveredCardForSaving()
    {
        QFETCH(Place, place);
        QFETCH(CardMode, mode);
        QFETCH(QString, said);
        QFETCH(QString, replaces);
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka", "Toka", "Kolmas"});
        const QString recovered = rtf(QStringLiteral("Toka korjattu"));
        // The base case is an edit of row 2 in a file of three cards; the conditions below change
        // one value each to make the other places.
        KeptCard card{QFileInfo(cards).absoluteFilePath(), 2,
                      CardFields{recovered, rtf(QStringLiteral("Teksti")), rtf(QStringLiteral("Lähde")),
                                 QString(), QString()}};
        // Row 0 stands for a card that was never stored.
        if (place == Place::NewCard)
            card.rowId = 0;
        // The file has three cards, so row 99 matches none of them.
        if (place == Place::DeletedSince)
            card.rowId = 99;
        // This folder is never made, so the path cannot be opened and the card must end up in the
        // card file given at the start.
        if (place == Place::CardFileGone)
            card.cardFilePath = fx.env.path(QStringLiteral("poistettu/kortit.crf"));
        leaveRecovery(card);
        const QByteArray before = bytesOf(cards);
        // Yes answers the offer. The Ok is queued just for the rows where a message follows it.
        fx.prompts.answer(PromptAnswer::Yes);
        if (!said.isEmpty())
            fx.prompts.answer(PromptAnswer::Ok);
        QVERIFY(fx.start(cards));
        const auto& offer = fx.prompts.asked().at(0);
        QCOMPARE(offer.title, QStringLiteral("Tallentamaton kortti"));
        QCOMPARE(offer.buttons, PromptButtons::YesNo);
        QVERIFY2(offer.text.contains(QStringLiteral("Palautetaanko tallentamaton kortti?")),
                 qPrintable(offer.text));
        QVERIFY(offer.text.contains(QStringLiteral("Kortti: Toka korjattu\n")));
        // "korva" begins both "korvaa" and "korvaisi", so its absence rules out either wording
        // about a replaced card.
        if (replaces.isEmpty())
            QVERIFY2(!offer.text.contains(QStringLiteral("korva")), qPrintable(offer.text));
        else
            QVERIFY2(offer.text.contains(replaces), qPrintable(offer.text));
        if (!said.isEmpty())
            QVERIFY2(fx.prompts.asked().at(1).text.contains(said), qPrintable(fx.prompts.asked().at(1).text));
        QCOMPARE(fx.mode(), mode);
        QCOMPARE(fx.boxText(1), QStringLiteral("Toka korjattu"));
        QCOMPARE(fx.boxText(3), QStringLiteral("Lähde"));
        // Shown, not stored: the card file is as it was until "Tallenna".
        QCOMPARE(bytesOf(cards), before);
        // While a card is edited or added this button saves it, which is the first moment the card
        // file may change.
        fx.button("UniNappi")->click();
        QCOMPARE(fx.mode(), CardMode::Browsing);
        const QList<QStringList> rows = TestEnvironment::rowsOf(cards);
        const QStringList titles = {rows.at(0).at(0), rows.at(1).at(0), rows.last().at(0)};
        // An edited card replaces its row, so three cards stay three. In the other places the card
        // is added: three become four, the recovered one is last and the second row is still the
        // old Toka.
        if (place == Place::SameCard) {
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows.at(1).at(0), recovered);
        } else {
            QCOMPARE(rows.size(), 4);
            QCOMPARE(rows.last().at(0), recovered);
            QCOMPARE(rows.at(1).at(0), rtf(QStringLiteral("Toka")));
        }
        // Saved: nothing is left to offer again.
        fx.window->editRecovery().waitForWrites();
        // The recovery file is written and removed apart from the click, so the test waits for
        // that before it ends the window. The list of questions goes on over a restart: an
        // unchanged size, 1 or 2, means the second start asked nothing.
        fx.restart();
        QVERIFY(fx.start(cards));
        QCOMPARE(fx.prompts.asked().size(), said.isEmpty() ? 1 : 2);
    }

    // A card file that cannot take the recovered card: the user is told why, and the card stays
    // kept for a later start instead of being shown where it could not be saved.
    void aRecoveryForAReadOnlyCardFileIsKept()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka", "Toka"});
        leaveRecovery(
            KeptCard{QFileInfo(cards).absoluteFilePath(), 1, titled(rtf(QStringLiteral("Muutettu")))});
        // Taken before the start, so that the comparison further down also covers anything the
        // refused recovery might have written.
        const QByteArray before = bytesOf(cards);
        // Made after the card file has been written, and kept to the end of the test so that the
        // file stays read-only through the start and the restart.
        const test::ReadOnlyFile readOnly(cards);
        // Some users, such as root, can write in spite of the permissions. The refusal could not
        // be seen there, so the test is skipped rather than failed.
        if (!readOnly.isEnforced())
            QSKIP(qPrintable("read-only files are not enforced here: " + readOnly.whyNot()));
        // Yes accepts the recovery and Ok closes the message that says why it cannot be done.
        fx.prompts.answer(PromptAnswer::Yes);
        fx.prompts.answer(PromptAnswer::Ok);
        QVERIFY(fx.start(cards));
        QCOMPARE(fx.prompts.asked().size(), 2);
        const QString said = fx.prompts.asked().at(1).text;
        QVERIFY2(said.startsWith(QStringLiteral("Tallentamatonta korttia ei voi palauttaa kortistoon")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("Tiedosto on kirjoitussuojattu.")), qPrintable(said));
        QCOMPARE(fx.mode(), CardMode::Browsing);
        QCOMPARE(fx.boxText(1), QStringLiteral("Eka"));
        QCOMPARE(bytesOf(cards), before);
        // The window has to end first: this shows that a clean end does not take away a recovery
        // that was never brought back.
        fx.restart();
        QVERIFY(!nothingKept());
    }

    // A recovery file may name any card file and any card in it, under a title of its own: the
    // question names the card that "Tallenna" would replace, by its title in that file.
    void recoveryForAnotherCardFileNamesTheCardItReplaces()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka"});
        const QString other = fx.env.makeCardFile("muut.crf", QStringList{"Tärkeä kortti", "Toinen"});
        // Row 1 of the other file is "Tärkeä kortti", while the kept title is "Vieras kortti". The
        // two differ so that the question can be seen to name both.
        leaveRecovery(KeptCard{QFileInfo(other).absoluteFilePath(), 1,
                               CardFields{rtf(QStringLiteral("Vieras kortti")), rtf(QStringLiteral("Vieras")),
                                          QString(), QString(), QString()}});
        const QList<QStringList> before = TestEnvironment::rowsOf(other);
        fx.prompts.answer(PromptAnswer::Yes);
        QVERIFY(fx.start(cards));
        const QString asked = fx.prompts.asked().at(0).text;
        QVERIFY2(asked.contains(QStringLiteral("Kortti: Vieras kortti\n")), qPrintable(asked));
        QVERIFY2(
            asked.contains(QStringLiteral("Tallennettaessa se korvaa kortiston kortin: Tärkeä kortti\n")),
            qPrintable(asked));
        QVERIFY(asked.contains(QDir::toNativeSeparators(QFileInfo(other).absoluteFilePath())));
        // Shown over that card for the user to save or cancel; nothing is written yet.
        QCOMPARE(fx.session().cardFilePath(), QFileInfo(other).absoluteFilePath());
        QCOMPARE(fx.mode(), CardMode::EditingCard);
        QCOMPARE(fx.boxText(1), QStringLiteral("Vieras kortti"));
        QCOMPARE(TestEnvironment::rowsOf(other), before);
        // While a card is edited this button cancels; while browsing it deletes. No answer is
        // queued, as cancelling asks nothing here.
        fx.button("UniPoista")->click();
        QCOMPARE(TestEnvironment::rowsOf(other), before);
    }

    // A refused recovery is discarded for good: the card file keeps its bytes and the next start
    // asks nothing.
    void noLeavesTheCardFileAsItWas()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka", "Toka"});
        leaveRecovery(
            KeptCard{QFileInfo(cards).absoluteFilePath(), 1, titled(rtf(QStringLiteral("Muutettu")))});
        const QByteArray before = bytesOf(cards);
        fx.prompts.answer(PromptAnswer::No);
        QVERIFY(fx.start(cards));
        QCOMPARE(fx.mode(), CardMode::Browsing);
        QCOMPARE(fx.boxText(1), QStringLiteral("Eka"));
        // Ends the window before the folder is looked at; the recovery must be gone by then and
        // not wait for another start.
        fx.restart();
        QVERIFY(nothingKept());
        QCOMPARE(bytesOf(cards), before);
        QVERIFY(fx.start(cards));
        // Still the one question from the first start, as the list of questions is not emptied by
        // a restart.
        QCOMPARE(fx.prompts.asked().size(), 1);
    }

    void damagedOrForeignRecoveryIsIgnoredWithAMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = RecoveryFile::encode(KeptCard{QStringLiteral("/x.crf"), 1, {}});
        // Changes one character and keeps the length, so the damage is in the content alone.
        QTest::newRow("damaged") << QByteArray(good).replace("L3guY3Jm", "L3guY3Jn");
        QTest::newRow("cut short") << good.left(good.size() / 2);
        // The literal is in two parts because E is a hexadecimal digit and would be read into the
        // \x7f escape. The size is given as 7, for the 1 + 3 + 3 bytes.
        QTest::newRow("foreign") << QByteArray("\x7f"
                                               "ELF\x02\x01\x01",
                                               7);
    }
    void damagedOrForeignRecoveryIsIgnoredWithAMessage()
    {
        QFETCH(QByteArray, bytes);
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka"});
        // Written without encoding, through the overload for bytes.
        leaveRecovery(bytes);
        fx.prompts.answer(PromptAnswer::Ok);
        QVERIFY(fx.start(cards));
        QCOMPARE(fx.prompts.asked().size(), 1);
        QVERIFY2(fx.prompts.asked().at(0).text.contains(QStringLiteral("ei voitu käyttää")),
                 qPrintable(fx.prompts.asked().at(0).text));
        QCOMPARE(fx.prompts.asked().at(0).buttons, PromptButtons::Ok);
        QCOMPARE(fx.mode(), CardMode::Browsing);
        // The window is still running, so the unusable file was removed during the start and is
        // not reported again at the next one.
        QVERIFY(nothingKept());
    }

    // A card file named on the command line without a folder is the one in the folder the program
    // was started in, also once the working folder has moved to the default folder, which holds a
    // card file of the same name.
    void aRelativeCommandLinePathKeepsItsMeaningWhenTheFolderMoves()
    {
        // Locals are destroyed in reverse order: the window first, then StartedIn, and this folder
        // last, when nothing works in it any more.
        const QTemporaryDir shellFolder;
        QVERIFY(shellFolder.isValid());
        const QString shell = QDir::cleanPath(shellFolder.path());
        const test::StartedIn startedIn(shell);
        QVERIFY(startedIn.isValid());
        MainWindowFixture fx;
        const QString working = fx.env.path("oletus");
        QVERIFY(QDir().mkpath(working));
        const QString given = shell + "/kortit.crf";
        // Both files get the same name but hold different titles, so the title shown tells which
        // of them was opened.
        QVERIFY(QFile::rename(fx.env.makeCardFile("a.crf", QStringList{"Kuoressa"}), given));
        QVERIFY(QFile::rename(fx.env.makeCardFile("b.crf", QStringList{"Oletuskansiossa"}),
                              working + "/kortit.crf"));
        // Has to be set before the start, which reads the default folder from it and moves the
        // working folder there.
        fx.settings.write("Startup", "OletusHak", working);
        // The bare name must mean the file in the shell's folder. Looked up in the moved working
        // folder it would open the other file and show "Oletuskansiossa".
        QVERIFY(fx.start("kortit.crf"));
        QCOMPARE(fx.window->workingFolder().path(), working);
        QCOMPARE(fx.session().cardFilePath(), given);
        QCOMPARE(fx.boxText(1), QString("Kuoressa"));
        // The setting keeps the command line as it was given.
        QCOMPARE(fx.window->preferences().value().defaultCardFile, QString("kortit.crf"));
        // An edit is kept for the card file that is open.
        EditRecovery& recovery = fx.window->editRecovery();
        // A short delay makes the recovery file appear soon after typing, so the wait below is
        // brief.
        recovery.setDelay(1);
        fx.box(1)->setFocus();
        QVERIFY(fx.window->editing().ensureEditMode(CardEditing::OnEmpty::Stop));
        QTest::keyClicks(fx.box(1), QStringLiteral("xyz"));
        // The file appears some time after the keys. Once it exists, waitForWrites makes sure that
        // no write is still going on when it is read.
        QTRY_VERIFY(QFile::exists(recovery.recoveryFile()));
        recovery.waitForWrites();
        const std::optional<KeptCard> kept = RecoveryFile::read(recovery.recoveryFile(), nullptr);
        QVERIFY(kept);
        // The kept path is the full one, so the recovery finds its card file from whatever folder
        // the next start is made in.
        QCOMPARE(kept->cardFilePath, given);
        // Cancels the edit so that no unsaved card is left when the window is destroyed.
        fx.button("UniPoista")->click();
        recovery.waitForWrites();
    }

    // Follows one edit from the first keys to its cancelling, with a second window started in
    // between while the first still holds its recovery.
    void windowKeepsItsEditUntilItEnds()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka"});
        QVERIFY(fx.start(cards));
        EditRecovery& recovery = fx.window->editRecovery();
        recovery.setDelay(1);
        fx.box(1)->setFocus();
        QVERIFY(fx.window->editing().ensureEditMode(CardEditing::OnEmpty::Stop));
        QTest::keyClicks(fx.box(1), QStringLiteral("xyz"));
        QVERIFY(recovery.isPending());
        QTRY_VERIFY(QFile::exists(recovery.recoveryFile()));
        recovery.waitForWrites();
        const std::optional<KeptCard> kept = RecoveryFile::read(recovery.recoveryFile(), nullptr);
        QVERIFY(kept);
        // Both sides are the stored form of the title, typed letters included.
        QCOMPARE(kept->fields.title, fx.session().shownValue(CardSession::titleField));
        // Another window of the program does not take this window's recovery for a left-over.
        MainWindowFixture other;
        QVERIFY(other.start(cards));
        QCOMPARE(other.prompts.asked().size(), 0);
        // "Peruuta" ends the edit and its recovery.
        fx.button("UniPoista")->click();
        recovery.waitForWrites();
        QVERIFY(!QFile::exists(recovery.recoveryFile()));
        // Both windows must have ended, as a running one may keep a lock there. Unlike
        // nothingKept, the check that follows is not limited to the two file patterns.
        fx.window.reset();
        other.window.reset();
        QVERIFY(QDir(KeptFolders::recovery()).isEmpty());
    }

    void deletedCardComesBackAsANewCard()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka", "Toka", "Kolmas"});
        QVERIFY(fx.start(cards));
        QAction* restore = fx.action(Command::RestoreDeletedCard);
        QCOMPARE(restore->text(), QStringLiteral("Palauta poistettu kortti"));
        // Nothing has been deleted yet, so there is nothing to bring back.
        QVERIFY(!restore->isEnabled());
        QVERIFY(fx.navigator().moveNext());
        // The whole row is taken before the deletion, to compare every field later. Index 1 is the
        // second card, the one moveNext went to.
        const QStringList deleted = TestEnvironment::rowsOf(cards).at(1);
        fx.prompts.answer(PromptAnswer::Yes);
        fx.button("UniPoista")->click();
        QCOMPARE(TestEnvironment::rowsOf(cards).size(), 2);
        QVERIFY(restore->isEnabled());
        // Not while a card is edited.
        QVERIFY(fx.window->editing().ensureEditMode(CardEditing::OnEmpty::Stop));
        QVERIFY(!restore->isEnabled());
        // Saves the unchanged card, which returns the window to browsing and the command to use.
        fx.button("UniNappi")->click();
        QVERIFY(restore->isEnabled());
        restore->trigger();
        const QList<QStringList> rows = TestEnvironment::rowsOf(cards);
        QCOMPARE(rows.size(), 3);
        // The card comes back at the end and not in its old place: Eka, Toka, Kolmas becomes Eka,
        // Kolmas, Toka.
        QCOMPARE(rows.last(), deleted);
        QCOMPARE(fx.boxText(1), QStringLiteral("Toka"));
        QCOMPARE(fx.navigator().currentRowId(), fx.navigator().lastRowId());
        // The one deleted card has been used up, so it cannot be added twice.
        QVERIFY(!restore->isEnabled());
        // Another card file has none of this one's.
        fx.prompts.answer(PromptAnswer::Yes);
        // Deletes the card again so that there is something to restore; the command being off
        // after the next opening then comes from the change of card file.
        fx.button("UniPoista")->click();
        const QString other = fx.env.makeCardFile("muu.crf", QStringList{"Muu"});
        QVERIFY(fx.window->cardFiles().open(other, CardFiles::Source::FileManager));
        QVERIFY(!restore->isEnabled());
        // A clean end takes the deleted cards with it.
        fx.window.reset();
        QVERIFY(QDir(KeptFolders::recovery()).isEmpty());
    }

    void firstOpeningOfTheDayTakesABackup_data()
    {
        QTest::addColumn<bool>("nameAlone");
        QTest::newRow("the backup's path") << false;
        // Typed in the dialog without a folder, by a program started in another folder.
        QTest::newRow("the backup's name alone") << true;
    }

    void firstOpeningOfTheDayTakesABackup()
    {
        QFETCH(bool, nameAlone);
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka", "Toka"});
        const QString shell = fx.env.path("kuori");
        QVERIFY(QDir().mkpath(shell));
        // The program's folder differs from the backup folder, so a bare backup name is found only
        // if it is looked up among the backups.
        const test::StartedIn startedIn(shell);
        QVERIFY(startedIn.isValid());
        // Connected before the start, since a backup that finished earlier would not be counted.
        QSignalSpy finished(&fx.window->backups().daily(), &DailyBackup::finished);
        QVERIFY(fx.start(cards));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished.at(0).at(1).toBool());
        const QStringList copies = CardFileBackup::copiesOf(KeptFolders::backups(), cards);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(TestEnvironment::rowsOf(copies.front()), TestEnvironment::rowsOf(cards));

        // "Varmuuskopiot..." opens a copy of the chosen backup, never the backup or the original.
        QAction* backups = fx.action(Command::Backups);
        QCOMPARE(backups->text(), QStringLiteral("Varmuuskopiot..."));
        QVERIFY(backups->isEnabled());
        // Accepting the window leads on to the file question, whose answer is therefore queued
        // after this one.
        fx.prompts.answerDialog([](QDialog& window) {
            window.accept();
            return window.result();
        });
        fx.prompts.answerFile(nameAlone ? QFileInfo(copies.front()).fileName() : copies.front());
        backups->trigger();
        const auto& asked = fx.prompts.asked().constLast();
        QCOMPARE(asked.file.folder, KeptFolders::backups());
        const QString opened = fx.session().cardFilePath();
        QVERIFY2(QFileInfo(opened).fileName().startsWith(QStringLiteral("kortit (varmuuskopio ")),
                 qPrintable(opened));
        // The copy is put beside the original card file, not in the backup folder.
        QCOMPARE(QFileInfo(opened).absolutePath(), QFileInfo(cards).absolutePath());
        QCOMPARE(TestEnvironment::rowsOf(opened), TestEnvironment::rowsOf(cards));
        // Opening the copy starts a daily backup for it as well. Waiting for that one shows that
        // the list of the original's backups does not grow from it.
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(CardFileBackup::copiesOf(KeptFolders::backups(), cards), copies);
    }

    void otherFilesAreNotOpenedAsBackups()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka"});
        // A proper card file that could be opened otherwise, so the refusal is about where it
        // comes from and not about its content.
        const QString stranger = fx.env.makeCardFile("vieras.crf", QStringList{"Vieras"});
        QSignalSpy finished(&fx.window->backups().daily(), &DailyBackup::finished);
        QVERIFY(fx.start(cards));
        QTRY_COMPARE(finished.size(), 1);
        fx.prompts.answerDialog([](QDialog& window) {
            window.accept();
            return window.result();
        });
        fx.prompts.answerFile(stranger);
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::Backups)->trigger();
        QVERIFY(fx.prompts.asked().constLast().text.contains(
            QStringLiteral("ei ole tämän kortiston varmuuskopio")));
        QCOMPARE(fx.session().cardFilePath(), cards);
    }

    void backupsWindowShowsWhatIsKept()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka"});
        // Readable by the owner alone; the permissions of the copy opened at the end are measured
        // against this.
        QVERIFY(::chmod(QFile::encodeName(cards).constData(), 0600) == 0);
        const QString folder = KeptFolders::backups();
        // Taken while the file has one card, which is how the row count at the end tells the
        // backup from the present file.
        QVERIFY(CardFileBackup::take(cards, folder, QDate(2026, 12, 1), {}, nullptr));
        // Changed since, and the disk too full for today's copy.
        fx.env.makeCardFile("kortit.crf", QStringList{"Eka", "Toka"});
        // 1000 of 100 000 is 1 %, well under the 10 % limit. The probe has to be in place before
        // the start, which is when the daily backup is tried.
        fx.window->backups().daily().setSpaceProbe([](const QString&) {
            return DiskSpace{1000, 100 * 1000};
        });
        fx.prompts.answer(PromptAnswer::Ok);
        QVERIFY(fx.start(cards));
        // The backup was refused before any copying began, so there is nothing to wait for.
        QVERIFY(!fx.window->backups().daily().isRunning());
        // Said once the start is over.
        QCOMPARE(fx.prompts.pending(), 1);
        // The message comes from the event loop, which runs while this waits; until then its
        // answer stays in the queue.
        QTRY_COMPARE(fx.prompts.pending(), 0);
        const auto& said = fx.prompts.asked().constLast();
        QCOMPARE(said.title, QStringLiteral("Varmuuskopio"));
        QVERIFY2(said.text.contains(QStringLiteral("ei otettu varmuuskopiota")) &&
                     said.text.contains(QStringLiteral("alle 10 % vapaata tilaa")),
                 qPrintable(said.text));

        QStringList shown;
        QString total;
        QString rule;
        QString skip;
        // The window exists only while the command runs, so its texts are copied into the locals
        // above and checked afterwards.
        fx.prompts.answerDialog([&](QDialog& window) {
            shown.clear();
            const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("keptCopies"));
            // Without the list nothing is gathered, and the count check below fails instead of the
            // test crashing here.
            for (int row = 0; list && row < list->topLevelItemCount(); ++row)
                shown << list->topLevelItem(row)->text(0) + " | " + list->topLevelItem(row)->text(1);
            total = window.findChild<QLabel*>(QStringLiteral("keptTotal"))->text();
            rule = window.findChild<QLabel*>(QStringLiteral("backupRule"))->text();
            skip = window.findChild<QLabel*>(QStringLiteral("lastSkip"))->text();
            window.accept();
            return window.result();
        });
        fx.prompts.answerFile(CardFileBackup::copiesOf(folder, cards).front());
        // The copy opened is a card file of its own, for which the disk is as full.
        fx.prompts.answer(PromptAnswer::Ok);
        fx.action(Command::Backups)->trigger();
        QTRY_COMPARE(fx.prompts.pending(), 0);
        // Just the copy of 1 December is listed, as today's was refused.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().startsWith(QStringLiteral("1.12.2026 | ")), qPrintable(shown.front()));
        QVERIFY2(total.startsWith(QStringLiteral("Tallessa on 1 varmuuskopio, ")), qPrintable(total));
        QVERIFY2(rule.contains(QStringLiteral("enintään 7 varmuuskopiota, yhteensä enintään 4 kertaa")),
                 qPrintable(rule));
        QVERIFY(skip.contains(QStringLiteral("alle 10 % vapaata tilaa")));
        // The copy opened from the backup is as private as the card file.
        const QString opened = fx.session().cardFilePath();
        QVERIFY(opened != cards);
        QVERIFY(fx.prompts.asked().constLast().text.contains(QFileInfo(opened).fileName()));
        // Masks out all but the read rights of the group and of others; none of them may be left.
        QCOMPARE(QFileInfo(opened).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        // One card, as when the backup was taken; the file itself has had two since then.
        QCOMPARE(TestEnvironment::rowsOf(opened).size(), 1);
    }

    void closingTheBackupsWindowOpensNothing()
    {
        MainWindowFixture fx;
        const QString cards = fx.env.makeCardFile("kortit.crf", QStringList{"Eka"});
        QSignalSpy finished(&fx.window->backups().daily(), &DailyBackup::finished);
        QVERIFY(fx.start(cards));
        QTRY_COMPARE(finished.size(), 1);
        // No file answer is queued, because a rejected window must not go on to ask for a file.
        fx.prompts.answerDialog([](QDialog& window) {
            window.reject();
            return window.result();
        });
        fx.action(Command::Backups)->trigger();
        QCOMPARE(fx.session().cardFilePath(), cards);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
MIRVANO_TEST_MAIN(TestNothingLost)
#include "tst_nothinglost.moc"
