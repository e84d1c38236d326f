/*
 * Tests RecordNavigator on real SQLite files, with text controls bound to the columns of a table.
 * A typical test builds a card file, opens it through BoundCards, moves or edits, and then judges
 * the outcome from two sides: what the bound fields show, and what is read back from the file on
 * disk. The _data slots supply the rows for the slot of the same name, and the helpers at the top
 * turn those rows into positions and navigator calls. Setup steps are checked with QVERIFY as
 * well, so that a test stops before it judges a wrong starting state.
 */
#include "boundcards.h"
#include "cards/sqlitedatabase.h"
#include "databasefiles.h"
#include "readonlyfile.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {

// Table order follows this list, so A, B and C are stored rows 0, 1 and 2. titleAt and the move
// scripts spell the letters out, so a change here has to be made there too.
const QStringList threeCards = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// Card files hold titles in RTF form, so an expected title passes through here before it is
// compared with a bound field or a stored column. The result ends in a closing brace, which
// storeOverAChangeMadeElsewhere uses to pick out card B.
QString rtf(const QString& plain)
{
    return TestEnvironment::rtfOf(plain);
}

// Column `column` of every stored row, in table order.
QStringList storedColumn(const QString& path, int column)
{
    QStringList values;
    // Index 0 is the title, 1 the text, 3 the picture and 4 the division. A row has five values,
    // and at() needs an index within them.
    for (const QStringList& row : TestEnvironment::rowsOf(path))
        values << row.at(column);
    return values;
}

QStringList storedTitles(const QString& path)
{
    return storedColumn(path, 0);
}

QStringList rtfList(const QStringList& plain)
{
    QStringList result;
    for (const QString& text : plain)
        result << rtf(text);
    return result;
}

// Where the navigator stands when a test step begins.
enum class Start { First, Middle, PastEnd, EmptyTable };

QString startName(Start start)
{
    switch (start) {
    case Start::First:
        return QStringLiteral("first card");
    case Start::Middle:
        return QStringLiteral("middle card");
    case Start::PastEnd:
        return QStringLiteral("past the end");
    case Start::EmptyTable:
        return QStringLiteral("empty table");
    }
    // Reached just for a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point at a new Start value that was left out.
    return QString();
}

// The title shown at the start position ("" past the end).
QString titleAt(Start start)
{
    switch (start) {
    case Start::First:
        return rtf(QStringLiteral("A"));
    case Start::Middle:
        return rtf(QStringLiteral("B"));
    // Covers PastEnd and EmptyTable, where the fields are blank. A new Start value that shows a
    // card needs a case of its own, or the tests would expect an empty title for it.
    default:
        return QString();
    }
}

// Expects a navigator that was just opened on a file that fits the start: threeCards for the first
// three values, no cards for EmptyTable. The result is false when the position was not reached, so
// callers wrap it in QVERIFY.
bool moveTo(RecordNavigator& navigator, Start start)
{
    switch (start) {
    case Start::First:
        return navigator.moveFirst();
    case Start::Middle:
        return navigator.moveFirst() && navigator.moveNext();
    case Start::PastEnd:
        // Stepping forward from the last card is a move that succeeds and ends past the end; one
        // more step from there would fail. isPastEnd tells this apart from a step that landed on
        // another card.
        return navigator.moveLast() && navigator.moveNext() && navigator.isPastEnd();
    case Start::EmptyTable:
        // No move is made here, because moves on an empty table fail and would make the helper
        // report false. Opening such a table already leaves the navigator past the end.
        return navigator.isPastEnd();
    }
    return false;
}

bool runMove(RecordNavigator& navigator, const QString& move)
{
    if (move == QLatin1String("first"))
        return navigator.moveFirst();
    if (move == QLatin1String("last"))
        return navigator.moveLast();
    if (move == QLatin1String("next"))
        return navigator.moveNext();
    if (move == QLatin1String("previous"))
        return navigator.movePrevious();
    // A misspelt move in a data row aborts the whole run instead of passing as a refused move.
    // qFatal does not return, so no value is needed after it.
    qFatal("unknown move %s", qPrintable(move));
}

} // namespace

// Lets Start travel through QVariant, which addColumn and QFETCH need. It stands outside the
// unnamed namespace because the macro specialises a template of Qt's and has to be used at global
// scope.
Q_DECLARE_METATYPE(Start)

class RecordNavigatorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase first and finds a test's rows by name: moves_data fills the table
    // for moves. Renaming one without the other leaves the test without its data.
    void initTestCase();
    void reload_data();
    void reload();
    void moves_data();
    void moves();
    void findFirst_data();
    void findFirst();
    void pendingEditsWrittenBeforeTheRecordChanges_data();
    void pendingEditsWrittenBeforeTheRecordChanges();
    void storeWritesOnlyModifiedFields();
    void storeOverAChangeMadeElsewhere();
    void storeWithoutChangesWritesNothing_data();
    void storeWithoutChangesWritesNothing();
    void addNew_data();
    void addNew();
    void addNewWhileAddingStoresTheFirst();
    void deleteCurrent_data();
    void deleteCurrent();
    void deleteRefusedWithoutCurrentRecord_data();
    void deleteRefusedWithoutCurrentRecord();
    void recordCountFollowsInsertAndDelete_data();
    void recordCountFollowsInsertAndDelete();
    void reloadRejectsNonCardFile_data();
    void reloadRejectsNonCardFile();
    void reloadMatchesTableNameWithoutCase_data();
    void reloadMatchesTableNameWithoutCase();
    void readOnlyFileOpensAndRefusesWrites();
    void staleRecordIsRefused_data();
    void staleRecordIsRefused();
    void scan_data();
    void scan();
    void bindingChangesWhileOpen();
    void columnsNamedLikeTheRowId_data();
    void columnsNamedLikeTheRowId();

private:
    // Shared by the slots of this class. Data rows reuse one file name again and again, and
    // fields.crf serves two slots, so a test has to build its file anew and not count on what an
    // earlier one left.
    TestEnvironment m_env;
};

// When this slot fails, QtTest runs none of the test slots, so a wrong setup gives one clear
// message instead of a series of puzzling failures.
void RecordNavigatorTest::initTestCase()
{
    QVERIFY2(QFile::exists(m_env.programFolder() + QStringLiteral("/kort.dat")),
             "no kort.dat in the test's program folder: run the test through ctest");
}

void RecordNavigatorTest::reload_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("empty table") << QStringList();
    QTest::newRow("one card") << QStringList{QStringLiteral("A")};
    QTest::newRow("three cards") << threeCards;
}

