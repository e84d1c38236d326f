/*
 * Drives a press of the card search against small card files made for each test, and checks the
 * lower-casing the search relies on. The scripted tests turn text lines into presses, feed each
 * one the search state left by the press before, and compare the outcomes as strings. The test
 * plays the window: it keeps the number of the shown card itself, because a press changes the
 * search state but leaves the navigator where it was. Further tests stop a walk part way, count
 * the cards it reports, and let it run into a damaged file. Each test binds a navigator to its own
 * file and reloads it before the first press.
 */
#include "cards/recordnavigator.h"
#include "platform/walkprogress.h"
#include "search/searchpress.h"
#include "searchfixtures.h"
#include "searchindex/lowercase.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using test::CardRow;
using test::titled;

namespace {

// One press as the window makes it, written "word", "text:word" (texts), "curr:word" ("Nyk.K."),
// or an action of the user between presses: "<X>" ("X") or "<goto N>" (browse to card N).
struct Press {
    // Kept exactly as written after the prefixes, spaces included, so trimming is left to the
    // search under test.
    QString word;
    SearchOptions options;
};

// Strips known prefixes off the front until none is left, so "text:" and "curr:" can be combined
// in either order: "curr:text:kissa" gives a search of the shown card's text for "kissa". Without
// a prefix the default options stand, which the scripts use as a title search. A word that itself
// begins with a prefix cannot be written this way.
Press parsePress(QString line)
{
    Press press;
    for (;;) {
        if (line.startsWith(QLatin1String("text:"))) {
            press.options.field = CardField::Text;
            line.remove(0, 5);
        } else if (line.startsWith(QLatin1String("curr:"))) {
            press.options.currentCardOnly = true;
            line.remove(0, 5);
        } else {
            break;
        }
    }
    press.word = line;
    return press;
}

// The card files of these tests have rowids 1..n, so a rowid is the card's number.
QString describe(const SearchResult& result, const SearchState& state)
{
    // Marks a press that began a fresh search. The rows use it to tell when the word goes into the
    // history.
    const QString fresh = result.startedNew ? QStringLiteral(" new") : QString();
    switch (result.kind) {
    case SearchResult::Kind::Nothing:
        return QStringLiteral("nothing");
    case SearchResult::Kind::Hit:
        // Positions count from 1. The state is the one after the press: 3 when the same card holds
        // another hit, 2 when the next press moves on to later cards. For "koira ja koira" the
        // first hit reads "card 1 at 1 len 5 state 3 new" and the second "card 1 at 10 len 5 state
        // 2".
        return QStringLiteral("card %1 at %2 len %3 state %4%5")
            .arg(result.rowId)
            .arg(result.position)
            .arg(result.length)
            .arg(int(state.phase))
            .arg(fresh);
    case SearchResult::Kind::Ended:
        // "first" means the window should go back to the first card, "stay" that it keeps the card
        // it shows. A search of the shown card only ends with "stay".
        return QStringLiteral("end %1%2").arg(result.backToFirst ? "first" : "stay", fresh);
    case SearchResult::Kind::Cancelled:
        return QStringLiteral("cancelled");
    }
    // Reached only by a kind not handled above; an empty string matches no expected outcome, so
    // the row would fail.
    return QString();
}

// Stops the walk when it has seen stopAfter cards; records the cards it was told of.
class StoppingProgress final : public WalkProgress {
public:
    explicit StoppingProgress(int stopAfter) : m_stopAfter(stopAfter) {}
    // Returning true lets the walk go on. The card is recorded before the count is compared, so
    // the card that stops the walk is in the list too: with a limit of 3, cards one and two return
    // true, the third returns false and seen holds three.
    bool reached(qint64 rowId) override
    {
        seen << rowId;
        return seen.size() < m_stopAfter;
    }
    // Row ids in the order they were reported, repeats included, so tests can check both order and
    // count.
    QList<qint64> seen;

private:
    // To let a walk run to its end, the limit must be greater than the number of cards it can
    // report.
    int m_stopAfter;
};

} // namespace

