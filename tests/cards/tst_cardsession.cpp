/*
 * Drives CardSession through its modes on real card files and checks what each step leaves in the
 * session, in the five bound fields and in the file's rows. A table of modes and transitions
 * covers which steps are accepted from where; the other tests look closer at saving, cancelling,
 * deleting, files that are refused or read-only, and conflicts between two sessions on one file.
 * Typing is done by setting text on the bindings of a BoundSession, and the outcome is then read
 * from the file through rowsOf. Each test runs in a new environment made by init.
 */
#include "boundcards.h"
#include "cards/cardsession.h"
#include "databasefiles.h"
#include "readonlyfile.h"
#include "startedin.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace mirvano {
namespace {
// Used both in row names and in failure messages. The switch has no default, so a compiler that
// warns about unhandled enumerators can point out a mode added later; the last return serves only
// values outside the enumeration.
const char* modeName(CardMode mode)
{
    switch (mode) {
    case CardMode::NoCardFile:
        return "NoCardFile";
    case CardMode::Browsing:
        return "Browsing";
    case CardMode::EditingCard:
        return "EditingCard";
    case CardMode::AddingCard:
        return "AddingCard";
    }
    return "?";
}
} // namespace

// Readable mode names in failed comparisons.
char* toString(CardMode mode)
{
    // Qt Test frees this string with delete[], so it has to be a copy from qstrdup and not the
    // literal itself. The function stands in the namespace of CardMode because Qt Test finds it
    // through the argument's type.
    return qstrdup(modeName(mode));
}
} // namespace mirvano

using namespace mirvano;
using namespace mirvano::test;

namespace {

// The session calls that are tried from every mode. As an enumeration they can be a column of test
// data, and run turns a value into the call.
enum class Transition {
    Open,
    Close,
    BeginEdit,
    BeginNewCard,
    Save,
    CancelEdit,
    DiscardNewCard,
    DeleteShownCard,
    ShowFirstCard,
};

// Gives the second half of a row's name, as in "Browsing: beginEdit".
const char* transitionName(Transition transition)
{
    switch (transition) {
    case Transition::Open:
        return "open";
    case Transition::Close:
        return "close";
    case Transition::BeginEdit:
        return "beginEdit";
    case Transition::BeginNewCard:
        return "beginNewCard";
    case Transition::Save:
        return "save";
    case Transition::CancelEdit:
        return "cancelEdit";
    case Transition::DiscardNewCard:
        return "discardNewCard";
    case Transition::DeleteShownCard:
        return "deleteShownCard";
    case Transition::ShowFirstCard:
        return "showFirstCard";
    }
    return "?";
}

// Titles and texts are stored as RTF, so tests type and compare this form and not the plain words.
QString rtf(const QString& plain)
{
    return TestEnvironment::rtfOf(plain);
}

// Makes the one call that transition names and passes on its answer. close and showFirstCard have
// no answer, so they give nullopt and the caller must judge them by the state they leave.
// otherFile matters to Open alone.
std::optional<bool> run(CardSession& session, Transition transition, const QString& otherFile)
{
    switch (transition) {
    case Transition::Open:
        return session.open(otherFile);
    case Transition::Close:
        session.close();
        return std::nullopt;
    case Transition::BeginEdit:
        return session.beginEdit();
    case Transition::BeginNewCard:
        return session.beginNewCard();
    case Transition::Save:
        return session.save();
    case Transition::CancelEdit:
        return session.cancelEdit();
    case Transition::DiscardNewCard:
        return session.discardNewCard();
    case Transition::DeleteShownCard:
        return session.deleteShownCard();
    case Transition::ShowFirstCard:
        session.showFirstCard();
        return std::nullopt;
    }
    return std::nullopt;
}

// Everything a refused transition must leave as it was.
struct Snapshot {
    QString path;
    QStringList shown;
    qint64 rowId;
    bool adding;
    // Read from the file itself, so a stray write shows even when the bindings look untouched.
    QList<QStringList> rows;

    static Snapshot of(const BoundSession& s, const QString& file)
    {
        // The values go into the members by position, so their order must follow the declarations
        // above.
        return {s.session.cardFilePath(), s.shown(), s.session.navigator().currentRowId(),
                s.session.navigator().isAdding(), TestEnvironment::rowsOf(file)};
    }
};

// From Browsing into EditingCard or AddingCard, with a title typed.
bool reachEditing(BoundSession& s, CardMode mode, const QString& typed)
{
    // Any mode other than EditingCard is taken as AddingCard, so the caller passes only those two.
    const bool begun = mode == CardMode::EditingCard ? s.session.beginEdit() : s.session.beginNewCard();
    if (!begun)
        return false;
    s.title.setText(rtf(typed));
    // The mode is compared at the end, so a begin that answers true without reaching the wanted
    // mode still counts as a failure.
    return s.session.mode() == mode;
}

// What stops a save or a cancel and asks the user, and the user's answer as the session takes it.
enum class EditProblem { ChangedElsewhere, ChangedElsewhereOnCancel, DeletedElsewhere, PartlyRead };
// StoreOver repeats the save or cancel with consent, or saves the text as a new card when the card
// was deleted. Drop calls dropEdit, and KeepEditing makes no further call.
enum class EditAnswer { StoreOver, Drop, KeepEditing };

// Both ChangedElsewhere cases expect the same problem: the conflict with the other window is the
// same whether the session writes the typed texts or the ones a cancel restores. Refused is only
// the fallback and is expected for none of the four.
RecordNavigator::StoreProblem expectedProblem(EditProblem problem)
{
    switch (problem) {
    case EditProblem::ChangedElsewhere:
    case EditProblem::ChangedElsewhereOnCancel:
        return RecordNavigator::StoreProblem::ChangedElsewhere;
    case EditProblem::DeletedElsewhere:
        return RecordNavigator::StoreProblem::Deleted;
    case EditProblem::PartlyRead:
        return RecordNavigator::StoreProblem::PartlyRead;
    }
    return RecordNavigator::StoreProblem::Refused;
}

} // namespace