void RecordNavigatorTest::reload()
{
    QFETCH(QStringList, titles);
    const QString file = m_env.makeCardFile(QStringLiteral("reload.crf"), titles);
    BoundCards cards;
    // Values left from an earlier record must not survive the reload.
    cards.title.setText(QStringLiteral("vanha"));
    cards.division.setText(QStringLiteral("1/2"));
    QSignalSpy notified(&cards.navigator, &RecordNavigator::currentChanged);

    QVERIFY(cards.open(file));

    // One reload gives one notification, for an empty table as well. Signalling once for the
    // cleared fields and again for the first card would fail here.
    QCOMPARE(notified.count(), 1);
    QCOMPARE(cards.navigator.recordCount(), titles.size());
    // An empty table is a valid file: it opens, has no current record and counts as past the end,
    // with the five fields blank.
    QCOMPARE(cards.navigator.hasCurrent(), !titles.isEmpty());
    QCOMPARE(cards.navigator.isPastEnd(), titles.isEmpty());
    if (titles.isEmpty())
        QCOMPARE(cards.shown(), QStringList(5, QString()));
    else
        QCOMPARE(cards.shown(), TestEnvironment::rowsOf(file).first());
    // Filling the controls from the record must not count as editing them. Otherwise the next move
    // would take the loaded values for pending edits and write them back.
    QVERIFY(!cards.anyModified());
}

void RecordNavigatorTest::moves_data()
{
    // Each step: a move, '>' when it succeeds or '!' when it fails, and the title then shown ('-': none).
    QTest::addColumn<QStringList>("titles");
    // For example, "next>B" means that next succeeds and shows B, while "next!-" means that next
    // is refused and the fields stay blank past the end. Steps are separated by a single space.
    QTest::addColumn<QString>("script");
    QTest::newRow("three: walk next past the end, fourth fails")
        << threeCards << QStringLiteral("next>B next>C next>- next!-");
    QTest::newRow("three: first and last") << threeCards << QStringLiteral("last>C first>A last>C");
    // A refused previous on the first card leaves that card shown, unlike next on the last card,
    // which succeeds and leaves the table at its end.
    QTest::newRow("three: previous back to the first, then fails")
        << threeCards << QStringLiteral("last>C previous>B previous>A previous!A");
    // The position past the end counts as one step behind the last card, so previous leads to C
    // and not to B.
    QTest::newRow("three: previous from past the end shows the last")
        << threeCards << QStringLiteral("last>C next>- previous>C");
    QTest::newRow("three: first and last from past the end")
        << threeCards << QStringLiteral("last>C next>- first>A next>B next>C next>- last>C");
    QTest::newRow("one: next past the end, second fails")
        << QStringList{QStringLiteral("A")} << QStringLiteral("next>- next!- previous>A previous!A");
    QTest::newRow("one: first and last")
        << QStringList{QStringLiteral("A")} << QStringLiteral("last>A first>A");
    QTest::newRow("empty: every move fails")
        << QStringList() << QStringLiteral("next!- first!- last!- previous!- next!-");
}

void RecordNavigatorTest::moves()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, script);
    const QString file = m_env.makeCardFile(QStringLiteral("moves.crf"), titles);
    BoundCards cards;
    QVERIFY(cards.open(file));
    // The spy is attached after the file is open, so the notification of the reload is not counted
    // among those of the moves.
    QSignalSpy notified(&cards.navigator, &RecordNavigator::currentChanged);

    int succeeded = 0;
    for (const QString& step : script.split(QLatin1Char(' '))) {
        // In "previous!A" the mark is at 8, so left(8) is the move and mid(9) the expected title
        // A. A step without a mark would give -1, and at(-1) is out of range.
        const qsizetype mark = step.indexOf(QRegularExpression(QStringLiteral("[>!]")));
        const bool shouldSucceed = step.at(mark) == QLatin1Char('>');
        const QString expected = step.mid(mark + 1);
        const bool moved = runMove(cards.navigator, step.left(mark));
        QVERIFY2(moved == shouldSucceed, qPrintable(step));
        succeeded += moved ? 1 : 0;
        // A dash stands both for a move that went past the end and for one refused there. In
        // either case the five fields must be blank, not just the title.
        if (expected == QLatin1String("-")) {
            QVERIFY2(cards.shown() == QStringList(5, QString()), qPrintable(step));
            QVERIFY2(cards.navigator.isPastEnd(), qPrintable(step));
        } else {
            QVERIFY2(cards.title.value() == rtf(expected), qPrintable(step));
            QVERIFY2(cards.navigator.hasCurrent(), qPrintable(step));
        }
    }
    // One notification for every change of the current record, none for a refused move.
    QCOMPARE(notified.count(), succeeded);
}

void RecordNavigatorTest::findFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("found"); // row index, -1: no match
    QTest::newRow("exact") << QStringLiteral("Kissa") << 4;
    QTest::newRow("ASCII case") << QStringLiteral("kISSA") << 4;
    // Rows 1 (Äiti) and 3 (ÄITI) both match once case is ignored, and the earlier one has to win.
    // SQLite's built-in NOCASE folds ASCII letters alone, so a comparison resting on it would find
    // neither.
    QTest::newRow("Ä = ä, first of duplicates") << QStringLiteral("äITI") << 1;
    QTest::newRow("ö = Ö") << QStringLiteral("KÖÖPENHAMINA") << 6;
    QTest::newRow("apostrophe is an ordinary character") << QStringLiteral("o'brien") << 2;
    // The name asked for uses single code points, while row 7 stores the letter A followed by the
    // combining mark U+0308. The two look alike but differ in code points, so they match only if
    // the comparison treats equivalent forms as equal.
    QTest::newRow("composed and decomposed accents match") << QStringLiteral("\u00c4\u00e4ni") << 7;
    QTest::newRow("prefix is no match") << QStringLiteral("Kiss") << -1;
    QTest::newRow("quote that would end an SQL string") << QStringLiteral("' OR '1'='1") << -1;
    QTest::newRow("empty name") << QString() << -1;
}