class TestSearchPress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presses_data()
    {
        // Each row gives the cards, the script and one outcome per real press. Actions such as
        // "<X>" and "<goto 2>" yield no outcome, so a script holding them is longer than its
        // expected list.
        QTest::addColumn<QList<CardRow>>("cards");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("KISSA finds kissa in any case, and Kissankello")
            << titled({"Koira", "Iso KiSSa", "Kissankello"})
            << QStringList{"KISSA", "KISSA", "KISSA", "KISSA"}
            << QStringList{"card 2 at 5 len 5 state 2 new", "card 3 at 1 len 5 state 2", "end first",
                           "card 2 at 5 len 5 state 2 new"};
        QTest::newRow("a word twice in one title: state 3, then 2, then the next cards")
            << titled({"koira ja koira", "kissa", "koiranko"})
            << QStringList{"koira", "koira", "koira", "koira"}
            << QStringList{"card 1 at 1 len 5 state 3 new", "card 1 at 10 len 5 state 2",
                           "card 3 at 1 len 5 state 2", "end first"};
        QTest::newRow("overlapping hits: aa in aaa at 1 and 2")
            << titled({"aaa"}) << QStringList{"aa", "aa", "aa"}
            << QStringList{"card 1 at 1 len 2 state 3 new", "card 1 at 2 len 2 state 2", "end first"};
        QTest::newRow("leading and trailing spaces are not searched")
            << titled({"Omena", "Banaani"}) << QStringList{"  banaani  ", "  banaani  "}
            << QStringList{"card 2 at 1 len 7 state 2 new", "end first"};
        QTest::newRow("an empty title in the middle does not end the walk")
            << titled({"Alku", "", "Loppu kissa", ""}) << QStringList{"kissa", "kissa"}
            << QStringList{"card 3 at 7 len 5 state 2 new", "end first"};
        QTest::newRow("the text of an untitled card is searched")
            << QList<CardRow>{{"Eka", "ei mitään", {}, {}, {}},
                              {{}, "Öljyä ja ÖLJYÄ", {}, {}, {}},
                              {"Kolmas", "öljyä", {}, {}, {}}}
            << QStringList{"text:öljyä", "text:öljyä", "text:ÖLJYÄ", "text:öljyä"}
            << QStringList{"card 2 at 1 len 5 state 3 new", "card 2 at 10 len 5 state 2",
                           "card 3 at 1 len 5 state 2", "end first"};
        // Both searches come up empty, yet each is marked new: a fresh start counts as one even
        // when it finds nothing.
        QTest::newRow("titles are not searched for a text search, nor texts for a title search")
            << QList<CardRow>{{"kissa", "koira", {}, {}, {}}} << QStringList{"text:kissa", "koira"}
            << QStringList{"end first new", "end first new"};
        QTest::newRow("Nyk.K. cycles in the shown card only and never adds to the history")
            << titled({"kissa ja kissa", "kissa"})
            << QStringList{"<goto 1>", "curr:kissa", "curr:kissa", "curr:kissa", "curr:kissa"}
            << QStringList{"card 1 at 1 len 5 state 3", "card 1 at 10 len 5 state 2", "end stay",
                           "card 1 at 1 len 5 state 3"};
        QTest::newRow("Nyk.K. on a card without the word ends at once and stays")
            << titled({"kissa", "koira", "kissa"}) << QStringList{"<goto 2>", "curr:kissa"}
            << QStringList{"end stay"};
        // The first press leaves state 3 because "kissa" comes again at 13. The new word is then
        // looked for after the hit at 1, in the same card, and is found at 7; no fresh start is
        // made, so "new" is absent.
        QTest::newRow("changing the word in state 3 continues in the same card after the hit")
            << titled({"kissa koira kissa", "koira"}) << QStringList{"kissa", "koira", "koira", "koira"}
            << QStringList{"card 1 at 1 len 5 state 3 new", "card 1 at 7 len 5 state 2",
                           "card 2 at 1 len 5 state 2", "end first"};
        // Card 2 holds the word as well but is passed over, since state 2 starts after the shown
        // card and not after the last hit.
        QTest::newRow("state 2 goes on after the card the user browsed to")
            << titled({"kissa", "kissa", "kissa"}) << QStringList{"kissa", "<goto 2>", "kissa", "kissa"}
            << QStringList{"card 1 at 1 len 5 state 2 new", "card 3 at 1 len 5 state 2", "end first"};
        QTest::newRow("X starts over at the first card")
            << titled({"kissa kissa", "kissa"}) << QStringList{"kissa", "<X>", "kissa"}
            << QStringList{"card 1 at 1 len 5 state 3 new", "card 1 at 1 len 5 state 3 new"};
        QTest::newRow("every fresh start adds the word to the history again")
            << titled({"kissa"}) << QStringList{"kissa", "kissa", "kissa", "kissa"}
            << QStringList{"card 1 at 1 len 5 state 2 new", "end first", "card 1 at 1 len 5 state 2 new",
                           "end first"};
        QTest::newRow("no cards: nothing happens")
            << titled({}) << QStringList{"kissa", "kissa"} << QStringList{"nothing", "nothing"};
        QTest::newRow("a blank word changes nothing, not even state 3")
            << titled({"kissa kissa"}) << QStringList{"   ", "kissa", "", "kissa"}
            << QStringList{"nothing", "card 1 at 1 len 5 state 3 new", "nothing",
                           "card 1 at 7 len 5 state 2"};
        QTest::newRow("Å Ä Ö are lower-cased") << titled({"ÅKE ÄRRÄ ÖLJY"}) << QStringList{"äRRä öljy"}
                                               << QStringList{"card 1 at 5 len 9 state 2 new"};
        // "İstanbulin" is ten characters and the space is the eleventh, so "kissa" stands at 12.
        // Had the first letter become two characters in lower case, the position would come out as
        // 13 and the window would mark the wrong place.
        QTest::newRow("positions stay those of the shown text after a letter that lower-cases to two")
            << titled({"İstanbulin kissa"}) << QStringList{"KISSA", "istanbul"}
            << QStringList{"card 1 at 12 len 5 state 2 new", "end first"};
        QTest::newRow("a line break counts as one character")
            << titled({"eka\ntoka kissa"}) << QStringList{"kissa"}
            << QStringList{"card 1 at 10 len 5 state 2 new"};
    }

    void presses()
    {
        QFETCH(QList<CardRow>, cards);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, expected);

        test::TestEnvironment env;
        RecordNavigator navigator;
        navigator.bind(env.makeCardFile("haku.crf", cards), "tietoa");
        QVERIFY(navigator.reload());
        SearchState state;
        // Stands for the card on the window's screen. It follows hits, "<goto N>" and returns to
        // the first card, and is handed to every press.
        qint64 shown = navigator.currentRowId();
        QStringList outcomes;
        for (const QString& line : std::as_const(presses)) {
            if (line == QLatin1String("<X>")) {
                // Only the search state is cleared; the shown card stays, so the row with "<X>"
                // proves that the next search starts from card 1 by itself.
                state.reset();
                continue;
            }
            if (line.startsWith(QLatin1String("<goto "))) {
                // Cuts the number out of the line: "<goto 12>" loses its first six characters and
                // then the closing bracket, leaving "12".
                shown = line.mid(6).chopped(1).toLongLong();
                continue;
            }
            const Press press = parsePress(line);
            // A copy, because the press changes the state in place and a press that does nothing
            // must be shown to have left it alone.
            const SearchState before = state;
            const SearchResult result = pressSearch(navigator, press.word, press.options, shown, state);
            QVERIFY(!result.readFailed);
            if (result.kind == SearchResult::Kind::Nothing) {
                QCOMPARE(state.phase, before.phase);
                QCOMPARE(state.start, before.start);
            }
            if (result.kind == SearchResult::Kind::Hit)
                shown = result.rowId;
            if (result.kind == SearchResult::Kind::Ended) {
                // However a search ends, the state is back at its beginning, which is why the next
                // press of the same word is marked new again.
                QCOMPARE(state.phase, SearchState::NewSearch);
                QCOMPARE(state.start, 1);
                if (result.backToFirst)
                    shown = 1;
            }
            outcomes << describe(result, state);
        }
        QCOMPARE(outcomes, expected);
        // The press only reads: the window moves the navigator.
        QCOMPARE(navigator.currentRowId(), cards.isEmpty() ? -1 : 1);
    }

    void lowerCasingKeepsEveryPosition_data()
    {
        // The text must keep its length in UTF-16 units, because positions found in the
        // lower-cased copy are used on the text as shown.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lower");
        QTest::newRow("Finnish letters") << "ÅÄÖ åäö Zz"
                                         << "åäö åäö zz";
        QTest::newRow("dotted capital I stays one character") << "İI"
                                                              << "İi";
        // Each of these letters takes two UTF-16 units in both cases, so the pair can be swapped
        // without moving the "x" behind it.
        QTest::newRow("letters outside the basic plane") << "\U00010400x"
                                                         << "\U00010428x";
        QTest::newRow("a lone surrogate is left as it is")
            << QString(QChar(0xD801)) + "A" << QString(QChar(0xD801)) + "a";
    }

    void lowerCasingKeepsEveryPosition()
    {
        QFETCH(QString, text);
        QFETCH(QString, lower);
        LowerCase::inPlace(text);
        QCOMPARE(text, lower);
    }

    void lowerCasingFollowsQtForEveryCharacter()
    {
        // Each character alone, and all of them in one text (the fast pass and the slow one).
        QString all;
        QString expected;
        // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and
        // the loop would not end.
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            // Surrogates are not characters by themselves, and in the joined text 0xDBFF followed
            // by 0xDC00 would read as one pair.
            if (QChar::isSurrogate(c))
                continue;
            const char32_t lower = QChar::toLower(c);
            // A lower-case form outside the basic plane would need two units in place of one, so
            // such a character is expected to stay as it is.
            const QChar want = QChar::requiresSurrogates(lower) ? QChar(char16_t(c)) : QChar(char16_t(lower));
            QString one{QChar(char16_t(c))};
            LowerCase::inPlace(one);
            QCOMPARE(one, QString(want));
            all += QChar(char16_t(c));
            expected += want;
        }
        LowerCase::inPlace(all);
        QCOMPARE(all, expected);
    }

    // One row for each state a press can start from, with a start position other than 1 where the
    // state is not fresh, so that a reset would show.
    void cancelledPressLeavesTheSearchAsItStood_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("start");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("new search") << int(SearchState::NewSearch) << 1 << qint64(1);
        QTest::newRow("within a card") << int(SearchState::SameCard) << 4 << qint64(2);
        QTest::newRow("from the next card") << int(SearchState::NextCard) << 9 << qint64(2);
    }

    void cancelledPressLeavesTheSearchAsItStood()
    {
        QFETCH(int, phase);
        QFETCH(int, start);
        QFETCH(qint64, shown);
        test::TestEnvironment env;
        RecordNavigator navigator;
        QStringList titles;
        for (int i = 1; i <= 8; ++i)
            titles << QStringLiteral("kortti %1").arg(i);
        navigator.bind(env.makeCardFile("haku.crf", titles), "tietoa");
        QVERIFY(navigator.reload());
        SearchState state{SearchState::Phase(phase), start};
        // Stops at the third card told. Even a walk that begins after card 2 gets no further than
        // card 5 by then, well short of the hit in card 8.
        StoppingProgress progress(3);
        CardTextWalk::WalkReport report{&progress};
        // "kortti 8" lies beyond where the walk is stopped.
        const SearchResult result =
            pressSearch(navigator, "kortti 8", {CardField::Title, false}, shown, state, &report);
        QCOMPARE(result.kind, SearchResult::Kind::Cancelled);
        QVERIFY(report.cancelled);
        // Holds for the new search row too: a cancelled press does not count as a fresh start, so
        // its word is not reported as new.
        QVERIFY(!result.startedNew);
        QCOMPARE(int(state.phase), phase);
        QCOMPARE(state.start, start);
        QCOMPARE(progress.seen.size(), 3);
        QVERIFY(std::is_sorted(progress.seen.cbegin(), progress.seen.cend()));
        QCOMPARE(navigator.currentRowId(), qint64(1));
    }

    void progressThatGoesOnChangesNothing()
    {
        test::TestEnvironment env;
        RecordNavigator navigator;
        navigator.bind(env.makeCardFile("haku.crf", QStringList{"a", "b", "c", "d"}), "tietoa");
        QVERIFY(navigator.reload());
        QCOMPARE(navigator.lastRowId(), qint64(4));
        SearchState state;
        // The limit is far above the four cards, so the progress is told of everything but never
        // stops the walk.
        StoppingProgress progress(100);
        CardTextWalk::WalkReport report{&progress};
        const SearchResult result =
            pressSearch(navigator, "zz", {CardField::Title, false}, 1, state, &report);
        QCOMPARE(result.kind, SearchResult::Kind::Ended);
        QCOMPARE(progress.seen, (QList<qint64>{1, 2, 3, 4}));
    }

    // The walk reads cards in batches that grow to hundreds of cards; a hit, a cancel and the
    // count of passed cards must not depend on where a batch ends.
    void manyCards_data()
    {
        // In wordAt, 0 puts the word in no card; in stopAfter, 0 means the walk is not stopped.
        QTest::addColumn<int>("wordAt");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first card") << 1 << 0 << "card 1 at 8 len 6 state 2 new";
        QTest::newRow("last card of a small batch") << 7 << 0 << "card 7 at 8 len 6 state 2 new";
        QTest::newRow("first card of a later batch") << 512 << 0 << "card 512 at 8 len 6 state 2 new";
        QTest::newRow("deep in the file") << 1999 << 0 << "card 1999 at 8 len 6 state 2 new";
        QTest::newRow("last card") << 2400 << 0 << "card 2400 at 8 len 6 state 2 new";
        QTest::newRow("nowhere") << 0 << 0 << "end first new";
        // The limit of 700 comes before the word in card 2000, so the walk is cancelled; in the
        // next row the word in card 300 comes first and the limit is never met.
        QTest::newRow("cancelled before the hit") << 2000 << 700 << "cancelled";
        QTest::newRow("hit before the cancel") << 300 << 700 << "card 300 at 8 len 6 state 2 new";
    }

    void manyCards()
    {
        QFETCH(int, wordAt);
        QFETCH(int, stopAfter);
        QFETCH(QString, expected);
        constexpr int cards = 2400;
        test::TestEnvironment env;
        QList<CardRow> rows;
        for (int i = 1; i <= cards; ++i) {
            // The word is in capitals and searched for in small letters. "Kortin " takes seven
            // characters, which puts every hit at 8 with length 6.
            const QString word = i == wordAt ? QStringLiteral("HAUKKA") : QStringLiteral("kalaa");
            rows.append({QStringLiteral("kortti %1").arg(i),
                         QStringLiteral("Kortin %1 teksti ").arg(word),
                         {},
                         {},
                         {}});
        }
        RecordNavigator navigator;
        navigator.bind(env.makeCardFile("iso.crf", rows), "tietoa");
        QVERIFY(navigator.reload());
        SearchState state;
        // With no stop asked for, the limit is 2401, one more than the cards, so even a walk
        // through the whole file stays below it.
        StoppingProgress progress(stopAfter > 0 ? stopAfter : cards + 1);
        CardTextWalk::WalkReport report{&progress};
        const SearchResult result =
            pressSearch(navigator, "haukka", {CardField::Text, false}, 1, state, &report);
        QCOMPARE(describe(result, state), expected);
        if (result.kind == SearchResult::Kind::Hit)
            QCOMPARE(result.cardsPassed, wordAt - 1);
        // Told of every card up to where the walk ended, once each and in order.
        const qsizetype told = result.kind == SearchResult::Kind::Hit ? wordAt - 1
                               : stopAfter > 0                        ? stopAfter
                                                                      : cards;
        QCOMPARE(progress.seen.size(), told);
        for (qsizetype i = 0; i < progress.seen.size(); ++i)
            QCOMPARE(progress.seen.at(i), qint64(i + 1));
    }

    void aDamagedFileEndsTheSearch()
    {
        test::TestEnvironment env;
        RecordNavigator navigator;
        navigator.bind(test::makeDamagedCardFile(env, "rikki.crf"), "tietoa");
        QVERIFY(navigator.reload());
        // Starts in the middle of a search, so the checks below show that a failed read really
        // puts the state back to a new search at position 1.
        SearchState state{SearchState::SameCard, 3};
        const SearchResult failed = pressSearch(navigator, "qqq", {CardField::Text, false}, 1, state);
        QCOMPARE(failed.kind, SearchResult::Kind::Ended);
        // The kind alone looks like an ordinary end; this flag is what tells a failed read from a
        // word that was not found.
        QVERIFY(failed.readFailed);
        QVERIFY(failed.backToFirst);
        QCOMPARE(state.phase, SearchState::NewSearch);
        QCOMPARE(state.start, 1);
        // The same navigator and state are used again: after a failed text search, a title search
        // still finds its card and reports no failure.
        const SearchResult first = pressSearch(navigator, "kortti 0", {}, 1, state);
        QCOMPARE(first.kind, SearchResult::Kind::Hit);
        QVERIFY(!first.readFailed);
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestSearchPress)
#include "tst_searchpress.moc"
