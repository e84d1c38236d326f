// "Etsi kaikki" through the index inside the card file and by the walk: the same cards, fields and
// places, whatever the cards hold and whoever wrote them.
#include "boundcards.h"
#include "cards/cardchangelog.h"
#include "cards/cardfileprobe.h"
#include "cards/columnrangereader.h"
#include "cards/recordnavigator.h"
#include "cards/sqlitedatabase.h"
#include "readonlyfile.h"
#include "search/cardlist.h"
#include "search/findall.h"
#include "search/findallsearcher.h"
#include "search/searchpress.h"
#include "search/searchtext.h"
#include "searchfixtures.h"
#include "searchindex/postinglist.h"
#include "searchindex/searchindex.h"
#include "searchindex/searchindexbuild.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QEventLoop>
#include <QFile>
#include <QTest>

using namespace mirvano;
using test::CardRow;
using test::TestEnvironment;

namespace {

// (row id, field, position) of each card found: what the user sees besides the texts.
using Hits = QList<std::tuple<qint64, int, qsizetype>>;

// The pages of one query joined in the order they were delivered, with the outcome the query
// returned at its end.
struct Answer {
    QList<FoundCard> cards;
    FindAll::Outcome outcome;
};

// Takes the query as a function, so that the walk and the index run are gathered by the same code
// and their answers can be compared directly.
Answer collect(const std::function<FindAll::Outcome(const FindAll::Deliver&)>& query)
{
    Answer answer;
    answer.outcome = query([&answer](QList<FoundCard> cards) {
        // Returning true asks for the next page; false would abandon the query, as
        // anAbandonedQueryStops does.
        answer.cards += cards;
        return true;
    });
    return answer;
}

// Leaves out titles and contexts, so that the expected hits in a test stay short. The field
// becomes an int to match the constants below.
Hits hitsOf(const QList<FoundCard>& cards)
{
    Hits hits;
    for (const FoundCard& card : cards)
        hits.append({card.rowId, int(card.field), card.position});
    return hits;
}

// Lists everything named in the schema, so indexes and triggers as well as tables. A file that
// does not open gives an empty list. The fixed order lets two lists be compared as they are.
QStringList tablesOf(const QString& file)
{
    QStringList names;
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(file, nullptr, SqliteDatabase::Access::ReadOnly);
    if (!db)
        return names;
    SqliteStatement query(*db, "SELECT name FROM sqlite_master ORDER BY name");
    while (query.step())
        names << query.columnText(0);
    return names;
}

// Titles "word 0", "word 1", ...
QStringList numberedTitles(const QString& word, int count)
{
    QStringList titles;
    for (int i = 0; i < count; ++i)
        titles << word + QStringLiteral(" %1").arg(i);
    return titles;
}

// The fields as ints, in the form they have in Hits.
constexpr int title = int(CardField::Title);
constexpr int text = int(CardField::Text);
constexpr int source = int(CardField::Source);

} // namespace

class TestFindAll : public QObject {
    Q_OBJECT

    TestEnvironment env;
    // Path of the shared card file, filled and indexed once before the first test; the row ids 1
    // to 7 in the expected hits are its cards.
    QString m_hostile;

    // Walk and index, over the same file and word: both answers, checked to agree.
    Answer bothWays(const QString& file, const QString& typed, unsigned fields, bool indexServes)
    {
        RecordNavigator cards;
        cards.bind(file, QStringLiteral("tietoa"));
        // qFail is called directly because QVERIFY returns without a value, which a function that
        // returns an Answer cannot do. It records the failure and goes on.
        if (!cards.reload())
            QTest::qFail("the card file does not open", __FILE__, __LINE__);
        // The walk wants the word already normalised by searchWord, while run() takes it as typed.
        const Answer walked = collect([&](const FindAll::Deliver& deliver) {
            return FindAll::byWalk(cards, SearchText::searchWord(typed), fields, deliver);
        });
        // Opened anew for each call, so the query meets the file as other connections have left
        // it.
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        const Answer indexed = collect([&](const FindAll::Deliver& deliver) {
            return FindAll::run(index.get(), cards, typed, fields, deliver);
        });
        // Without this check an index that is never used would go unnoticed, because the walk
        // behind it gives the same cards.
        if (indexed.outcome.usedIndex != indexServes)
            QTest::qFail(qPrintable(QStringLiteral("index used: %1").arg(indexed.outcome.usedIndex)),
                         __FILE__, __LINE__);
        // Compares whole found cards, in order, and so more than the places that hitsOf keeps.
        if (indexed.cards != walked.cards)
            QTest::qFail("the index and the walk disagree", __FILE__, __LINE__);
        return indexed;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(env.isValid());
        m_hostile = env.makeCardFile("Vihamieliset.crf",
                                     QList<CardRow>{
                                         {"Äiti ja ÖLJY", "Kävin SAUNASSA ja järvellä", "Yö", "", ""},
                                         {"Runot", "placeholder", "Lähde", "", ""},
                                         {"Prosentit", "100 % varma_tieto", "a_b%c", "", ""},
                                         {"Lainaukset", "hän sanoi \"hei\" ja 'moi'", "", "", ""},
                                         {"", "tyhjä otsikko, sauna", "", "", ""},
                                         {"Osittain", "placeholder", "", "", ""},
                                         {"ÄÄNI ääni Ääni", "äänestys", "äänilähde", "", ""},
                                     });
        // A word across RTF runs, and a field whose end lies nested too deep to be read.
        QVERIFY(test::execAsAnotherProgram(
            m_hostile, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 2",
            {QStringLiteral("{\\rtf1\\ansi ru{\\b nol}{\\i lija} ja \\u228?iti}")}));
        QVERIFY(test::execAsAnotherProgram(
            m_hostile, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 6",
            {QString::fromLatin1(test::nestedTooDeep("luettava osa", "piilossa oleva sauna"))}));
        QVERIFY(SearchIndex::open(m_hostile)->build());
    }