void RecordNavigatorTest::findFirst()
{
    QFETCH(QString, name);
    QFETCH(int, found);
    // The navigator is not tied to tietoa: it is given this table and two of its columns. The
    // table is created as Mallit and bound as mallit, so the name has to match without case here
    // too.
    const QString file = DatabaseFiles::make(m_env, QStringLiteral("mallit.db"),
                                             "CREATE TABLE Mallit (MallinNimi TEXT, OtsikkoMalli TEXT, "
                                             "TietoMalli TEXT, \"TietolähdeMalli\" TEXT);");
    QVERIFY(!file.isEmpty());
    const QStringList names = {QStringLiteral("Koira"),        QStringLiteral("Äiti"),
                               QStringLiteral("O'Brien"),      QStringLiteral("ÄITI"),
                               QStringLiteral("Kissa"),        QStringLiteral("kissa"),
                               QStringLiteral("Kööpenhamina"), QStringLiteral("A\u0308a\u0308ni")};
    {
        auto db = SqliteDatabase::open(file, nullptr);
        SqliteStatement insert(*db, "INSERT INTO Mallit (MallinNimi, OtsikkoMalli) VALUES (?, ?)");
        for (int i = 0; i < names.size(); ++i) {
            insert.reset();
            insert.bind(1, names[i]);
            // OtsikkoMalli holds the row's index in names, so the test can tell which of several
            // equal names was found: Kissa is 4 and kissa is 5.
            insert.bind(2, QString::number(i));
            // An INSERT yields no row, so step() returns false on success as well as on failure;
            // hasError tells the two apart. The reset at the top of the loop readies the statement
            // for new values.
            QVERIFY(!insert.step() && !insert.hasError());
        }
    }
    TextFieldBinding nameField;
    TextFieldBinding row;
    RecordNavigator navigator;
    navigator.bindField(QStringLiteral("MallinNimi"), &nameField);
    navigator.bindField(QStringLiteral("OtsikkoMalli"), &row);
    navigator.bind(file, QStringLiteral("mallit"));
    QVERIFY(navigator.reload());
    // The search starts from the last row, index 7. A match at row 1 then shows that the search
    // covers the table from its beginning, and a failed search that fell back to the first row
    // would be noticed.
    QVERIFY(navigator.moveLast());
    const qint64 before = navigator.currentRowId();
    QSignalSpy notified(&navigator, &RecordNavigator::currentChanged);

    QCOMPARE(navigator.findFirst(QStringLiteral("MallinNimi"), name), found >= 0);

    if (found >= 0) {
        QCOMPARE(row.value(), QString::number(found));
        QCOMPARE(nameField.value(), names[found]);
        // This holds for row 7 too, where the navigator already stands: a successful search
        // notifies even when it lands on the current record.
        QCOMPARE(notified.count(), 1);
    } else {
        // A search without a match leaves the position, the shown values and the listeners as they
        // were, so row still reads 7.
        QCOMPARE(navigator.currentRowId(), before);
        QCOMPARE(row.value(), QString::number(names.size() - 1));
        QCOMPARE(notified.count(), 0);
    }
}

void RecordNavigatorTest::pendingEditsWrittenBeforeTheRecordChanges_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("adding");
    for (const bool adding : {false, true}) {
        // Two modes times seven operations give 14 rows. These are the ways of leaving a record
        // that have to write its pending edits first.
        for (const char* operation : {"next", "previous", "first", "last", "find", "reload", "addNew"}) {
            QTest::addRow("%s %s", adding ? "added record," : "edited record,", operation)
                << QString::fromLatin1(operation) << adding;
        }
    }
}

void RecordNavigatorTest::pendingEditsWrittenBeforeTheRecordChanges()
{
    QFETCH(QString, operation);
    QFETCH(bool, adding);
    const QString file = m_env.makeCardFile(QStringLiteral("pending.crf"), threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));
    QVERIFY(cards.navigator.moveNext());
    // For the added record the edits below go into a new row that is not yet in the table.
    // Otherwise they go into card B, which moveNext made current.
    if (adding)
        cards.navigator.addNew();
    cards.text.setText(rtf(QStringLiteral("muutettu")));
    cards.picture.setText(QStringLiteral("kuvat\\kissa.bmp"));

    bool done = false;
    // Only the case differs from the stored title of card A, so the search succeeds and moves away
    // from the edited record.
    if (operation == QLatin1String("find"))
        done = cards.navigator.findFirst(QStringLiteral("Sana"), rtf(QStringLiteral("a")));
    else if (operation == QLatin1String("reload"))
        done = cards.navigator.reload();
    else if (operation == QLatin1String("addNew"))
        done = (cards.navigator.addNew(), cards.navigator.isAdding());
    else
        done = runMove(cards.navigator, operation);
    QVERIFY(done);

    QStringList texts =
        rtfList({QStringLiteral("Teksti: A"), QStringLiteral("Teksti: B"), QStringLiteral("Teksti: C")});
    QStringList pictures(3, QString());
    QStringList titles = rtfList(threeCards);
    // The added card comes last, with an empty title because no title was typed. An edited card
    // keeps its place: row 1 changes its text and picture, and the titles stay the same.
    if (adding) {
        texts << rtf(QStringLiteral("muutettu"));
        pictures << QStringLiteral("kuvat\\kissa.bmp");
        titles << QString();
    } else {
        texts[1] = rtf(QStringLiteral("muutettu"));
        pictures[1] = QStringLiteral("kuvat\\kissa.bmp");
    }
    QCOMPARE(storedColumn(file, 1), texts);
    QCOMPARE(storedColumn(file, 3), pictures);
    QCOMPARE(storedTitles(file), titles);
    // The count has to follow the implicit store: 4 after an added record, 3 after an edit.
    QCOMPARE(cards.navigator.recordCount(), titles.size());
}

void RecordNavigatorTest::storeWritesOnlyModifiedFields()
{
    const QString file = m_env.makeCardFile(QStringLiteral("fields.crf"), threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));
    QVERIFY(cards.navigator.moveNext());
    // Taken before the edit, so it holds card B as it was loaded. With the title replaced, it is
    // the complete row expected in the file, which proves that the other four columns kept their
    // values.
    const QStringList shown = cards.shown();
    cards.title.setText(rtf(QStringLiteral("Uusi otsikko")));

    QVERIFY(cards.navigator.store());

    QVERIFY(!cards.anyModified());
    const QList<QStringList> rows = TestEnvironment::rowsOf(file);
    QCOMPARE(rows.size(), 3);
    QStringList expected = shown;
    expected[0] = rtf(QStringLiteral("Uusi otsikko"));
    QCOMPARE(rows[1], expected);
    QCOMPARE(rows[0][0], rtf(QStringLiteral("A")));
    QCOMPARE(rows[2][0], rtf(QStringLiteral("C")));
}