// Needed so that QFETCH and the data columns can carry these types. The macro specialises a Qt
// template and so must stand outside every namespace, though it can still name the types of the
// unnamed one above.
Q_DECLARE_METATYPE(Transition)
Q_DECLARE_METATYPE(EditProblem)
Q_DECLARE_METATYPE(EditAnswer)
Q_DECLARE_METATYPE(mirvano::FailureCause)

class TestCardSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        // When init fails, Qt Test does not run the test itself, so a missing kort.dat is reported
        // here and not as a puzzling failure further on.
        QVERIFY2(QFile::exists(m_env->programFolder() + QStringLiteral("/kort.dat")),
                 "no kort.dat in the test's program folder");
    }
    void cleanup() { m_env.reset(); }

    // The full table of four modes by nine transitions, 36 rows. A new mode or transition needs
    // its rows added here, since nothing checks that the table is complete.
    void transitions_data()
    {
        QTest::addColumn<CardMode>("start");
        QTest::addColumn<Transition>("transition");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<CardMode>("end");

        using M = CardMode;
        using T = Transition;
        // Builds the row's name from the same values it feeds in, so that name and data cannot
        // drift apart: EditingCard with Save becomes "EditingCard: save".
        const auto row = [](M start, T transition, bool accepted, M end) {
            QTest::addRow("%s: %s", modeName(start), transitionName(transition))
                << start << transition << accepted << end;
        };
        // A refused row ends where it started.
        row(M::NoCardFile, T::Open, true, M::Browsing);
        // Closing gives no answer, so accepted only selects the checks: with true and an unchanged
        // mode, the test expects no modeChanged and still no card file.
        row(M::NoCardFile, T::Close, true, M::NoCardFile);
        row(M::NoCardFile, T::BeginEdit, false, M::NoCardFile);
        row(M::NoCardFile, T::BeginNewCard, false, M::NoCardFile);
        row(M::NoCardFile, T::Save, false, M::NoCardFile);
        row(M::NoCardFile, T::CancelEdit, false, M::NoCardFile);
        row(M::NoCardFile, T::DiscardNewCard, false, M::NoCardFile);
        row(M::NoCardFile, T::DeleteShownCard, false, M::NoCardFile);
        // showFirstCard gives no answer either; false here means that the whole snapshot has to
        // stay as it was.
        row(M::NoCardFile, T::ShowFirstCard, false, M::NoCardFile);

        // Opening another file while browsing keeps the mode, so no modeChanged is expected
        // although the card file is a different one.
        row(M::Browsing, T::Open, true, M::Browsing);
        row(M::Browsing, T::Close, true, M::NoCardFile);
        row(M::Browsing, T::BeginEdit, true, M::EditingCard);
        row(M::Browsing, T::BeginNewCard, true, M::AddingCard);
        row(M::Browsing, T::Save, false, M::Browsing);
        row(M::Browsing, T::CancelEdit, false, M::Browsing);
        row(M::Browsing, T::DiscardNewCard, false, M::Browsing);
        row(M::Browsing, T::DeleteShownCard, true, M::Browsing);
        row(M::Browsing, T::ShowFirstCard, true, M::Browsing);

        row(M::EditingCard, T::Open, false, M::EditingCard);
        // An edit does not keep the file from being closed, while it does keep another one from
        // being opened in its place.
        row(M::EditingCard, T::Close, true, M::NoCardFile);
        row(M::EditingCard, T::BeginEdit, false, M::EditingCard);
        row(M::EditingCard, T::BeginNewCard, false, M::EditingCard);
        row(M::EditingCard, T::Save, true, M::Browsing);
        // Cancelling belongs to an edited card and discarding to a new one; each is refused in the
        // other's mode, as the next row and the AddingCard rows show.
        row(M::EditingCard, T::CancelEdit, true, M::Browsing);
        row(M::EditingCard, T::DiscardNewCard, false, M::EditingCard);
        row(M::EditingCard, T::DeleteShownCard, false, M::EditingCard);
        row(M::EditingCard, T::ShowFirstCard, false, M::EditingCard);

        row(M::AddingCard, T::Open, false, M::AddingCard);
        row(M::AddingCard, T::Close, true, M::NoCardFile);
        row(M::AddingCard, T::BeginEdit, false, M::AddingCard);
        row(M::AddingCard, T::BeginNewCard, false, M::AddingCard);
        row(M::AddingCard, T::Save, true, M::Browsing);
        row(M::AddingCard, T::CancelEdit, false, M::AddingCard);
        row(M::AddingCard, T::DiscardNewCard, true, M::Browsing);
        row(M::AddingCard, T::DeleteShownCard, false, M::AddingCard);
        row(M::AddingCard, T::ShowFirstCard, false, M::AddingCard);
    }

    // Brings a session into the row's start mode, makes the one call and judges the outcome. A
    // refused call must send no modeChanged and leave the snapshot as it was; an accepted one
    // sends exactly one signal if the mode really changes and none if it stays.
    void transitions()
    {
        QFETCH(CardMode, start);
        QFETCH(Transition, transition);
        QFETCH(bool, accepted);
        QFETCH(CardMode, end);

        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        // A different file from the one in use, so that an open which should have been refused
        // shows in the path and in the card.
        const QString other = m_env->makeCardFile(QStringLiteral("toinen.crf"), QStringList{"Muu"});
        BoundSession s;
        // Every mode but NoCardFile stands on the second card, so a stray reload shows.
        if (start != CardMode::NoCardFile) {
            QVERIFY(s.session.open(file));
            QVERIFY(s.session.navigator().moveNext());
        }
        if (start == CardMode::EditingCard || start == CardMode::AddingCard)
            QVERIFY(reachEditing(s, start, QStringLiteral("Kirjoitettu")));
        QCOMPARE(s.session.mode(), start);

        const Snapshot before = Snapshot::of(s, file);
        // Made only once the start mode is reached, so that the signals of the preparation are not
        // counted.
        QSignalSpy modeChanged(&s.session, &CardSession::modeChanged);
        const std::optional<bool> result = run(s.session, transition, other);

        // Transitions without an answer skip this and are judged by the mode and the state alone.
        if (result)
            QCOMPARE(*result, accepted);
        QCOMPARE(s.session.mode(), end);
        if (!accepted) {
            QCOMPARE(modeChanged.count(), 0);
            const Snapshot after = Snapshot::of(s, file);
            QCOMPARE(after.path, before.path);
            QCOMPARE(after.shown, before.shown);
            QCOMPARE(after.rowId, before.rowId);
            QCOMPARE(after.adding, before.adding);
            QCOMPARE(after.rows, before.rows);
            return;
        }
        if (end == start) {
            QCOMPARE(modeChanged.count(), 0);
        } else {
            QCOMPARE(modeChanged.count(), 1);
            // The signal carries the new mode first and the one before it second.
            QCOMPARE(modeChanged.at(0).at(0).value<CardMode>(), end);
            QCOMPARE(modeChanged.at(0).at(1).value<CardMode>(), start);
        }
        QCOMPARE(s.session.hasCardFile(), end != CardMode::NoCardFile);
        QCOMPARE(s.session.isEditing(), end == CardMode::EditingCard || end == CardMode::AddingCard);
    }

    void openShowsTheFirstCardAndCloseEmptiesTheBindings()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        BoundSession s;
        QSignalSpy fileChanged(&s.session, &CardSession::cardFileChanged);
        QVERIFY(s.session.open(file));
        QCOMPARE(s.session.cardFilePath(), file);
        QCOMPARE(s.shown(), TestEnvironment::rowsOf(file).at(0));
        QCOMPARE(fileChanged.count(), 1);
        QCOMPARE(fileChanged.at(0).at(0).toString(), file);

        s.session.close();
        QCOMPARE(s.session.cardFilePath(), QString());
        // One value for each of the five bindings. Qt compares null and empty strings as equal, so
        // a binding may hold either.
        QCOMPARE(s.shown(), QStringList(5, QString()));
        QCOMPARE(fileChanged.count(), 2);
        // Closing is announced by the same signal as opening, with an empty path.
        QCOMPARE(fileChanged.at(1).at(0).toString(), QString());
    }

    void saveWritesTheEditedCard()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        const QList<QStringList> before = TestEnvironment::rowsOf(file);
        BoundSession s;
        QVERIFY(s.session.open(file));
        // The second card is edited, so a save that went to the first row would be noticed.
        QVERIFY(s.session.navigator().moveNext());
        QVERIFY(s.session.beginEdit());
        s.title.setText(rtf(QStringLiteral("Muutettu")));
        s.text.setText(rtf(QStringLiteral("Uusi teksti")));

        QVERIFY(s.session.save());

        const QList<QStringList> rows = TestEnvironment::rowsOf(file);
        QCOMPARE(rows.size(), 2);
        // The other card, and below it the source field that was not typed in, must come through
        // the save as they were.
        QCOMPARE(rows.at(0), before.at(0));
        QCOMPARE(rows.at(1).at(0), rtf(QStringLiteral("Muutettu")));
        QCOMPARE(rows.at(1).at(1), rtf(QStringLiteral("Uusi teksti")));
        QCOMPARE(rows.at(1).at(2), before.at(1).at(2));
        QCOMPARE(s.shown(), rows.at(1));
    }

    void cancelEditRestoresAndStoresTheTextsEditingBeganWith_data()
    {
        QTest::addColumn<bool>("writtenMeanwhile");
        QTest::newRow("edits only in the bindings") << false;
        // Something read the card file during the edit and wrote the pending edits first.
        QTest::newRow("edits already written to the file") << true;
    }

    // Two fields get other texts and one is emptied, and the cancel has to bring back all three.
    // In the first row the typed texts are still in the bindings only; in the second they are in
    // the file already, so the cancel has to write the old ones back.
    void cancelEditRestoresAndStoresTheTextsEditingBeganWith()
    {
        QFETCH(bool, writtenMeanwhile);
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        const QList<QStringList> before = TestEnvironment::rowsOf(file);
        BoundSession s;
        QVERIFY(s.session.open(file));
        QVERIFY(s.session.beginEdit());
        s.title.setText(rtf(QStringLiteral("Väärin")));
        s.text.setText(rtf(QStringLiteral("Väärä teksti")));
        s.source.setText(QString());
        if (writtenMeanwhile) {
            QVERIFY(s.session.navigator().store());
            // Makes sure of what the row claims: had the store written nothing, this case would be
            // the same as the other one.
            QVERIFY(TestEnvironment::rowsOf(file) != before);
        }

        QVERIFY(s.session.cancelEdit());

        QCOMPARE(s.session.mode(), CardMode::Browsing);
        QCOMPARE(s.shown(), before.at(0));
        QCOMPARE(TestEnvironment::rowsOf(file), before);
        // A binding still marked as modified would make the restored text look like a pending
        // edit.
        QVERIFY(!s.title.isModified() && !s.text.isModified() && !s.source.isModified());
    }

    void saveOfANewCardAppendsAndShowsIt()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        const QList<QStringList> before = TestEnvironment::rowsOf(file);
        BoundSession s;
        QVERIFY(s.session.open(file));
        QVERIFY(s.session.beginNewCard());
        // The first card was shown until now, so this checks that its texts do not linger in the
        // new card.
        QCOMPARE(s.shown(), QStringList(5, QString()));
        s.title.setText(rtf(QStringLiteral("Uusi")));
        s.source.setText(rtf(QStringLiteral("Oma")));

        QVERIFY(s.session.save());

        const QList<QStringList> rows = TestEnvironment::rowsOf(file);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.mid(0, 2), before);
        // Fields that were not typed in are stored as empty. The order is title, text, source,
        // picture and division, and the extra parentheses keep the commas inside the braces from
        // splitting the macro's arguments.
        QCOMPARE(rows.at(2), (QStringList{rtf("Uusi"), QString(), rtf("Oma"), QString(), QString()}));
        QCOMPARE(s.shown(), rows.at(2));
        QVERIFY(!s.session.navigator().isAdding());
    }

    void newCardSavedBlankAddsNoRow()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        const QList<QStringList> before = TestEnvironment::rowsOf(file);
        BoundSession s;
        QVERIFY(s.session.open(file));
        QVERIFY(s.session.beginNewCard());

        // A blank card is no failure: save answers true and leaves the mode, but there is nothing
        // to store.
        QVERIFY(s.session.save());

        QCOMPARE(s.session.mode(), CardMode::Browsing);
        QCOMPARE(TestEnvironment::rowsOf(file), before);
        QVERIFY(!s.session.navigator().isAdding());
        // Which of the old cards is shown afterwards is left open; it just has to be one of them
        // and not the empty fields of the abandoned card.
        QVERIFY(before.contains(s.shown()));
    }

    void discardNewCardBringsBackTheCardShownBefore()
    {
        const QString file =
            m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka", "Kolmas"});
        const QList<QStringList> before = TestEnvironment::rowsOf(file);
        BoundSession s;
        QVERIFY(s.session.open(file));
        // Starting from the second of three cards tells a return to the card shown before from a
        // jump to the first or the last.
        QVERIFY(s.session.navigator().moveNext());
        QVERIFY(reachEditing(s, CardMode::AddingCard, QStringLiteral("Hylätty")));

        QVERIFY(s.session.discardNewCard());

        QCOMPARE(s.shown(), before.at(1));
        QCOMPARE(TestEnvironment::rowsOf(file), before);
        QVERIFY(!s.session.navigator().isAdding());
        // The dropped card's text must not reach the file by a later write either.
        QVERIFY(s.session.navigator().moveLast());
        QCOMPARE(TestEnvironment::rowsOf(file), before);
    }

    void beginNewCardWritesTheShownCardsPendingChange()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        BoundSession s;
        QVERIFY(s.session.open(file));
        // The picture division is changed while browsing.
        s.division.setText(QStringLiteral("1/2"));

        // Beginning a new card empties the bindings, so a change still pending on the shown card
        // has to be stored before that or it would be lost.
        QVERIFY(s.session.beginNewCard());

        // Index 4 is the division, the last of the five fields, of the first card.
        QCOMPARE(TestEnvironment::rowsOf(file).at(0).at(4), QStringLiteral("1/2"));
    }

    void deleteShownCardRemovesTheRowAndShowsTheFirstCard_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<QStringList>("remaining");

        QTest::newRow("middle card") << QStringList{"Eka", "Toka", "Kolmas"} << 1
                                     << QStringList{"Eka", "Kolmas"};
        QTest::newRow("first card") << QStringList{"Eka", "Toka", "Kolmas"} << 0
                                    << QStringList{"Toka", "Kolmas"};
        QTest::newRow("last card") << QStringList{"Eka", "Toka", "Kolmas"} << 2 << QStringList{"Eka", "Toka"};
        // Deleting the only card leaves a card file with no cards, which is still open and still
        // browsed.
        QTest::newRow("only card") << QStringList{"Ainoa"} << 0 << QStringList{};
    }

    void deleteShownCardRemovesTheRowAndShowsTheFirstCard()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, shownIndex);
        QFETCH(QStringList, remaining);
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), titles);
        BoundSession s;
        QVERIFY(s.session.open(file));
        // Opening shows index 0, so this many steps forward reach the wanted card: two of them
        // reach Kolmas.
        for (int i = 0; i < shownIndex; ++i)
            QVERIFY(s.session.navigator().moveNext());

        QVERIFY(s.session.deleteShownCard());

        const QList<QStringList> rows = TestEnvironment::rowsOf(file);
        QStringList titlesLeft;
        for (const QStringList& row : rows)
            titlesLeft << row.at(0);
        QStringList expected;
        for (const QString& title : remaining)
            expected << rtf(title);
        // The order is compared along with the titles, so the cards left must also keep their
        // places.
        QCOMPARE(titlesLeft, expected);
        // The first card left is shown, whichever was deleted; with none left the five fields are
        // empty, and two lines below editing is no longer offered.
        QCOMPARE(s.shown(), rows.isEmpty() ? QStringList(5, QString()) : rows.at(0));
        QCOMPARE(s.session.mode(), CardMode::Browsing);
        QCOMPARE(s.session.canBeginEdit(), !rows.isEmpty());
    }

    void showFirstCardShowsTheFirstCardAgain()
    {
        const QString file =
            m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka", "Kolmas"});
        BoundSession s;
        QVERIFY(s.session.open(file));
        // Moved away first, because opening already shows the first card and the call would have
        // nothing to prove.
        QVERIFY(s.session.navigator().moveLast());

        s.session.showFirstCard();

        QCOMPARE(s.shown(), TestEnvironment::rowsOf(file).at(0));
    }

    void beginEditRefused_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("held");
        QTest::newRow("card file without cards") << QStringList{} << false;
        QTest::newRow("card held by another window") << QStringList{"Eka"} << true;
    }

    void beginEditRefused()
    {
        QFETCH(QStringList, titles);
        QFETCH(bool, held);
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), titles);
        BoundSession s;
        QVERIFY(s.session.open(file));
        // In the row without cards this sets false, so the refusal there can only come from having
        // no card to edit. In the other row there is a card, and the hold is the reason.
        s.session.setCardHeld(held);
        QSignalSpy modeChanged(&s.session, &CardSession::modeChanged);

        // The question and the attempt must agree: canBeginEdit says no, and beginEdit called all
        // the same does nothing.
        QVERIFY(!s.session.canBeginEdit());
        QVERIFY(!s.session.beginEdit());

        QCOMPARE(s.session.mode(), CardMode::Browsing);
        QCOMPARE(modeChanged.count(), 0);
        if (held) {
            // Letting go of the card allows editing again.
            s.session.setCardHeld(false);
            QVERIFY(s.session.canBeginEdit());
            QVERIFY(s.session.beginEdit());
        }
    }

    // The kind picks how the path is made in the test, and the flag whether a good card file is
    // open when the bad one is tried.
    void openRefusesAFileThatIsNoCardFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromOpenCardFile");
        QTest::newRow("text file, nothing open") << "text" << false;
        QTest::newRow("text file, a card file open") << "text" << true;
        QTest::newRow("missing file, nothing open") << "missing" << false;
        QTest::newRow("missing file, a card file open") << "missing" << true;
        QTest::newRow("database without the card table, a card file open") << "database" << true;
        // This table has the right name and the right columns, yet it gives no row id by which the
        // navigator could tell its current card.
        QTest::newRow("card table without row ids, a card file open") << "without rowid" << true;
        // A card file named relative to the process's folder: whoever takes a path in reads it
        // against the folder it was given in.
        QTest::newRow("relative path, nothing open") << "relative" << false;
        QTest::newRow("relative path, a card file open") << "relative" << true;
    }

    void openRefusesAFileThatIsNoCardFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fromOpenCardFile);
        QString path;
        // An optional because only the relative row changes the process's folder, and declared out
        // here because the change has to last until the end of the test, past the open.
        std::optional<test::StartedIn> startedIn;
        if (kind == QLatin1String("relative")) {
            // The path leads to a real and sound card file, so being relative is the only reason
            // left for refusing it.
            m_env->makeCardFile(QStringLiteral("suhteellinen.crf"), QStringList{"Kortti"});
            startedIn.emplace(m_env->path(QString()));
            QVERIFY(startedIn->isValid());
            path = QStringLiteral("suhteellinen.crf");
        } else if (kind == QLatin1String("text"))
            path = m_env->makeFile(QStringLiteral("muistio.txt"), "Ostoslista:\nmaitoa\n");
        else if (kind == QLatin1String("missing"))
            path = m_env->path(QStringLiteral("puuttuu.crf"));
        else if (kind == QLatin1String("database"))
            path = DatabaseFiles::make(*m_env, QStringLiteral("muu.db"), "CREATE TABLE muuta (x TEXT)");
        else
            path = DatabaseFiles::make(*m_env, QStringLiteral("ilman.crf"),
                                       "CREATE TABLE tietoa (Sana TEXT PRIMARY KEY, Tietoa TEXT, "
                                       "\"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT) WITHOUT ROWID;"
                                       "INSERT INTO tietoa VALUES ('a', 'b', 'c', '', '')");
        QVERIFY(!path.isEmpty());
        // A missing file gives an empty array both now and at the end, so for that row it is the
        // existence check that shows nothing was created.
        const QByteArray bytes = DatabaseFiles::bytesOf(path);

        BoundSession s;
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        if (fromOpenCardFile) {
            QVERIFY(s.session.open(file));
            // Moved on, so that the first card seen after the refusal comes from the attempt to
            // open and not from never having left it.
            QVERIFY(s.session.navigator().moveNext());
        }
        QSignalSpy modeChanged(&s.session, &CardSession::modeChanged);
        // Watched along with the mode: since the file open before stays open, its path must not be
        // announced again.
        QSignalSpy fileChanged(&s.session, &CardSession::cardFileChanged);

        QVERIFY(!s.session.open(path));

        // The card file open before stays open, showing its first card.
        QCOMPARE(modeChanged.count(), 0);
        QCOMPARE(fileChanged.count(), 0);
        if (fromOpenCardFile) {
            QCOMPARE(s.session.mode(), CardMode::Browsing);
            QCOMPARE(s.session.cardFilePath(), file);
            QCOMPARE(s.shown(), TestEnvironment::rowsOf(file).at(0));
        } else {
            QCOMPARE(s.session.mode(), CardMode::NoCardFile);
            QCOMPARE(s.session.cardFilePath(), QString());
            QCOMPARE(s.shown(), QStringList(5, QString()));
        }
        // The refused file is neither created nor changed.
        QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
        // Holds for refused files of every kind, including the sound card file that was given by a
        // relative path.
        QCOMPARE(DatabaseFiles::bytesOf(path), bytes);
    }

    void saveRefusedByTheFileKeepsTheEdit_data()
    {
        QTest::addColumn<CardMode>("mode");
        QTest::addColumn<Transition>("transition");
        QTest::addColumn<QString>("how");

        // Two ways of refusing a write by three situations make six rows.
        for (const char* how : {"removed", "read-only"}) {
            QTest::addRow("edited card, file %s", how) << CardMode::EditingCard << Transition::Save << how;
            QTest::addRow("new card, file %s", how) << CardMode::AddingCard << Transition::Save << how;
            // Only edits already in the file give the cancel something to write back.
            QTest::addRow("cancelled edit already written, file %s", how)
                << CardMode::EditingCard << Transition::CancelEdit << how;
        }
    }

    // A card file that cannot be written refuses every way into editing before anything is typed,
    // and says why; browsing it goes on.
    void aReadOnlyCardFileRefusesEditingBeforeItBegins_data()
    {
        // Whether the folder is locked instead of the file. A writable card file in a locked
        // folder must be refused as well, with a cause of its own.
        QTest::addColumn<bool>("folderOnly");
        QTest::addColumn<FailureCause>("cause");
        QTest::newRow("the file") << false << FailureCause::ReadOnlyFile;
        QTest::newRow("its folder, where the journal goes") << true << FailureCause::ReadOnlyFolder;
    }

    void aReadOnlyCardFileRefusesEditingBeforeItBegins()
    {
        QFETCH(bool, folderOnly);
        QFETCH(FailureCause, cause);
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        const QList<QStringList> original = TestEnvironment::rowsOf(file);
        // Locks the one or the other for as long as this object lives, which is to the end of the
        // test; it must come before the open, since the cause is asked for straight after it.
        const ReadOnlyFile readOnly(folderOnly ? QFileInfo(file).absolutePath() : file);
        // Where the lock does not bind the user running the tests, a refusal cannot be expected,
        // so the test is skipped with the reason.
        if (!readOnly.isEnforced())
            QSKIP(qPrintable("read-only files are not enforced here: " + readOnly.whyNot()));
        BoundSession s;
        QVERIFY(s.session.open(file));
        QCOMPARE(s.session.readOnlyCause(), std::optional<FailureCause>(cause));
        QVERIFY(!s.session.beginEdit());
        QVERIFY(!s.session.beginNewCard());
        QCOMPARE(s.session.mode(), CardMode::Browsing);
        QVERIFY(s.session.navigator().moveNext());
        // SQLite numbers the rows of a new table from 1, so 2 is the second card: moving about
        // still works.
        QCOMPARE(s.session.navigator().currentRowId(), qint64(2));
        QCOMPARE(TestEnvironment::rowsOf(file), original);
    }

    void aWritableCardFileHasNoReadOnlyCause()
    {
        BoundSession s;
        // Without a card file there is no cause either, so an empty answer alone does not mean
        // that a card can be edited.
        QCOMPARE(s.session.readOnlyCause(), std::optional<FailureCause>());
        QVERIFY(s.session.open(m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka"})));
        QCOMPARE(s.session.readOnlyCause(), std::optional<FailureCause>());
        QVERIFY(s.session.beginEdit());
    }

    void saveRefusedByTheFileKeepsTheEdit()
    {
        QFETCH(CardMode, mode);
        QFETCH(Transition, transition);
        QFETCH(QString, how);
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        const QList<QStringList> original = TestEnvironment::rowsOf(file);
        BoundSession s;
        QVERIFY(s.session.open(file));
        QVERIFY(reachEditing(s, mode, QStringLiteral("Tärkeä uusi teksti")));
        // Puts the typed title into the file before the file is locked or removed, so that the
        // cancel has to write and can be refused.
        if (transition == Transition::CancelEdit)
            QVERIFY(s.session.navigator().store());
        // Taken after that store: in the cancel rows it holds the typed title and not the original
        // one.
        const QList<QStringList> rowsBefore = TestEnvironment::rowsOf(file);
        QSignalSpy modeChanged(&s.session, &CardSession::modeChanged);

        std::optional<bool> result;
        {
            // The locks live only in this block, so they are gone before the checks below read the
            // file again.
            std::unique_ptr<ReadOnlyFile> fileLock, folderLock;
            if (how == QLatin1String("removed")) {
                // On Unix a file that is removed while open can still be written to without an
                // error, so the session has to notice that it is gone and not report a save that
                // nobody will find.
                QVERIFY(QFile::remove(file));
            } else {
                // The journal goes into the folder, so the folder is locked too.
                fileLock = std::make_unique<ReadOnlyFile>(file);
                // Locking the file alone would leave the folder open for the journal; the folder's
                // lock is also the one asked whether locks are enforced here.
                folderLock = std::make_unique<ReadOnlyFile>(QFileInfo(file).absolutePath());
                if (!folderLock->isEnforced())
                    QSKIP(qPrintable("read-only folders are not enforced here: " + folderLock->whyNot()));
            }
            result = run(s.session, transition, QString());
        }

        // Both transitions used here give an answer; this guards the dereference on the next line.
        QVERIFY(result.has_value());
        QVERIFY(!*result);
        QCOMPARE(s.session.mode(), mode);
        QCOMPARE(modeChanged.count(), 0);
        // A refused save keeps what was typed; a refused cancel shows the texts it tried to restore.
        QCOMPARE(s.title.value(), transition == Transition::Save ? rtf(QStringLiteral("Tärkeä uusi teksti"))
                                                                 : original.at(0).at(0));
        // A removed file has no rows left to compare.
        if (how != QLatin1String("removed"))
            QCOMPARE(TestEnvironment::rowsOf(file), rowsBefore);
    }

    // Each question an edit can end in, as the session settles it by the user's answer. Two
    // windows on one card file: a store writes only over the card this window began with.
    void editQuestionsSettleByTheAnswer_data()
    {
        QTest::addColumn<EditProblem>("problem");
        QTest::addColumn<EditAnswer>("answer");
        const std::pair<EditProblem, const char*> problems[] = {
            {EditProblem::ChangedElsewhere, "changed elsewhere"},
            {EditProblem::ChangedElsewhereOnCancel, "changed elsewhere, on cancel"},
            {EditProblem::DeletedElsewhere, "deleted elsewhere"},
            {EditProblem::PartlyRead, "partly read"}};
        const std::pair<EditAnswer, const char*> answers[] = {{EditAnswer::StoreOver, "store over"},
                                                              {EditAnswer::Drop, "drop the edit"},
                                                              {EditAnswer::KeepEditing, "keep editing"}};
        // Four problems by three answers less the one pair left out give eleven rows.
        for (const auto& [problem, problemName] : problems) {
            for (const auto& [answer, answerName] : answers) {
                // A partly read field is stored over or edited on; nothing offers to drop it.
                if (problem == EditProblem::PartlyRead && answer == EditAnswer::Drop)
                    continue;
                QTest::addRow("%s, %s", problemName, answerName) << problem << answer;
            }
        }
    }

    // Brings one session into an edit that cannot be stored as it is, checks the refusal, gives
    // the row's answer and checks where the texts ended up. The session called here makes the
    // edit, and the one called there plays the other window that changes or deletes the same card.
    // In the partly read rows the other window does nothing, and the trouble comes from a special
    // binding of the text field.
    void editQuestionsSettleByTheAnswer()
    {
        QFETCH(EditProblem, problem);
        QFETCH(EditAnswer, answer);
        // Acts like a control that could not take in all of the stored text: once it is modified,
        // it reports that writing it would lose some, and the store has to stop and ask.
        struct PartlyRead final : TextFieldBinding {
            bool wouldLoseText() const override { return isModified(); }
        };
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        const QString originalText = TestEnvironment::rowsOf(file).at(0).at(1);
        // Declared before the sessions because locals are destroyed in reverse order, and a
        // binding has to outlive the navigator it is bound to.
        PartlyRead partly;
        BoundSession here;
        BoundSession there;
        // Points to whichever binding shows the text field in this row, so the rest of the test
        // need not care which one it is.
        TextFieldBinding* typedBox = &here.text;
        if (problem == EditProblem::PartlyRead) {
            // The plain binding is released first, so that the special one alone shows the text
            // field.
            here.session.navigator().unbindField(&here.text);
            here.session.navigator().bindField(CardSession::textField, &partly);
            typedBox = &partly;
        }
        // shown() would read the plain text binding, which is not bound in the partly read rows,
        // so the row is put together here with typedBox in its place.
        const auto shownHere = [&] {
            return QStringList{here.title.value(), typedBox->value(), here.source.value(),
                               here.picture.value(), here.division.value()};
        };
        const QString typed = rtf(QStringLiteral("Kirjoitettu"));
        QVERIFY(here.session.open(file) && there.session.open(file));
        QVERIFY(here.session.beginEdit());
        typedBox->setText(typed);
        const bool onCancel = problem == EditProblem::ChangedElsewhereOnCancel;
        // Only edits already in the file give the cancel something to write back.
        if (onCancel)
            QVERIFY(here.session.navigator().store());
        if (problem == EditProblem::DeletedElsewhere) {
            // Both sessions show the first card after opening, so this deletes the very card that
            // is being edited here.
            QVERIFY(there.session.deleteShownCard());
        } else if (problem != EditProblem::PartlyRead) {
            // The other window shows the card as stored now, then changes it.
            QVERIFY(there.session.navigator().moveFirst());
            QVERIFY(there.session.beginEdit());
            there.title.setText(rtf(QStringLiteral("Tuolta")));
            QVERIFY(there.session.save());
        }
        // Taken after the other window's work, as the refused store must leave this state alone.
        // In the cancel rows the first card now holds the text typed here and the title from
        // there.
        const QList<QStringList> before = TestEnvironment::rowsOf(file);

        QVERIFY(onCancel ? !here.session.cancelEdit() : !here.session.save());
        QCOMPARE(int(here.session.navigator().lastProblem()), int(expectedProblem(problem)));
        // The unsettled edit also keeps the navigator on its card, since moving on would leave the
        // typed text behind.
        QVERIFY(!here.session.navigator().moveNext());
        QCOMPARE(here.session.mode(), CardMode::EditingCard);
        QCOMPARE(TestEnvironment::rowsOf(file), before);

        StoreConsent consent;
        // Only the consent that fits the problem is given, which shows that it is enough by
        // itself. A deleted card needs neither, because saveAsNewCard takes no consent.
        consent.overChangedElsewhere = problem != EditProblem::PartlyRead;
        consent.overPartlyRead = problem == EditProblem::PartlyRead;
        switch (answer) {
        case EditAnswer::StoreOver:
            if (problem == EditProblem::DeletedElsewhere)
                QVERIFY(here.session.saveAsNewCard());
            else
                QVERIFY(onCancel ? here.session.cancelEdit(consent) : here.session.save(consent));
            break;
        case EditAnswer::Drop:
            here.session.dropEdit();
            break;
        case EditAnswer::KeepEditing:
            break;
        }

        const QList<QStringList> rows = TestEnvironment::rowsOf(file);
        if (answer == EditAnswer::KeepEditing) {
            QCOMPARE(here.session.mode(), CardMode::EditingCard);
            QCOMPARE(rows, before);
            // A refused cancel shows the texts it tried to restore; anything else keeps what was typed.
            QCOMPARE(typedBox->value(), onCancel ? originalText : typed);
            return;
        }
        QCOMPARE(here.session.mode(), CardMode::Browsing);
        if (answer == EditAnswer::Drop) {
            QCOMPARE(rows, before);
            // After a deletion row 0 is the former second card, Toka, so dropping the edit must
            // show that one and not the texts of the card that is gone.
            QCOMPARE(shownHere(), rows.at(0));
            return;
        }
        // Stored over: the card as this window shows it, the other cards as they were; the text
        // of a deleted card comes back as a new, last card.
        const qsizetype shownRow = problem == EditProblem::DeletedElsewhere ? before.size() : 0;
        // Of the two cards, a deletion leaves one in before, and saving the text makes them two
        // again with shownRow at 1. In the other cases both sizes are 2 and shownRow is 0.
        QCOMPARE(rows.size(), problem == EditProblem::DeletedElsewhere ? before.size() + 1 : before.size());
        QCOMPARE(rows.at(shownRow), shownHere());
        QCOMPARE(rows.at(shownRow).at(1), onCancel ? originalText : typed);
        for (qsizetype i = 0; i < before.size(); ++i) {
            // For a deleted card shownRow lies past the end of before, so this skips nothing and
            // every card left is compared.
            if (i != shownRow)
                QCOMPARE(rows.at(i), before.at(i));
        }
    }

    // What commands that fill or copy a whole card read and write, whichever control shows the field.
    void shownValuesAreTheBoundFieldsAndTheirChangesAreWritten()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        BoundSession s;
        QVERIFY(s.session.open(file));
        QCOMPARE(s.session.shownValue(CardSession::titleField), rtf(QStringLiteral("Eka")));
        QVERIFY(s.session.beginEdit());
        // Made after beginEdit, so that only the two changes below are counted.
        QSignalSpy changed(&s.session, &CardSession::shownValueChanged);
        // In the file this is a path with a single backslash, and it has to come back unaltered.
        s.session.changeShownValue(CardSession::pictureField, QStringLiteral("kuvat\\talo.bmp"));
        s.session.changeShownValue(CardSession::textField, rtf(QStringLiteral("Uusi")));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), CardSession::pictureField);
        QCOMPARE(s.picture.value(), QStringLiteral("kuvat\\talo.bmp"));
        // A change made through the session must mark the binding as modified just as typing does,
        // so that the save takes it along.
        QVERIFY(s.text.isModified());
        QVERIFY(s.session.save());
        const QStringList stored = TestEnvironment::rowsOf(file).at(0);
        QCOMPARE(stored.at(1), rtf(QStringLiteral("Uusi")));
        QCOMPARE(stored.at(3), QStringLiteral("kuvat\\talo.bmp"));
    }

    void cancelWithoutChangesWritesNothing()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        BoundSession here;
        BoundSession there;
        QVERIFY(here.session.open(file) && there.session.open(file));
        QVERIFY(here.session.beginEdit());
        QVERIFY(there.session.beginEdit());
        there.title.setText(rtf(QStringLiteral("Tuolta")));
        QVERIFY(there.session.save());
        const QList<QStringList> savedThere = TestEnvironment::rowsOf(file);

        // This session began with the card as it was before the other one saved. If cancelling
        // wrote the old texts back regardless, it would undo that save or run into a conflict,
        // although nothing was typed here.
        QVERIFY(here.session.cancelEdit());

        QCOMPARE(here.session.mode(), CardMode::Browsing);
        QCOMPARE(TestEnvironment::rowsOf(file), savedThere);
    }

    void dropEditShowsTheStoredCard()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        BoundSession here;
        BoundSession there;
        QVERIFY(here.session.open(file) && there.session.open(file));
        QVERIFY(here.session.beginEdit());
        here.title.setText(rtf(QStringLiteral("Täältä")));
        QVERIFY(there.session.beginEdit());
        there.title.setText(rtf(QStringLiteral("Tuolta")));
        QVERIFY(there.session.save());

        // The stored card wins. What is shown must be neither the title typed here nor Eka, with
        // which the edit began, but the one that the other window saved meanwhile.
        here.session.dropEdit();

        QCOMPARE(here.session.mode(), CardMode::Browsing);
        QCOMPARE(here.shown(), TestEnvironment::rowsOf(file).at(0));
        QCOMPARE(here.title.value(), rtf(QStringLiteral("Tuolta")));
        // The title typed here must not linger as a pending change that a later store would write.
        QVERIFY(!here.title.isModified());
    }

    void cardCountFollowsTheOtherWindow()
    {
        const QString file = m_env->makeCardFile(QStringLiteral("kortit.crf"), QStringList{"Eka", "Toka"});
        BoundSession here;
        BoundSession there;
        QVERIFY(here.session.open(file) && there.session.open(file));
        QCOMPARE(here.session.navigator().recordCount(), 2);
        QVERIFY(there.session.beginNewCard());
        there.title.setText(rtf(QStringLiteral("Kolmas")));
        QVERIFY(there.session.save());
        // Nothing was called on this session in between, so the count has to come from the file
        // and not from what was read at opening.
        QCOMPARE(here.session.navigator().recordCount(), 3);
        // The other session shows its new card after the save. The first deletion removes that
        // card and shows the first one, which the second deletion removes: 3 - 2 leaves 1.
        QVERIFY(there.session.deleteShownCard());
        QVERIFY(there.session.deleteShownCard());
        QCOMPARE(here.session.navigator().recordCount(), 1);
    }

    // A walk lasts as long as its Walk object, and walks may lie inside one another.
    // walkingChanged comes when the outermost begins, with true, and when it ends, with false.
    void nestedWalksSignalOnlyTheOutermost()
    {
        CardSession session;
        QSignalSpy walking(&session, &CardSession::walkingChanged);
        QVERIFY(!session.isWalking());
        // The second round shows that the end of the first left nothing behind. Inside the outer
        // walk the signals so far are 1 and then 3, after it 2 and then 4.
        for (int round = 0; round < 2; ++round) {
            {
                CardSession::Walk outer(session);
                QVERIFY(session.isWalking());
                {
                    CardSession::Walk inner(session);
                    QVERIFY(session.isWalking());
                }
                // The inner walk has ended here, and that alone must neither stop the walking nor
                // send a signal.
                QVERIFY(session.isWalking());
                QCOMPARE(walking.count(), 2 * round + 1);
                QCOMPARE(walking.constLast().at(0).toBool(), true);
            }
            QVERIFY(!session.isWalking());
            QCOMPARE(walking.count(), 2 * round + 2);
            QCOMPARE(walking.constLast().at(0).toBool(), false);
        }
    }

private:
    // Held by pointer so that init can build a new environment for each test and cleanup can drop
    // it.
    std::unique_ptr<TestEnvironment> m_env;
};

MIRVANO_TEST_GUILESS_MAIN(TestCardSession)

#include "tst_cardsession.moc"