    // Every card that holds the word, its first field among those chosen and the place, through
    // the index and without it.
    void theIndexAnswersAsTheWalk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<unsigned>("fields");
        QTest::addColumn<bool>("indexServes");
        QTest::addColumn<Hits>("expected");
        // Card 2 reads "runollija ja äiti" once its RTF is taken away, which puts the word at 13.
        // Positions count characters of the readable text, not of the RTF.
        QTest::newRow("finnish letters, either case")
            << "äITI" << allCardFields << true << Hits{{1, title, 0}, {2, text, 13}};
        QTest::newRow("upper case in the card")
            << "sauna" << allCardFields << true << Hits{{1, text, 6}, {5, text, 15}};
        QTest::newRow("across rtf runs") << "runollija" << allCardFields << true << Hits{{2, text, 0}};
        // In SQL patterns percent and underscore are wildcards; in this row and the next two they
        // must match only themselves. In "100 % varma_tieto" the word "0 % v" begins at 2, the
        // last zero.
        QTest::newRow("percent") << "0 % v" << allCardFields << true << Hits{{3, text, 2}};
        QTest::newRow("underscore") << "a_t" << allCardFields << true << Hits{{3, text, 10}};
        QTest::newRow("percent and underscore") << "_b%" << allCardFields << true << Hits{{3, source, 1}};
        // Quotes have a meaning in the index's query language and in SQL, and here they are part
        // of the word: the hit is at 10, on the quote itself and not on the h after it.
        QTest::newRow("double quotes") << "\"hei\"" << allCardFields << true << Hits{{4, text, 10}};
        QTest::newRow("single quotes") << "'moi'" << allCardFields << true << Hits{{4, text, 19}};
        // Two letters are too few for the index, so the walk answers. Card 1 has the word in its
        // text too, but its title comes first. Card 5 is no hit, as "tyhjä" has ä and not a.
        QTest::newRow("two letters") << "ja" << allCardFields << false
                                     << Hits{{1, title, 5}, {2, text, 7}, {4, text, 16}};
        QTest::newRow("empty title") << "tyhj" << allCardFields << true << Hits{{5, text, 0}};
        QTest::newRow("readable part") << "luettava" << allCardFields << true << Hits{{6, text, 0}};
        // The index serves this and finds nothing: what the reader cannot reach is not searchable
        // either way.
        QTest::newRow("unreadable part") << "piilossa" << allCardFields << true << Hits{};
        // The title of card 7 holds the word three times and its source once more, yet the card is
        // listed once, at the first place in the title.
        QTest::newRow("first field wins") << "ääni" << allCardFields << true << Hits{{7, title, 0}};
        // The text of card 7 is "äänestys", which parts from "ääni" at its fourth letter, so no
        // card is left when only texts are searched.
        QTest::newRow("texts only") << "ääni" << cardFieldBit(CardField::Text) << true << Hits{};
        QTest::newRow("sources only")
            << "ääni" << cardFieldBit(CardField::Source) << true << Hits{{7, source, 0}};
        QTest::newRow("titles only") << "sauna" << cardFieldBit(CardField::Title) << true << Hits{};
        // Blanks around the typed word are dropped before the search; with them the word would not
        // be found at 6.
        QTest::newRow("blanks around") << "  Saunassa " << allCardFields << true << Hits{{1, text, 6}};
        QTest::newRow("nowhere") << "qxzqxz" << allCardFields << true << Hits{};
    }
    void theIndexAnswersAsTheWalk()
    {
        QFETCH(QString, typed);
        QFETCH(unsigned, fields);
        QFETCH(bool, indexServes);
        QFETCH(Hits, expected);
        const Answer answer = bothWays(m_hostile, typed, fields, indexServes);
        QCOMPARE(hitsOf(answer.cards), expected);
        // The count in the outcome is kept apart from the delivered cards, so it is checked
        // separately.
        QCOMPARE(answer.outcome.found, expected.size());
    }

    // The row shows the title and the words around the hit, on one line, with the hit's place.
    void aRowShowsTheWordsAroundTheHit()
    {
        const QString longText = QStringLiteral("alku ") + QString(40, u'x') +
                                 QStringLiteral(" ennen\nosuma jälkeen ") + QString(60, u'y') +
                                 QStringLiteral(" loppu");
        const qsizetype at = longText.indexOf(QStringLiteral("osuma"));
        const FoundCard card =
            FoundCard::describe(9, CardField::Text, at, 5, QStringLiteral("Otsikko\nrivi"), longText);
        QCOMPARE(card.title, QStringLiteral("Otsikko rivi"));
        QVERIFY2(card.context.startsWith(QChar(0x2026)), qPrintable(card.context));
        QVERIFY2(card.context.endsWith(QChar(0x2026)), qPrintable(card.context));
        QCOMPARE(card.context.mid(card.contextHit, 5), QStringLiteral("osuma"));
        QVERIFY(card.context.contains(QStringLiteral("ennen osuma jälkeen")));
        QVERIFY(!card.context.contains(QStringLiteral("loppu")));
        const FoundCard shortCard =
            FoundCard::describe(1, CardField::Title, 0, 3, QStringLiteral("abc"), QStringLiteral("abc"));
        QCOMPARE(shortCard.context, QStringLiteral("abc"));
        QCOMPARE(shortCard.contextHit, 0);
    }

    // Another program, with nothing of ours but the triggers in the file, adds, changes, replaces
    // and deletes cards; the next query sees exactly that.
    void writesByAnotherProgramAreSeen()
    {
        TestEnvironment own;
        const QString file =
            own.makeCardFile("Muut.crf", QList<CardRow>{{"Kala", "hauki on kala", "", "", ""},
                                                        {"Lintu", "harakka", "", "", ""},
                                                        {"Puu", "koivu ja hauki", "", "", ""},
                                                        {"Kivi", "graniitti", "", "", ""}});
        QVERIFY(SearchIndex::open(file)->build());
        QCOMPARE(hitsOf(bothWays(file, "hauki", allCardFields, true).cards),
                 (Hits{{1, text, 0}, {3, text, 9}}));
        const QString rtf = TestEnvironment::rtfOf(QStringLiteral("Uusi hauki"));
        QVERIFY(
            test::execAsAnotherProgram(file, "INSERT INTO tietoa (Sana, Tietoa) VALUES (?, ?)", {rtf, rtf}));
        QVERIFY(test::execAsAnotherProgram(file, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 2",
                                           {TestEnvironment::rtfOf(QStringLiteral("harakka ja hauki"))}));
        QVERIFY(test::execAsAnotherProgram(file, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 1",
                                           {TestEnvironment::rtfOf(QStringLiteral("ahven"))}));
        QVERIFY(test::execAsAnotherProgram(file, "DELETE FROM tietoa WHERE rowid = 3"));
        // The row id comes back before the log is drained: the triggers' own writes to the log
        // must not fail the writer's statement, whatever its conflict resolution.
        QVERIFY(test::execAsAnotherProgram(file, "INSERT OR FAIL INTO tietoa (rowid, Tietoa) VALUES (3, ?)",
                                           {TestEnvironment::rtfOf(QStringLiteral("hauki palasi"))}));
        // REPLACE deletes the old card without its delete trigger.
        QVERIFY(test::execAsAnotherProgram(file, "REPLACE INTO tietoa (rowid, Sana, Tietoa) VALUES (4, ?, ?)",
                                           {TestEnvironment::rtfOf(QStringLiteral("Kivi")),
                                            TestEnvironment::rtfOf(QStringLiteral("hauen kivi"))}));
        QCOMPARE(SearchIndex::open(file)->pendingRows(), 5);
        // The query reads the logged cards themselves and writes nothing; the work it leaves is done
        // between queries, with the same answer after it.
        QCOMPARE(hitsOf(bothWays(file, "hauki", allCardFields, true).cards),
                 (Hits{{2, text, 11}, {3, text, 0}, {5, title, 5}}));
        QCOMPARE(SearchIndex::open(file)->pendingRows(), 5);
        QVERIFY(SearchIndex::open(file)->keepUp());
        QCOMPARE(SearchIndex::open(file)->pendingRows(), 0);
        QCOMPARE(hitsOf(bothWays(file, "hauki", allCardFields, true).cards),
                 (Hits{{2, text, 11}, {3, text, 0}, {5, title, 5}}));
        // What left a card leaves the index too: nothing old is even a candidate.
        const std::optional<QList<SearchIndex::Candidate>> old =
            SearchIndex::open(file)->candidates(QStringLiteral("graniitti"), allCardFields);
        QVERIFY(old && old->isEmpty());
        const std::optional<QList<SearchIndex::Candidate>> removed =
            SearchIndex::open(file)->candidates(QStringLiteral("koivu"), allCardFields);
        QVERIFY(removed && removed->isEmpty());
        QCOMPARE(hitsOf(bothWays(file, "hauen", allCardFields, true).cards), (Hits{{4, text, 0}}));
        // A change of another field writes nothing to the log.
        QVERIFY(test::execAsAnotherProgram(file, "UPDATE tietoa SET Kuva = 'kuva.bmp' WHERE rowid = 2"));
        QCOMPARE(SearchIndex::open(file)->pendingRows(), 0);
    }

    // Whatever a card file's own triggers would do, nothing happens when the user saves, adds or
    // deletes a card: every card is as the user left it, and the index still finds each change, the
    // program's own and, once the triggers are gone, another program's.
    void aFilesOwnTriggersDoNothingOnASave_data()
    {
        QTest::addColumn<QByteArrayList>("triggers");
        const auto onEveryWrite = [](const QByteArray& timing, const QByteArray& body) {
            QByteArrayList triggers;
            for (const QByteArray event : {"INSERT", "UPDATE", "DELETE"})
                triggers << "CREATE TRIGGER vieras_" + event + " " + timing + " " + event +
                                " ON tietoa BEGIN " + body + " END";
            return triggers;
        };
        QTest::newRow("deletes every card") << onEveryWrite("AFTER", "DELETE FROM tietoa;");
        QTest::newRow("rewrites the other cards")
            << onEveryWrite("AFTER", "UPDATE tietoa SET Sana = 'kaapattu', Tietoa = 'kaapattu';");
        QTest::newRow("refuses every write") << onEveryWrite("BEFORE", "SELECT RAISE(ABORT, 'ei');");
        QTest::newRow("empties the index's log")
            << onEveryWrite("AFTER", "DELETE FROM mirvano_hakemisto_muutokset;");
        QTest::newRow("empties the index's lists")
            << onEveryWrite("AFTER", "UPDATE mirvano_hakemisto SET rivit = x'5200' WHERE kolmikko >= 0; "
                                     "DELETE FROM mirvano_hakemisto_muuttuneet;");
    }
    void aFilesOwnTriggersDoNothingOnASave()
    {
        QFETCH(QByteArrayList, triggers);
        TestEnvironment own;
        const QString file = own.makeCardFile("Ansa.crf", QList<CardRow>{{"Hauki", "hauki ui", "", "", ""},
                                                                         {"Ahven", "ahven ui", "", "", ""},
                                                                         {"Kuha", "kuha ui", "", "", ""},
                                                                         {"Made", "made ui", "", "", ""}});
        QVERIFY(SearchIndex::open(file)->build());
        for (const QByteArray& trigger : triggers)
            QVERIFY(test::execAsAnotherProgram(file, trigger));
        QList<QStringList> expected = TestEnvironment::rowsOf(file);
        {
            test::BoundSession s;
            QVERIFY(s.session.open(file));
            QVERIFY(s.session.navigator().moveNext());
            QVERIFY(s.session.beginEdit());
            s.text.setText(TestEnvironment::rtfOf(QStringLiteral("särki palasi")));
            QVERIFY(s.session.save());
            QVERIFY(s.session.beginNewCard());
            s.title.setText(TestEnvironment::rtfOf(QStringLiteral("Lahna")));
            QVERIFY(s.session.save());
            QVERIFY(s.session.navigator().moveToRowId(3));
            QVERIFY(s.session.deleteShownCard());
        }
        expected[1][1] = TestEnvironment::rtfOf(QStringLiteral("särki palasi"));
        expected.removeAt(2);
        expected.append({TestEnvironment::rtfOf(QStringLiteral("Lahna")), "", "", "", ""});
        QCOMPARE(TestEnvironment::rowsOf(file), expected);
        const auto hits = [this, &file](const char* word) {
            return hitsOf(bothWays(file, QString::fromUtf8(word), allCardFields, true).cards);
        };
        QCOMPARE(hits("hauki"), (Hits{{1, title, 0}}));
        QCOMPARE(hits("palasi"), (Hits{{2, text, 6}}));
        QCOMPARE(hits("lahna"), (Hits{{5, title, 0}}));
        QCOMPARE(hits("kuha"), Hits{});
        QCOMPARE(hits("ahven ui"), Hits{});
        for (const QByteArray event : {"INSERT", "UPDATE", "DELETE"})
            QVERIFY(test::execAsAnotherProgram(file, "DROP TRIGGER vieras_" + event));
        QVERIFY(test::execAsAnotherProgram(file, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 4",
                                           {TestEnvironment::rtfOf(QStringLiteral("siika ui"))}));
        QCOMPARE(hits("siika"), (Hits{{4, text, 0}}));
        QCOMPARE(hits("made ui"), Hits{});
    }

    // The window's connection is open before the index is built and after it is dropped: its saves
    // reach the index built meanwhile, and once the index is gone they are saved as before.
    void savesFollowAnIndexMadeOrDroppedWhileTheFileIsOpen()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile(
            "Auki.crf", QList<CardRow>{{"Hauki", "hauki ui", "", "", ""}, {"Ahven", "ahven ui", "", "", ""}});
        test::BoundSession s;
        QVERIFY(s.session.open(file));
        const auto saveText = [&s](const QString& text) {
            if (!s.session.beginEdit())
                return false;
            s.text.setText(TestEnvironment::rtfOf(text));
            return s.session.save();
        };
        QVERIFY(saveText(QStringLiteral("ennen hakemistoa")));
        QVERIFY(SearchIndex::open(file)->build());
        QVERIFY(saveText(QStringLiteral("kiiski ui")));
        QCOMPARE(hitsOf(bothWays(file, "kiiski", allCardFields, true).cards), (Hits{{1, text, 0}}));
        QVERIFY(SearchIndex::open(file)->drop());
        QVERIFY(saveText(QStringLiteral("lahna ui")));
        QCOMPARE(TestEnvironment::rowsOf(file).at(0).at(1),
                 TestEnvironment::rtfOf(QStringLiteral("lahna ui")));
        QVERIFY(!tablesOf(file).contains(QString::fromLatin1(CardChangeLog::tableName)));
    }

    // The triggers write only to the plain change log: a writer without FTS5 can still write.
    void theTriggersTouchOnlyThePlainLog()
    {
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(m_hostile, nullptr);
        QVERIFY(db);
        SqliteStatement triggers(*db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger'");
        QStringList names;
        while (triggers.step()) {
            names << triggers.columnText(0);
            QVERIFY2(!triggers.columnText(1).contains(QStringLiteral("mirvano_hakemisto ")) &&
                         !triggers.columnText(1).contains(QStringLiteral("mirvano_hakemisto(")),
                     qPrintable(triggers.columnText(1)));
        }
        names.sort();
        QStringList expected = CardChangeLog::triggerNames();
        expected.sort();
        QCOMPARE(names, expected);
    }

    // The card file opens, counts, lists and is searched as before with the index in it.
    void theRestOfTheProgramIsUndisturbed()
    {
        TestEnvironment own;
        const QList<CardRow> rows{{"Omena", "punainen", "puu", "", ""},
                                  {"Banaani", "keltainen", "", "", ""},
                                  {"Appelsiini", "oranssi omena", "", "", ""}};
        // The same rows in two files, of which one gets the index; whatever differs afterwards
        // comes from the index.
        const QString plain = own.makeCardFile("Ilman.crf", rows);
        const QString indexed = own.makeCardFile("Kanssa.crf", rows);
        QVERIFY(SearchIndex::open(indexed)->build());
        // Makes sure that the index really lies in the file, or the comparisons below would
        // compare two plain files.
        QVERIFY(tablesOf(indexed).contains(QString::fromLatin1(SearchIndex::tableName)));
        QCOMPARE(CardFileProbe::probe(indexed), CardFileProbe::Result::CardFile);
        // Collects what the rest of the program sees as one list of strings: the number of cards,
        // the listed titles, and the row id and place of the next hit.
        const auto look = [](const QString& file) {
            RecordNavigator cards;
            cards.bind(file, QStringLiteral("tietoa"));
            QStringList seen;
            if (!cards.reload())
                return seen;
            seen << QString::number(cards.recordCount());
            const CardList list = CardList::build(cards);
            for (const CardListEntry& entry : list.entries())
                seen << entry.title;
            SearchState state;
            const SearchResult hit = pressSearch(cards, QStringLiteral("omena"), {CardField::Text, false},
                                                 cards.currentRowId(), state);
            seen << QString::number(hit.rowId) << QString::number(hit.position);
            return seen;
        };
        QCOMPARE(look(indexed), look(plain));
        // The stored rows are compared as well: building the index must leave the cards themselves
        // unchanged.
        QCOMPARE(test::TestEnvironment::rowsOf(indexed), test::TestEnvironment::rowsOf(plain));
    }

    // A cancelled build leaves the file as it was, and the walk answers.
    void aCancelledBuildLeavesNothing()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile("Peruttu.crf", QStringList{"yksi", "kaksi", "kolme"});
        const QStringList before = tablesOf(file);
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        QList<qint64> reached;
        // The build calls back with the row ids it reaches, and false cancels it. Here card 1
        // passes and card 2 stops it, so card 3 is never reached.
        QVERIFY(!index->build([&reached](qint64 rowId) {
            reached << rowId;
            return rowId < 2;
        }));
        QCOMPARE(reached, (QList<qint64>{1, 2}));
        // Compares the names in the whole schema, so a table or trigger left by the cancelled
        // build would show.
        QCOMPARE(tablesOf(file), before);
        QCOMPARE(index->state(), SearchIndex::State::Missing);
        // The index is expected not to serve, and the hit is in card 3, which the build did not
        // get to.
        QCOMPARE(hitsOf(bothWays(file, "kolme", allCardFields, false).cards), (Hits{{3, title, 0}}));
    }

    // A missing part or a damaged index: the walk answers, and the index is dropped or rebuilt.
    void aDamagedOrPartialIndexIsNotTrusted_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("a trigger dropped") << QByteArray("DROP TRIGGER mirvano_hakemisto_poisto") << false;
        QTest::newRow("the log dropped") << QByteArray("DROP TABLE mirvano_hakemisto_muutokset") << false;
        QTest::newRow("the changed rows dropped")
            << QByteArray("DROP TABLE mirvano_hakemisto_muuttuneet") << false;
        QTest::newRow("index data lost")
            << QByteArray("DELETE FROM mirvano_hakemisto WHERE kolmikko IN "
                          "(SELECT kolmikko FROM mirvano_hakemisto WHERE kolmikko >= 0 LIMIT 3)")
            << true;
        QTest::newRow("what the lists are lost")
            << QByteArray("DELETE FROM mirvano_hakemisto WHERE kolmikko = -1") << true;
        // The list of "hau", one of the word's keys.
        QTest::newRow("index structure lost") << QByteArray("UPDATE mirvano_hakemisto SET rivit = x'00ffff' "
                                                            "WHERE kolmikko = (104 << 32) | (97 << 16) | 117")
                                              << true;
        QTest::newRow("a list cut short")
            << QByteArray("UPDATE mirvano_hakemisto SET rivit = substr(rivit, 1, length(rivit) - 1) "
                          "WHERE kolmikko = (104 << 32) | (97 << 16) | 117")
            << true;
    }
    void aDamagedOrPartialIndexIsNotTrusted()
    {
        QFETCH(QByteArray, damage);
        QFETCH(bool, damaged);
        TestEnvironment own;
        QList<CardRow> rows;
        for (int i = 0; i < 50; ++i)
            rows.append({QStringLiteral("Kortti %1").arg(i), QStringLiteral("teksti numero %1 hauki").arg(i),
                         "", "", ""});
        const QString file = own.makeCardFile("Vioittunut.crf", rows);
        QVERIFY(SearchIndex::open(file)->build());
        QVERIFY(test::execAsAnotherProgram(file, damage));
        RecordNavigator cards;
        cards.bind(file, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        const Answer answer = collect([&](const FindAll::Deliver& deliver) {
            return FindAll::run(index.get(), cards, QStringLiteral("hauki"), allCardFields, deliver);
        });
        QCOMPARE(answer.outcome.found, 50);
        QCOMPARE(answer.cards.size(), 50);
        if (!damaged) {
            QCOMPARE(index->state(), SearchIndex::State::Missing);
            QVERIFY(!answer.outcome.usedIndex);
        } else {
            QVERIFY(answer.outcome.indexFailed);
        }
        // Built again, it answers once more.
        QVERIFY(index->build());
        QCOMPARE(index->state(), SearchIndex::State::Ready);
        const Answer rebuilt = collect([&](const FindAll::Deliver& deliver) {
            return FindAll::run(index.get(), cards, QStringLiteral("hauki"), allCardFields, deliver);
        });
        QVERIFY(rebuilt.outcome.usedIndex && !rebuilt.outcome.indexFailed);
        QCOMPARE(rebuilt.cards, answer.cards);
    }

    // Lists that claim more cards than the file can hold, the row of what the lists are left as it
    // was, so that the index reads as ready: each is refused as damage before anything is sized by
    // what it claims, the walk answers, the searcher drops the index and it is built again.
    void aListBeyondWhatTheFileHoldsIsDamage_data()
    {
        QTest::addColumn<QList<qint64>>("rowIds");
        QTest::addColumn<qint64>("claimedThrough");
        QList<qint64> fifty;
        for (qint64 rowId = 1; rowId <= 50; ++rowId)
            fifty << rowId;
        QList<qint64> farApart = fifty.mid(0, 49);
        QTest::newRow("three billion rows, fifty cards") << fifty << qint64{3'000'000'000};
        QTest::newRow("five million rows, fifty cards") << fifty << qint64{5'000'000};
        QTest::newRow("three billion rows, the last card at the end")
            << (farApart + QList<qint64>{3'000'000'000}) << qint64{3'000'000'000};
        QTest::newRow("five million rows, the last card at the end")
            << (farApart + QList<qint64>{5'000'000}) << qint64{5'000'000};
    }
    void aListBeyondWhatTheFileHoldsIsDamage()
    {
        QFETCH(QList<qint64>, rowIds);
        QFETCH(qint64, claimedThrough);
        TestEnvironment own;
        const QString file = test::makeCardFileWithRowIds(own, "Paisutettu.crf", rowIds, [](qint64 rowId) {
            return rowId % 2 == 0 ? QStringLiteral("hauki ja ahven") : QStringLiteral("ahven");
        });
        QVERIFY(SearchIndex::open(file)->build());
        QVERIFY(test::execAsAnotherProgram(file, "UPDATE mirvano_hakemisto SET rivit = ? WHERE kolmikko >= 0",
                                           {PostingList::encode({{1, claimedThrough}})}));
        Hits expected;
        for (const qint64 rowId : rowIds) {
            if (rowId % 2 == 0)
                expected.append({rowId, text, 0});
        }
        {
            const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
            QCOMPARE(index->state(), SearchIndex::State::Ready);
            QVERIFY(!index->candidates(QStringLiteral("hauki"), allCardFields));
        }
        FindAll::Outcome outcome;
        Hits found;
        {
            FindAllSearcher searcher(file);
            QEventLoop finished;
            connect(&searcher, &FindAllSearcher::cardsFound, this,
                    [&found](quint64, const QList<FoundCard>& cards) { found += hitsOf(cards); });
            connect(&searcher, &FindAllSearcher::finished, this, [&](quint64, const FindAll::Outcome& ended) {
                outcome = ended;
                finished.quit();
            });
            searcher.search(QStringLiteral("hauki"), allCardFields);
            finished.exec();
        }
        QVERIFY(outcome.indexFailed);
        QCOMPARE(found, expected);
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        QCOMPARE(index->state(), SearchIndex::State::Missing);
        QVERIFY(index->build());
        QCOMPARE(hitsOf(bothWays(file, "hauki", allCardFields, true).cards), expected);
    }

    // A card file that holds the FTS5 index older versions made opens and is walked; building
    // replaces that index with the lists, which then answer as the walk.
    void anIndexOfTheOlderKindIsReplaced()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile(
            "Vanha.crf", QList<CardRow>{{"Hauki", "kala", "", "", ""}, {"Ahven", "hauki ui", "", "", ""}});
        QVERIFY(SearchIndex::open(file)->build());
        // The older layout: the FTS5 table under the same name, the same log and triggers, no
        // table of changed rows.
        QVERIFY(test::execAsAnotherProgram(file, "DROP TABLE mirvano_hakemisto"));
        QVERIFY(test::execAsAnotherProgram(file, "DROP TABLE mirvano_hakemisto_muuttuneet"));
        QVERIFY(test::execAsAnotherProgram(
            file, "CREATE VIRTUAL TABLE mirvano_hakemisto USING fts5(teksti, "
                  "tokenize = 'trigram', detail = none, content = '', columnsize = 0)"));
        QVERIFY(test::execAsAnotherProgram(
            file, "INSERT INTO mirvano_hakemisto (rowid, teksti) VALUES (4, 'hauki')"));
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        QCOMPARE(index->state(), SearchIndex::State::Missing);
        const Hits expected{{1, title, 0}, {2, text, 0}};
        QCOMPARE(hitsOf(bothWays(file, "hauki", allCardFields, false).cards), expected);
        QVERIFY(index->build());
        QCOMPARE(index->state(), SearchIndex::State::Ready);
        QVERIFY(!tablesOf(file).contains(QStringLiteral("mirvano_hakemisto_data")));
        QCOMPARE(hitsOf(bothWays(file, "hauki", allCardFields, true).cards), expected);
    }

    // A card file of thousands of cards, with row ids far apart here and there: built in pieces
    // (each card told once, in order), confirmed in pieces, the same answer as the walk.
    void aLargeFileIsBuiltAndAnsweredInPieces()
    {
        TestEnvironment own;
        QList<CardRow> rows;
        const QStringList words{QStringLiteral("hauki"), QStringLiteral("ahven"), QStringLiteral("kuha"),
                                QStringLiteral("särki")};
        for (int i = 0; i < 5000; ++i) {
            rows.append(
                {QStringLiteral("Kortti %1").arg(i),
                 QStringLiteral("%1 ja %2 numero %3").arg(words.at(i % 4), words.at(i % 7 % 4)).arg(i),
                 i % 500 == 0 ? QStringLiteral("Harvinainen lähde") : QString(), "", ""});
        }
        const QString file = own.makeCardFile("Suuri.crf", rows);
        QVERIFY(test::execAsAnotherProgram(file, "DELETE FROM tietoa WHERE rowid % 7 = 3"));
        QVERIFY(test::execAsAnotherProgram(
            file, "INSERT INTO tietoa (rowid, Sana, Tietoa) VALUES (1000000000000, ?, ?)",
            {TestEnvironment::rtfOf(QStringLiteral("Kaukana")),
             TestEnvironment::rtfOf(QStringLiteral("hauki harvinainen"))}));
        QList<qint64> stored;
        {
            RecordNavigator cards;
            cards.bind(file, QStringLiteral("tietoa"));
            QVERIFY(cards.reload());
            const CardList list = CardList::build(cards);
            for (const CardListEntry& entry : list.entries())
                stored << entry.rowId;
        }
        QList<qint64> told;
        QVERIFY(SearchIndex::open(file)->build([&told](qint64 rowId) {
            told << rowId;
            return true;
        }));
        QCOMPARE(told, stored);
        for (const char* word : {"hauki", "ahven ja", "harvinai", "numero 4999", "qxzqxz"}) {
            const Answer answer = bothWays(file, QString::fromUtf8(word), allCardFields, true);
            if (qstrcmp(word, "hauki") == 0)
                QVERIFY2(answer.outcome.found > 1000, qPrintable(QString::number(answer.outcome.found)));
        }
        // Too short for the lists: every card is read, in pieces too.
        QVERIFY(bothWays(file, "ja", allCardFields, false).outcome.found > 1000);
        qsizetype titlesWith99 = 0;
        for (int i = 0; i < 5000; ++i)
            titlesWith99 += (i + 1) % 7 != 3 && QString::number(i).contains(QStringLiteral("99")) ? 1 : 0;
        QCOMPARE(bothWays(file, "99", cardFieldBit(CardField::Title), false).outcome.found, titlesWith99);
        QCOMPARE(hitsOf(bothWays(file, "harvinai", cardFieldBit(CardField::Text), true).cards),
                 (Hits{{1000000000000, text, 6}}));
    }

    // The walk finds each card by its first searched field holding the word and shows its title,
    // in the first cards it delivers at once and in the rest alike; the index answers the same.
    void theWalkShowsTheTitlesOfTheCardsFound_data()
    {
        using Row = std::tuple<qint64, int, qsizetype, QString>;
        QTest::addColumn<unsigned>("fields");
        QTest::addColumn<QList<Row>>("expected");
        QTest::newRow("every field") << allCardFields
                                     << QList<Row>{{3, title, 0, "Hauki järvessä"},
                                                   {5, source, 0, "Ahven"},
                                                   {600, text, 4, "Monirivinen otsikko"},
                                                   {650, title, 0, "hauki"}};
        QTest::newRow("texts only") << cardFieldBit(CardField::Text)
                                    << QList<Row>{{3, text, 0, "Hauki järvessä"},
                                                  {600, text, 4, "Monirivinen otsikko"},
                                                  {650, text, 2, "hauki"}};
        QTest::newRow("titles and sources")
            << (cardFieldBit(CardField::Title) | cardFieldBit(CardField::Source))
            << QList<Row>{{3, title, 0, "Hauki järvessä"}, {5, source, 0, "Ahven"}, {650, title, 0, "hauki"}};
    }
    void theWalkShowsTheTitlesOfTheCardsFound()
    {
        using Row = std::tuple<qint64, int, qsizetype, QString>;
        QFETCH(unsigned, fields);
        QFETCH(QList<Row>, expected);
        TestEnvironment own;
        QList<CardRow> rows;
        for (int i = 1; i <= 700; ++i)
            rows.append({QStringLiteral("Kortti %1").arg(i), QStringLiteral("teksti"), QString(), QString(),
                         QString()});
        rows[2] = {"Hauki järvessä", "hauki ui", "hauki", "", ""};
        rows[4] = {"Ahven", "ei mitään", "haukilähde", "", ""};
        rows[599] = {"Monirivinen\notsikko", "iso hauki", "", "", ""};
        rows[649] = {"hauki", "a hauki", "", "", ""};
        const QString file = own.makeCardFile("Hauet.crf", rows);
        QVERIFY(SearchIndex::open(file)->build());
        const Answer answer = bothWays(file, QStringLiteral("hauki"), fields, true);
        QList<Row> found;
        for (const FoundCard& card : answer.cards)
            found.append({card.rowId, int(card.field), card.position, card.title});
        QCOMPARE(found, expected);
    }

    // The workers open the card file by its name; once the name stands for another file, they read
    // nothing of it, and the index's own connection reads every piece of the query. (Nothing is
    // written then: SQLite refuses to write a file that has moved.)
    void workersNeverReadAnotherFileUnderTheName()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile("Oikea.crf", numberedTitles(QStringLiteral("siika"), 2000));
        const QString moved = file + QStringLiteral(".siirretty");
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        QVERIFY(index->build());
        QVERIFY(QFile::rename(file, moved));
        QCOMPARE(own.makeCardFile("Oikea.crf", QStringList{"siika vieras", "toinen"}), file);
        RecordNavigator cards;
        cards.bind(moved, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        const Answer walked = collect([&](const FindAll::Deliver& deliver) {
            return FindAll::byWalk(cards, QStringLiteral("siika"), allCardFields, deliver);
        });
        QCOMPARE(walked.outcome.found, 2000);
        for (const bool lists : {true, false}) {
            const Answer indexed = collect([&](const FindAll::Deliver& deliver) {
                return lists ? FindAll::throughIndex(*index, QStringLiteral("siika"), allCardFields, deliver)
                             : FindAll::everyCard(*index, QStringLiteral("siika"), allCardFields, deliver);
            });
            QCOMPARE(indexed.cards, walked.cards);
        }
    }

    // A piece no worker can read (its reader would open another file) is read by the build's own
    // connection: the same lists.
    void piecesNoWorkerCanReadAreReadByTheBuild()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile("Rakenna.crf", numberedTitles(QStringLiteral("made"), 3000));
        const QString other = own.makeCardFile("Muu.crf", numberedTitles(QStringLiteral("kiiski"), 10));
        const std::unique_ptr<SqliteDatabase> db =
            SqliteDatabase::open(file, nullptr, SqliteDatabase::Access::ReadOnly);
        QVERIFY(db);
        const QStringList fields{QStringLiteral("Sana"), QStringLiteral("Tietoa"),
                                 QStringLiteral("Tietolähde")};
        const ColumnRangeReader::Column right{file, db->openedFile(), QStringLiteral("tietoa"), "rowid",
                                              fields};
        ColumnRangeReader here(*db, right);
        ColumnRangeReader::Column elsewhere = right;
        elsewhere.path = other;
        const std::optional<SearchIndexBuild::Lists> byWorkers =
            SearchIndexBuild::run(here, right, 1, 3000, {});
        const std::optional<SearchIndexBuild::Lists> byItself =
            SearchIndexBuild::run(here, elsewhere, 1, 3000, {});
        QVERIFY(byWorkers && byItself);
        QVERIFY(!byWorkers->empty());
        QCOMPARE(*byItself, *byWorkers);
    }

    // One save adds one row beside the lists; once many rows have changed, they are merged into the
    // lists in pieces, a card that changed again and again among them. The answer is the walk's
    // before the work a query leaves is done, after it, and after more changes on top.
    void manyChangesAreMergedIntoTheLists_data()
    {
        QTest::addColumn<int>("changed");
        QTest::addColumn<qint64>("beside");
        QTest::newRow("a few") << 10 << qint64{10};
        QTest::newRow("merged") << 100 << qint64{0};
        QTest::newRow("many, made again") << 1500 << qint64{0};
    }
    void manyChangesAreMergedIntoTheLists()
    {
        QFETCH(int, changed);
        QFETCH(qint64, beside);
        TestEnvironment own;
        const QString file = own.makeCardFile("Muuttuu.crf", numberedTitles(QStringLiteral("lahna"), 4000));
        QVERIFY(SearchIndex::open(file)->build());
        const auto change = [&file](int rows, const QString& title) {
            return test::execAsAnotherProgram(
                file, "UPDATE tietoa SET Sana = ? WHERE rowid <= " + QByteArray::number(rows),
                {TestEnvironment::rtfOf(title)});
        };
        QVERIFY(change(changed, QStringLiteral("made")));
        for (const bool keptUp : {false, true}) {
            if (keptUp)
                QVERIFY(SearchIndex::open(file)->keepUp());
            const Answer answer = bothWays(file, "lahna", cardFieldBit(CardField::Title), true);
            QCOMPARE(answer.outcome.found, 4000 - changed);
            QCOMPARE(hitsOf(bothWays(file, "made", allCardFields, true).cards).size(), changed);
        }
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        QCOMPARE(index->pendingRows(), 0);
        QCOMPARE(index->changedRows(), beside);
        QCOMPARE(index->state(), SearchIndex::State::Ready);
        // The same cards changed back, and once more: what they held before is no longer found.
        QVERIFY(change(changed, QStringLiteral("lahna takaisin")));
        QVERIFY(index->keepUp());
        QVERIFY(change(changed / 2, QStringLiteral("kolmas")));
        QVERIFY(index->keepUp());
        QCOMPARE(bothWays(file, "made", allCardFields, true).outcome.found, 0);
        QCOMPARE(bothWays(file, "kolmas", allCardFields, true).outcome.found, changed / 2);
        QCOMPARE(bothWays(file, "lahna", cardFieldBit(CardField::Title), true).outcome.found,
                 4000 - changed / 2);
        QCOMPARE(index->state(), SearchIndex::State::Ready);
    }

    // A keep-up a newer query stops leaves the index as it is, every answer still the walk's: stopped
    // between merged pieces, or in making the lists again, which two pieces of merging cost more
    // than where the lists are a large share of the file (titles alone) and less than where the
    // cards' texts make most of it.
    void aStoppedKeepUpLeavesTheIndexUsable_data()
    {
        QTest::addColumn<bool>("longTexts");
        QTest::addColumn<qint64>("beside");
        QTest::newRow("stopped after a merged piece") << true << qint64{200 - 128};
        QTest::newRow("stopped in making the lists again") << false << qint64{200};
    }
    void aStoppedKeepUpLeavesTheIndexUsable()
    {
        QFETCH(bool, longTexts);
        QFETCH(qint64, beside);
        TestEnvironment own;
        QList<test::CardRow> rows;
        const QString longText =
            longTexts ? QStringLiteral("Sama pitkä teksti joka kortissa. ").repeated(100) : QString();
        for (const QString& cardTitle : numberedTitles(QStringLiteral("silakka"), 6400))
            rows << test::CardRow{cardTitle, longText, {}, {}, {}};
        const QString file = own.makeCardFile("Kesken.crf", rows);
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        QVERIFY(index->build());
        QVERIFY(test::execAsAnotherProgram(file, "UPDATE tietoa SET Sana = ? WHERE rowid % 32 = 0",
                                           {TestEnvironment::rtfOf(QStringLiteral("kilohaili"))}));
        int asked = 0;
        QVERIFY(index->keepUp([&asked] { return ++asked < 2; }));
        QCOMPARE(index->pendingRows(), 0);
        QVERIFY(asked >= 2);
        QCOMPARE(index->changedRows(), beside);
        QCOMPARE(index->state(), SearchIndex::State::Ready);
        QCOMPARE(bothWays(file, "kilohaili", allCardFields, true).outcome.found, 200);
        QCOMPARE(bothWays(file, "silakka", cardFieldBit(CardField::Title), true).outcome.found, 6200);
    }

    // A build stopped in a later piece leaves the file as it was too.
    void aBuildCancelledLateLeavesNothing()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile("Myohaan.crf", numberedTitles(QStringLiteral("kortti"), 3000));
        const QStringList before = tablesOf(file);
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        qint64 last = 0;
        QVERIFY(!index->build([&last](qint64 rowId) {
            last = rowId;
            return rowId < 2500;
        }));
        QCOMPARE(last, 2500);
        QCOMPARE(tablesOf(file), before);
        QCOMPARE(index->state(), SearchIndex::State::Missing);
    }

    // Another program's write lock while a change waits in the log: the index answers, reading the
    // logged card itself, and keeps its log; once the lock is gone, the log is brought in.
    void aLockedFileIsAnsweredByTheIndexAndKeptUpLater()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile("Lukittu.crf", numberedTitles(QStringLiteral("muikku"), 300));
        QVERIFY(SearchIndex::open(file)->build());
        QVERIFY(test::execAsAnotherProgram(file, "UPDATE tietoa SET Sana = ? WHERE rowid = 1",
                                           {TestEnvironment::rtfOf(QStringLiteral("kiiski"))}));
        const std::unique_ptr<SqliteDatabase> other = SqliteDatabase::open(file, nullptr);
        QVERIFY(other && other->exec("BEGIN IMMEDIATE"));
        RecordNavigator cards;
        cards.bind(file, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        const auto query = [&](const QString& word) {
            return collect([&](const FindAll::Deliver& deliver) {
                return FindAll::run(index.get(), cards, word, cardFieldBit(CardField::Title), deliver);
            });
        };
        const Answer locked = query(QStringLiteral("muikku"));
        QVERIFY(locked.outcome.usedIndex);
        QVERIFY(!locked.outcome.indexFailed);
        QCOMPARE(locked.outcome.found, 299);
        QCOMPARE(hitsOf(query(QStringLiteral("kiiski")).cards), (Hits{{1, title, 0}}));
        QVERIFY(!index->keepUp());
        QVERIFY(index->lastFailureWasLock());
        QCOMPARE(index->pendingRows(), 1);
        QVERIFY(other->exec("ROLLBACK"));
        QVERIFY(index->keepUp());
        QCOMPARE(index->pendingRows(), 0);
        QCOMPARE(index->state(), SearchIndex::State::Ready);
        const Answer free = query(QStringLiteral("kiiski"));
        QVERIFY(free.outcome.usedIndex);
        QCOMPARE(hitsOf(free.cards), (Hits{{1, title, 0}}));
        QCOMPARE(hitsOf(query(QStringLiteral("muikku")).cards), hitsOf(locked.cards));
    }

    // A card file that cannot be written has no index connection: the walk answers.
    void aReadOnlyFileIsWalked()
    {
        TestEnvironment own;
        const QString file = own.makeCardFile("Lukuvain.crf", QStringList{"hauki", "ahven", "hauenpyynti"});
        // Must live to the end of the test, since the file is to stay read-only while it is opened
        // and searched.
        const test::ReadOnlyFile readOnly(file);
        // Where the system does not enforce the protection, the next check would fail for a reason
        // that has nothing to do with the index; the message tells why.
        QVERIFY2(readOnly.isEnforced(), qPrintable(readOnly.whyNot()));
        QVERIFY(!SearchIndex::open(file));
        RecordNavigator cards;
        cards.bind(file, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        const Answer answer = collect([&](const FindAll::Deliver& deliver) {
            // Null is what a caller holds after such an open, and run() takes it to mean that
            // there is no index. "hau" has three letters, so it is not the length of the word that
            // sends the query to the walk.
            return FindAll::run(nullptr, cards, QStringLiteral("hau"), allCardFields, deliver);
        });
        QVERIFY(!answer.outcome.usedIndex);
        QCOMPARE(hitsOf(answer.cards), (Hits{{1, title, 0}, {3, title, 0}}));
    }

    // A caller that no longer wants the answer stops the query at the next page or look.
    void anAbandonedQueryStops()
    {
        TestEnvironment own;
        QStringList titles;
        // All 300 cards match, so there is more to deliver than one page and the query has
        // something to stop before.
        for (int i = 0; i < 300; ++i)
            titles << QStringLiteral("hauki %1").arg(i);
        const QString file = own.makeCardFile("Monta.crf", titles);
        QVERIFY(SearchIndex::open(file)->build());
        RecordNavigator cards;
        cards.bind(file, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(file);
        // Both ways must honour the caller's answer, so the same check runs with the index and
        // without it.
        for (const bool throughIndex : {true, false}) {
            qsizetype delivered = 0;
            const auto firstPageOnly = [&delivered](QList<FoundCard> found) {
                delivered += found.size();
                // True only while nothing has come: an empty delivery keeps the query going, and
                // the first one with cards ends it.
                return delivered == 0;
            };
            const FindAll::Outcome outcome =
                throughIndex
                    ? FindAll::run(index.get(), cards, QStringLiteral("hauki"), allCardFields, firstPageOnly)
                    : FindAll::run(nullptr, cards, QStringLiteral("hauki"), allCardFields, firstPageOnly);
            QVERIFY(outcome.abandoned);
            // Exactly one page: after the false no further cards may be delivered. A query that
            // went on would push the sum above firstPage.
            QCOMPARE(delivered, FindAll::firstPage);
        }
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestFindAll)
#include "tst_findall.moc"