// Another writer changed the record since it was shown: nothing is written over it unless the
// caller agrees, and then the record is stored as shown here.
void RecordNavigatorTest::storeOverAChangeMadeElsewhere()
{
    const QString file = m_env.makeCardFile(QStringLiteral("fields.crf"), threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));
    QVERIFY(cards.navigator.moveNext());
    {
        // A second connection plays the other writer. It closes at the end of this scope, so the
        // refusal below comes from the changed record and not from a lock that is still held.
        auto other = SqliteDatabase::open(file, nullptr);
        QVERIFY(other &&
                other->exec("UPDATE tietoa SET Tietoa = 'toinen', Temp1 = '1/3' WHERE Sana LIKE '%B}'"));
    }
    const QList<QStringList> changedElsewhere = TestEnvironment::rowsOf(file);
    cards.title.setText(rtf(QStringLiteral("Uusi otsikko")));

    QVERIFY(!cards.navigator.store());
    QCOMPARE(int(cards.navigator.lastProblem()), int(RecordNavigator::StoreProblem::ChangedElsewhere));
    // A move writes the pending edit first, so it meets the same conflict. It has no consent to
    // pass on, so it is refused and the navigator stays on card B with the edit pending.
    QVERIFY(!cards.navigator.moveNext());
    QCOMPARE(TestEnvironment::rowsOf(file), changedElsewhere);
    QVERIFY(cards.anyModified());

    StoreConsent consent;
    // Consent belongs to a single call: it is handed to store and is not a setting of the
    // navigator.
    consent.overChangedElsewhere = true;
    QVERIFY(cards.navigator.store(consent));
    QVERIFY(!cards.anyModified());
    const QList<QStringList> rows = TestEnvironment::rowsOf(file);
    // The title was the one field edited, yet the whole row now equals what is shown. The other
    // writer's 'toinen' and '1/3' are gone, so consent restores the unedited fields as well.
    QCOMPARE(rows[1], cards.shown());
    QCOMPARE(rows[1][0], rtf(QStringLiteral("Uusi otsikko")));
    QCOMPARE(rows[0], changedElsewhere[0]);
    QCOMPARE(rows[2], changedElsewhere[2]);
    // Stored, the record is what this navigator last wrote: the next store needs no consent.
    cards.text.setText(rtf(QStringLiteral("Oma teksti")));
    QVERIFY(cards.navigator.store());
}

void RecordNavigatorTest::storeWithoutChangesWritesNothing_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<bool>("storedBefore");
    for (const Start start : {Start::First, Start::Middle, Start::PastEnd, Start::EmptyTable}) {
        QTest::addRow("%s, untouched", qPrintable(startName(start))) << start << false;
        // Past the end and in an empty table there is no record to edit, so the variant that
        // stores something first applies to the first and middle card alone.
        if (start != Start::PastEnd && start != Start::EmptyTable)
            QTest::addRow("%s, already stored", qPrintable(startName(start))) << start << true;
    }
}

void RecordNavigatorTest::storeWithoutChangesWritesNothing()
{
    QFETCH(Start, start);
    QFETCH(bool, storedBefore);
    const QString file = m_env.makeCardFile(QStringLiteral("unchanged.crf"),
                                            start == Start::EmptyTable ? QStringList() : threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));
    QVERIFY(moveTo(cards.navigator, start));
    // After a store that did write, the fields must count as unmodified again. If they did not,
    // the second store below would write the same values once more.
    if (storedBefore) {
        cards.source.setText(rtf(QStringLiteral("Kalevala")));
        QVERIFY(cards.navigator.store());
    }
    // Comparing bytes is stricter than comparing rows. With a rollback journal, SQLite raises a
    // change counter in the file header on a write, so even an UPDATE with the same values would
    // show.
    const QByteArray before = DatabaseFiles::bytesOf(file);

    QVERIFY(cards.navigator.store());

    QCOMPARE(DatabaseFiles::bytesOf(file), before);
    QCOMPARE(cards.title.value(), titleAt(start));
}

void RecordNavigatorTest::addNew_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("action");
    // Four positions times three actions give 12 rows. The record to return to after a discard
    // depends on the position, so the combinations are tested in full.
    for (const Start start : {Start::First, Start::Middle, Start::PastEnd, Start::EmptyTable}) {
        for (const char* action : {"store typed", "store untouched", "discard typed"}) {
            QTest::addRow("%s, %s", qPrintable(startName(start)), action)
                << start << QString::fromLatin1(action);
        }
    }
}

void RecordNavigatorTest::addNew()
{
    QFETCH(Start, start);
    QFETCH(QString, action);
    const QStringList titles = start == Start::EmptyTable ? QStringList() : threeCards;
    const QString file = m_env.makeCardFile(QStringLiteral("add.crf"), titles);
    BoundCards cards;
    QVERIFY(cards.open(file));
    QVERIFY(moveTo(cards.navigator, start));
    // Asked before the record is added, so a count remembered from here would be caught later if
    // the navigator failed to bring it up to date.
    const int count = cards.navigator.recordCount();

    cards.navigator.addNew();

    QVERIFY(cards.navigator.isAdding());
    // While a record is being added there is no current record, even though the navigator stood on
    // a card just before. The blank fields belong to the new record.
    QVERIFY(!cards.navigator.hasCurrent());
    QCOMPARE(cards.shown(), QStringList(5, QString()));
    QCOMPARE(storedTitles(file), rtfList(titles)); // not in the table until stored

    const bool typed = action.endsWith(QLatin1String("typed"));
    if (typed) {
        cards.title.setText(rtf(QStringLiteral("Uusi")));
        cards.division.setText(QStringLiteral("1/2"));
    }
    if (action.startsWith(QLatin1String("discard")))
        cards.navigator.discardAdded();
    else
        QVERIFY(cards.navigator.store());
    QVERIFY(!cards.navigator.isAdding());

    if (action == QLatin1String("store typed")) {
        // The new card is the last one, and it is the current record.
        QCOMPARE(storedTitles(file), rtfList(titles) << rtf(QStringLiteral("Uusi")));
        // The fields not typed into are expected as QString(). QString treats null and empty as
        // equal, so this does not say which of the two the file holds.
        QCOMPARE(TestEnvironment::rowsOf(file).last(),
                 (QStringList{rtf(QStringLiteral("Uusi")), QString(), QString(), QString(),
                              QStringLiteral("1/2")}));
        QCOMPARE(cards.navigator.recordCount(), count + 1);
        QCOMPARE(cards.title.value(), rtf(QStringLiteral("Uusi")));
        QVERIFY(cards.navigator.hasCurrent());
        // One step forward has to leave the table, which shows that the new card is last in the
        // navigator's order as well as in the file. Stepping back must find it again.
        QVERIFY(cards.navigator.moveNext());
        QVERIFY(cards.navigator.isPastEnd());
        QVERIFY(cards.navigator.movePrevious());
        QCOMPARE(cards.title.value(), rtf(QStringLiteral("Uusi")));
        return;
    }
    // Nothing was added: the record shown before is back, without edits pending.
    QCOMPARE(storedTitles(file), rtfList(titles));
    QCOMPARE(cards.navigator.recordCount(), count);
    QCOMPARE(cards.title.value(), titleAt(start));
    QCOMPARE(cards.navigator.isPastEnd(), start == Start::PastEnd || start == Start::EmptyTable);
    QVERIFY(!cards.anyModified());
    // A further store must find nothing to do. If the abandoned record had left something pending,
    // it would reach the file here and change its bytes.
    const QByteArray before = DatabaseFiles::bytesOf(file);
    QVERIFY(cards.navigator.store());
    QCOMPARE(DatabaseFiles::bytesOf(file), before);
}

void RecordNavigatorTest::addNewWhileAddingStoresTheFirst()
{
    const QString file = m_env.makeCardFile(QStringLiteral("twice.crf"), threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));
    cards.navigator.addNew();
    cards.title.setText(rtf(QStringLiteral("Ensimmäinen")));

    // Beginning another record leaves the one being added, so it is stored as if by store(). The
    // three titles become four, and the fields are blank again for the second new card.
    cards.navigator.addNew();

    QVERIFY(cards.navigator.isAdding());
    QCOMPARE(cards.shown(), QStringList(5, QString()));
    QCOMPARE(storedTitles(file), rtfList(threeCards) << rtf(QStringLiteral("Ensimmäinen")));
    // Discarding the second one returns to the first added card, now a stored record.
    cards.navigator.discardAdded();
    QCOMPARE(cards.title.value(), rtf(QStringLiteral("Ensimmäinen")));
    QCOMPARE(cards.navigator.recordCount(), 4);
}

void RecordNavigatorTest::deleteCurrent_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("doomed");
    // After a deletion the card that followed becomes current. For the last or only card there is
    // none, so the navigator ends past the end and the fields are blank.
    QTest::addColumn<QString>("shownAfter"); // "" past the end
    QTest::newRow("first of three") << threeCards << 0 << QStringLiteral("B");
    QTest::newRow("middle of three") << threeCards << 1 << QStringLiteral("C");
    QTest::newRow("last of three") << threeCards << 2 << QString();
    QTest::newRow("only card") << QStringList{QStringLiteral("A")} << 0 << QString();
}

void RecordNavigatorTest::deleteCurrent()
{
    QFETCH(QStringList, titles);
    QFETCH(int, doomed);
    QFETCH(QString, shownAfter);
    const QString file = m_env.makeCardFile(QStringLiteral("delete.crf"), titles);
    BoundCards cards;
    QVERIFY(cards.open(file));
    // Asking here makes the navigator count before the deletion, so the later check shows that a
    // count already known is lowered.
    QCOMPARE(cards.navigator.recordCount(), titles.size());
    for (int i = 0; i < doomed; ++i)
        QVERIFY(cards.navigator.moveNext());
    // An edit of the deleted card goes with it and is not written anywhere.
    cards.text.setText(rtf(QStringLiteral("kesken")));

    QVERIFY(cards.navigator.deleteCurrent());

    QStringList remaining = titles;
    remaining.removeAt(doomed);
    QCOMPARE(storedTitles(file), rtfList(remaining));
    QVERIFY(!storedColumn(file, 1).contains(rtf(QStringLiteral("kesken"))));
    QCOMPARE(cards.navigator.recordCount(), remaining.size());
    QVERIFY(!cards.anyModified());
    if (shownAfter.isEmpty()) {
        QVERIFY(cards.navigator.isPastEnd());
        QCOMPARE(cards.shown(), QStringList(5, QString()));
        QVERIFY(!cards.navigator.moveNext());
    } else {
        QCOMPARE(cards.title.value(), rtf(shownAfter));
    }
    const bool hasPrevious = doomed > 0;
    // After deleting B from A, B, C the navigator shows C, and previous must show A, which is
    // remaining[0]. After deleting A there is nothing before the shown card, so previous fails.
    QCOMPARE(cards.navigator.movePrevious(), hasPrevious);
    if (hasPrevious)
        QCOMPARE(cards.title.value(), rtf(remaining.at(doomed - 1)));
}

void RecordNavigatorTest::deleteRefusedWithoutCurrentRecord_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<bool>("adding");
    QTest::newRow("past the end") << Start::PastEnd << false;
    QTest::newRow("empty table") << Start::EmptyTable << false;
    // The navigator stands on card B when the new record begins. Deleting must be refused then,
    // and must not fall back to B.
    QTest::newRow("adding a record") << Start::Middle << true;
}

void RecordNavigatorTest::deleteRefusedWithoutCurrentRecord()
{
    QFETCH(Start, start);
    QFETCH(bool, adding);
    const QStringList titles = start == Start::EmptyTable ? QStringList() : threeCards;
    const QString file = m_env.makeCardFile(QStringLiteral("nodelete.crf"), titles);
    BoundCards cards;
    QVERIFY(cards.open(file));
    QVERIFY(moveTo(cards.navigator, start));
    if (adding)
        cards.navigator.addNew();

    QVERIFY(!cards.navigator.deleteCurrent());

    QVERIFY(!cards.navigator.lastError().isEmpty());
    QCOMPARE(storedTitles(file), rtfList(titles));
    // The refusal leaves the state alone: a record being added is still being added and can be
    // stored or discarded afterwards.
    QCOMPARE(cards.navigator.isAdding(), adding);
}

void RecordNavigatorTest::recordCountFollowsInsertAndDelete_data()
{
    // The count may be known already and adjusted, or asked for the first time after the changes.
    // Both ways have to give the number of rows in the file.
    QTest::addColumn<bool>("countedFirst");
    QTest::newRow("count known before the changes") << true;
    QTest::newRow("count first asked after the changes") << false;
}

void RecordNavigatorTest::recordCountFollowsInsertAndDelete()
{
    QFETCH(bool, countedFirst);
    const QString file = m_env.makeCardFile(QStringLiteral("count.crf"), threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));
    if (countedFirst)
        QCOMPARE(cards.navigator.recordCount(), 3);
    // Compares the navigator's count with a fresh read of the file, so a count that is wrong in
    // the same way as the expected number is still noticed.
    const auto inStep = [&] { return cards.navigator.recordCount() == TestEnvironment::rowsOf(file).size(); };

    cards.navigator.addNew();
    cards.title.setText(rtf(QStringLiteral("D")));
    QVERIFY(cards.navigator.store());
    QCOMPARE(cards.navigator.recordCount(), 4);
    QVERIFY(inStep());
    cards.navigator.addNew();
    QVERIFY(cards.navigator.store()); // untouched: no row
    QVERIFY(inStep());
    QVERIFY(cards.navigator.moveFirst());
    // The first call deletes A and makes B current, so the second deletes B without a move in
    // between. C and D remain, which gives 2.
    QVERIFY(cards.navigator.deleteCurrent());
    QVERIFY(cards.navigator.deleteCurrent());
    QCOMPARE(cards.navigator.recordCount(), 2);
    QVERIFY(inStep());
}

void RecordNavigatorTest::reloadRejectsNonCardFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // the file's content, when not built by sql
    QTest::addColumn<QByteArray>("sql");   // SQL that builds the file
    QTest::addColumn<QString>("kind");     // "file", "folder" or "missing"
    QTest::newRow("text file") << QStringLiteral("muistio.crf") << QByteArray("Tämä ei ole kortisto.\n")
                               << QByteArray() << QStringLiteral("file");
    // SQLite takes a file of zero bytes for an empty database and opens it without an error. The
    // refusal therefore has to come from the missing table.
    QTest::newRow("empty file") << QStringLiteral("tyhja.crf") << QByteArray() << QByteArray()
                                << QStringLiteral("file");
    // The length 16 is given so that the zero byte at the end of the header text is kept. With
    // 4080 more bytes the file is 4096 long: it begins like a database, but the rest is not valid.
    QTest::newRow("SQLite header, damaged body")
        << QStringLiteral("rikki.crf") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f')
        << QByteArray() << QStringLiteral("file");
    QTest::newRow("SQLite without table tietoa")
        << QStringLiteral("mallit.crf") << QByteArray()
        << QByteArray("CREATE TABLE Mallit (MallinNimi TEXT); INSERT INTO Mallit VALUES ('x');")
        << QStringLiteral("file");
    // The view offers columns of the right names, but a view has no row id by which the navigator
    // could address a record.
    QTest::newRow("tietoa is a view") << QStringLiteral("view.crf") << QByteArray()
                                      << QByteArray("CREATE TABLE t (Sana TEXT); CREATE VIEW tietoa AS "
                                                    "SELECT Sana, Sana AS Tietoa FROM t;")
                                      << QStringLiteral("file");
    QTest::newRow("tietoa lacks card fields")
        << QStringLiteral("kapea.crf") << QByteArray()
        << QByteArray("CREATE TABLE tietoa (Sana TEXT); INSERT INTO tietoa VALUES ('x');")
        << QStringLiteral("file");
    QTest::newRow("tietoa without rowid")
        << QStringLiteral("norowid.crf") << QByteArray()
        << QByteArray(
               "CREATE TABLE tietoa (Sana TEXT PRIMARY KEY, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, "
               "Temp1 TEXT) WITHOUT ROWID; INSERT INTO tietoa (Sana) VALUES ('x');")
        << QStringLiteral("file");
    // SQLite reaches the row id as rowid, _rowid_ or oid, unless a column has that name. With all
    // three taken the rows cannot be addressed; columnsNamedLikeTheRowId covers tables that leave
    // one name free.
    QTest::newRow("every name of the row id taken by a column")
        << QStringLiteral("nimet.crf") << QByteArray()
        << QByteArray("CREATE TABLE tietoa (rowid TEXT, _rowid_ TEXT, oid TEXT, Sana TEXT, Tietoa TEXT, "
                      "\"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT); INSERT INTO tietoa (Sana) VALUES ('x');")
        << QStringLiteral("file");
    QTest::newRow("folder") << QStringLiteral("kansio.crf") << QByteArray() << QByteArray()
                            << QStringLiteral("folder");
    // SQLite can create a missing file when it opens one. The checks at the end of the test show
    // that this does not happen here.
    QTest::newRow("missing file") << QStringLiteral("poissa.crf") << QByteArray() << QByteArray()
                                  << QStringLiteral("missing");
}

void RecordNavigatorTest::reloadRejectsNonCardFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, sql);
    QFETCH(QString, kind);
    QString path = m_env.path(name);
    QFile::remove(path);
    // QFile::remove does not delete a folder, so whatever may stand at the path is cleared in two
    // steps. For the kind "missing" nothing is made afterwards.
    QDir(path).removeRecursively();
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (!sql.isEmpty())
        QVERIFY(!DatabaseFiles::make(m_env, name, sql.constData()).isEmpty());
    else if (kind == QLatin1String("file"))
        QVERIFY(!m_env.makeFile(name, bytes).isEmpty());
    // A good file is open first: the failed reload must leave nothing of it shown.
    BoundCards cards;
    QVERIFY(cards.open(m_env.makeCardFile(QStringLiteral("hyva.crf"), threeCards)));
    const QByteArray before = DatabaseFiles::bytesOf(path);
    // Listed after hyva.crf has been made, so that file is not taken for a new one when the folder
    // is listed again at the end.
    const QStringList siblings =
        QDir(m_env.path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QVERIFY(!cards.open(path));

    QVERIFY(!cards.navigator.isOpen());
    QVERIFY(!cards.navigator.lastError().isEmpty());
    // Without an open file the count is -1, which keeps "nothing open" apart from an empty table,
    // where it is 0.
    QCOMPARE(cards.navigator.recordCount(), -1);
    QCOMPARE(cards.shown(), QStringList(5, QString()));
    QVERIFY(!cards.navigator.moveNext());
    QVERIFY(!cards.navigator.store());
    // The call has no result to check, so isAdding shows that no record was begun. Closing a
    // navigator that is not open must do no harm either.
    cards.navigator.addNew();
    QVERIFY(!cards.navigator.isAdding());
    cards.navigator.close();

    // Nothing was written: same bytes, same kind, no journal or other file beside it.
    QCOMPARE(DatabaseFiles::bytesOf(path), before);
    QCOMPARE(QFileInfo(path).isDir(), kind == QLatin1String("folder"));
    QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
    QCOMPARE(QDir(m_env.path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), siblings);
}

void RecordNavigatorTest::reloadMatchesTableNameWithoutCase_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("recordSource");
    QTest::newRow("TIETOA opened as tietoa") << QByteArray("TIETOA") << QStringLiteral("tietoa");
    QTest::newRow("tietoa opened as Tietoa") << QByteArray("tietoa") << QStringLiteral("Tietoa");
    QTest::newRow("TieToa opened as TIETOA") << QByteArray("TieToa") << QStringLiteral("TIETOA");
}

void RecordNavigatorTest::reloadMatchesTableNameWithoutCase()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, recordSource);
    // The table is created under one spelling and opened under another. SQLite itself ignores the
    // case of table names, so the navigator's own check of the table has to do the same.
    const QByteArray sql = "CREATE TABLE " + table +
                           " (Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);"
                           " INSERT INTO " +
                           table + " (Sana) VALUES ('eka'), ('toka');";
    const QString file = DatabaseFiles::make(m_env, QStringLiteral("kirjaimet.crf"), sql.constData());
    QVERIFY(!file.isEmpty());
    BoundCards cards;

    QVERIFY(cards.open(file, recordSource));

    QCOMPARE(cards.title.value(), QStringLiteral("eka"));
    QCOMPARE(cards.navigator.recordCount(), 2);
    cards.title.setText(QStringLiteral("muutettu"));
    // The move stores the edited title first, so the statement that writes also has to work with
    // the differently spelt name, not just the reading.
    QVERIFY(cards.navigator.moveNext());
    QCOMPARE(cards.title.value(), QStringLiteral("toka"));
    QCOMPARE(storedTitles(file).first(), QStringLiteral("muutettu"));
}

void RecordNavigatorTest::readOnlyFileOpensAndRefusesWrites()
{
    const QString file = m_env.makeCardFile(QStringLiteral("lukittu.crf"), threeCards);
    const QByteArray before = DatabaseFiles::bytesOf(file);
    BoundCards cards;
    {
        const ReadOnlyFile readOnly(file);
        // Where write protection has no effect, the refusals below could not be seen, so the test
        // is skipped with the reason instead of failing.
        if (!readOnly.isEnforced())
            QSKIP(qPrintable(readOnly.whyNot()));

        QVERIFY(cards.open(file));
        QVERIFY(cards.navigator.isReadOnly());
        QCOMPARE(cards.title.value(), rtf(QStringLiteral("A")));
        QCOMPARE(cards.navigator.recordCount(), 3);

        cards.title.setText(rtf(QStringLiteral("ei mene")));
        QVERIFY(!cards.navigator.store());
        QVERIFY(!cards.navigator.lastError().isEmpty());
        // The edit stays pending: a move that cannot write it is refused rather than dropping it.
        QVERIFY(cards.title.isModified());
        QVERIFY(!cards.navigator.moveNext());
        QCOMPARE(cards.title.value(), rtf(QStringLiteral("ei mene")));

        // On a writable file reload stores the pending edit first, as
        // pendingEditsWrittenBeforeTheRecordChanges shows. Here it cannot, and it still succeeds,
        // which gives a way out after the refused move.
        QVERIFY(cards.navigator.reload()); // gives the edit up and shows the file as it is
        QCOMPARE(cards.title.value(), rtf(QStringLiteral("A")));
        QVERIFY(!cards.navigator.deleteCurrent());
        cards.navigator.addNew();
        cards.title.setText(rtf(QStringLiteral("uusi")));
        QVERIFY(!cards.navigator.store());
        // A failed store keeps the new record open, so what was typed is not lost. Leaving it
        // takes an explicit discard, which brings back card A.
        QVERIFY(cards.navigator.isAdding());
        cards.navigator.discardAdded();
        QCOMPARE(cards.title.value(), rtf(QStringLiteral("A")));
        // cards outlives the scope of readOnly, so the navigator is closed by hand before the
        // protection object goes.
        cards.navigator.close();
    }
    QCOMPARE(DatabaseFiles::bytesOf(file), before);
}

void RecordNavigatorTest::staleRecordIsRefused_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("store") << QStringLiteral("store");
    QTest::newRow("move writing the edit") << QStringLiteral("next");
    QTest::newRow("delete") << QStringLiteral("delete");
}

void RecordNavigatorTest::staleRecordIsRefused()
{
    QFETCH(QString, operation);
    const QString file = m_env.makeCardFile(QStringLiteral("vanhentunut.crf"), threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));
    // Makes the navigator remember a count of 3 before the other connection removes a row, which
    // sets up the last check of this test.
    QCOMPARE(cards.navigator.recordCount(), 3);
    QVERIFY(cards.navigator.moveNext());
    const qint64 shown = cards.navigator.currentRowId();
    {
        auto other = SqliteDatabase::open(file, nullptr);
        SqliteStatement remove(*other, "DELETE FROM tietoa WHERE rowid = ?");
        remove.bind(1, shown);
        // A DELETE yields no row, so step() returns false when it succeeds too, and hasError has
        // to be asked as well.
        QVERIFY(!remove.step() && !remove.hasError());
    }
    cards.title.setText(rtf(QStringLiteral("kadonnut")));

    bool succeeded = true;
    if (operation == QLatin1String("store"))
        succeeded = cards.navigator.store();
    else if (operation == QLatin1String("next"))
        succeeded = cards.navigator.moveNext();
    else
        succeeded = cards.navigator.deleteCurrent();

    QVERIFY(!succeeded);
    QVERIFY(!cards.navigator.lastError().isEmpty());
    QCOMPARE(storedTitles(file), rtfList({QStringLiteral("A"), QStringLiteral("C")}));
    // The navigator stays at the row id of the vanished card instead of jumping to a neighbour,
    // where the pending title could end up in the wrong card.
    QCOMPARE(cards.navigator.currentRowId(), shown);
    // The cached count was wrong too; it is counted again.
    QCOMPARE(cards.navigator.recordCount(), 2);
}

void RecordNavigatorTest::scan_data()
{
    QTest::addColumn<int>("after");     // index of the card to start after; -1: from the start
    QTest::addColumn<int>("stopAfter"); // visits before the visitor stops the walk; -1: never
    QTest::addColumn<QStringList>("visited");
    const QStringList all = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                             QStringLiteral("D")};
    QTest::newRow("from the start") << -1 << -1 << all;
    QTest::newRow("after the second card") << 1 << -1 << all.mid(2);
    QTest::newRow("after the last card") << 3 << -1 << QStringList();
    QTest::newRow("stopped early") << -1 << 2 << all.mid(0, 2);
    QTest::newRow("from a rowid, stopped at once") << 0 << 1 << all.mid(1, 1);
}

void RecordNavigatorTest::scan()
{
    QFETCH(int, after);
    QFETCH(int, stopAfter);
    QFETCH(QStringList, visited);
    const QString file =
        m_env.makeCardFile(QStringLiteral("scan.crf"), {QStringLiteral("A"), QStringLiteral("B"),
                                                        QStringLiteral("C"), QStringLiteral("D")});
    BoundCards cards;
    QVERIFY(cards.open(file));
    QList<qint64> rowIds;
    // The first walk collects the row ids, as the data rows name cards by index. The start value 0
    // means from the beginning, and returning true keeps the walk going.
    QVERIFY(cards.navigator.scan(QStringLiteral("Sana"), 0, [&](qint64 rowId, QByteArrayView) {
        rowIds << rowId;
        return true;
    }));
    QCOMPARE(rowIds.size(), 4);
    QVERIFY(cards.navigator.moveNext());
    // Leaves an edit pending on card B. A walk that stored the edit or moved the record would be
    // noticed in the checks at the end.
    cards.text.setText(QStringLiteral("kesken"));
    QSignalSpy notified(&cards.navigator, &RecordNavigator::currentChanged);

    QStringList seen;
    // The walk begins behind the given row id: with after = 1 it starts after B and visits C and
    // D. It returns true even when the visitor ends it early.
    QVERIFY(cards.navigator.scan(QStringLiteral("Sana"), after < 0 ? 0 : rowIds[after],
                                 [&](qint64, QByteArrayView value) {
                                     seen << QString::fromUtf8(value);
                                     // With stopAfter = 2 the second visit returns false and ends
                                     // the walk, so A and B are seen. The size is never -1, so
                                     // that value lets the walk run to its end.
                                     return seen.size() != stopAfter;
                                 }));

    QCOMPARE(seen, rtfList(visited));
    // The walk neither moves nor touches the bound controls.
    QCOMPARE(notified.count(), 0);
    QCOMPARE(cards.title.value(), rtf(QStringLiteral("B")));
    QVERIFY(cards.text.isModified());
    QCOMPARE(cards.text.value(), QStringLiteral("kesken"));
}

void RecordNavigatorTest::bindingChangesWhileOpen()
{
    const QString file = m_env.makeCardFile(QStringLiteral("sidokset.crf"), threeCards);
    BoundCards cards;
    QVERIFY(cards.open(file));

    cards.navigator.unbindField(&cards.picture);
    // Set after the field was unbound, so it is no pending edit of the card. The move below must
    // neither write it to the file nor replace it with the next card's picture.
    cards.picture.setText(QStringLiteral("oma"));
    TextFieldBinding secondText;
    // Tietoa is now bound to two controls, cards.text and this one. The new binding receives its
    // value when the next record is loaded.
    cards.navigator.bindField(QStringLiteral("Tietoa"), &secondText);
    QVERIFY(cards.navigator.moveNext());

    QCOMPARE(cards.title.value(), rtf(QStringLiteral("B")));
    QCOMPARE(secondText.value(), rtf(QStringLiteral("Teksti: B")));
    QCOMPARE(cards.picture.value(), QStringLiteral("oma"));
    QCOMPARE(storedColumn(file, 3), QStringList(3, QString()));
}

// Columns that take the row id's names neither hide cards nor pin the navigator to one card:
// rows are addressed by SQLite's own row id.
void RecordNavigatorTest::columnsNamedLikeTheRowId_data()
{
    QTest::addColumn<QByteArray>("columns");
    QTest::newRow("rowid") << QByteArray("rowid TEXT");
    QTest::newRow("ROWID and _rowid_") << QByteArray("ROWID TEXT, _rowid_ INTEGER");
}

void RecordNavigatorTest::columnsNamedLikeTheRowId()
{
    QFETCH(QByteArray, columns);
    const QByteArray sql = "CREATE TABLE tietoa (" + columns +
                           ", Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);"
                           " INSERT INTO tietoa (Sana) VALUES ('" +
                           rtf("A").toUtf8() + "'), ('" + rtf("B").toUtf8() + "'), ('" + rtf("C").toUtf8() +
                           "');";
    const QString file = DatabaseFiles::make(m_env, QStringLiteral("rivi.crf"), sql.constData());
    QVERIFY(!file.isEmpty());
    BoundCards cards;
    QVERIFY(cards.open(file));
    QCOMPARE(cards.navigator.recordCount(), 3);
    QStringList seen{cards.title.value()};
    // moveNext also succeeds when it goes past the end, so isPastEnd is needed to stop before a
    // blank title is added. If the navigator were stuck on one card, this loop would not end.
    while (cards.navigator.moveNext() && !cards.navigator.isPastEnd())
        seen << cards.title.value();
    QCOMPARE(seen, rtfList(threeCards));
    // The loop ended past the end, so the first step back leads to C and the second to B.
    QVERIFY(cards.navigator.movePrevious());
    QVERIFY(cards.navigator.movePrevious());
    QCOMPARE(cards.title.value(), rtf(QStringLiteral("B")));
    cards.text.setText(rtf(QStringLiteral("muutettu")));
    QVERIFY(cards.navigator.store());
    // Read in the true row order; both tables leave the name oid free.
    const auto stored = [&file](const char* column) {
        QStringList values;
        auto db = SqliteDatabase::open(file, nullptr);
        SqliteStatement query(*db, QByteArray("SELECT ") + column + " FROM tietoa ORDER BY oid");
        while (query.step())
            values << query.columnText(0);
        return values;
    };
    // The three expected values are the texts of A, B and C. The edit must reach B alone; an
    // UPDATE that matched on the column called rowid would compare with its empty value instead of
    // the row's id.
    QCOMPARE(stored("Tietoa"), QStringList({QString(), rtf(QStringLiteral("muutettu")), QString()}));
    // B is still current after the store, and the deletion has to find its row by the same id,
    // leaving A and C.
    QVERIFY(cards.navigator.deleteCurrent());
    QCOMPARE(stored("Sana"), rtfList({QStringLiteral("A"), QStringLiteral("C")}));
}

// The include below brings in what moc generates for the class. It is needed because a class with
// Q_OBJECT is defined in a .cpp file and not in a header.
MIRVANO_TEST_GUILESS_MAIN(RecordNavigatorTest)
#include "tst_recordnavigator.moc"
