// "Kaikki taivutusmuodot" with the installed voikko-fi dictionary: a word finds every card holding
// one of its forms or a compound with it as a part, and no other, through the index's base-form
// lists and by reading every card alike, as cards change and the lists are merged and damaged.
#include "cards/recordnavigator.h"
#include "cards/sqlitedatabase.h"
#include "language/voikko.h"
#include "search/findall.h"
#include "search/formhits.h"
#include "search/searchcommands.h"
#include "searchfixtures.h"
#include "searchindex/baseformcollector.h"
#include "searchindex/baseformindex.h"
#include "searchindex/postinglist.h"
#include "searchindex/searchindex.h"
#include "searchindex/textwords.h"
#include "searchindex/wordforms.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QTest>
#include <QTextStream>

#include <map>
#include <set>

using namespace mirvano;
using test::CardRow;
using test::TestEnvironment;

namespace {

// Each base word with forms of it written into cards, compounds among them.
const std::map<QString, QStringList>& formsTable()
{
    static const std::map<QString, QStringList> table{
        {"käsi", {"käsi", "kädessä", "kädet", "kättä", "käsien", "käsilaukussa"}},
        {"kortti", {"kortti", "kortissa", "kortit", "korttien", "korttia", "kirjastokortissa"}},
        {"juosta", {"juosta", "juoksin", "juoksee", "juoksivat", "juossut"}},
        {"talo", {"talo", "talossa", "taloon", "talot", "talojen", "kerrostalossa"}},
        {"kirja", {"kirja", "kirjassa", "kirjat", "kirjoja", "kirjojen", "satukirjan"}},
        {"vesi", {"vesi", "veden", "vettä", "vedessä", "vesien", "merivedessä"}},
        {"mies", {"mies", "miehen", "miestä", "miehet", "miehiä", "palomiehen"}},
        {"lapsi", {"lapsi", "lapsen", "lapset", "lapsia", "lapsella"}},
        {"tehdä", {"tehdä", "tein", "tekee", "tehnyt", "tekivät"}},
        {"sydän", {"sydän", "sydämen", "sydäntä", "sydämet", "sydämessä", "sydänmaalla"}},
        {"järvi", {"järvi", "järvellä", "järviä", "järven", "tekojärvessä"}},
    };
    return table;
}

// Words that look like some of the forms and are none of them.
const QStringList decoys{"kasvi",   "kortteli", "juoni", "tali",    "kirjoittaa",
                         "vesikko", "miekka",   "lapio", "sytytin", "järjestys"};

// Cards of one form each, in turn in the title, the text and the source, among other words.
QList<CardRow> formCards(std::map<qint64, QString>& baseOfRow)
{
    QList<CardRow> rows;
    for (const auto& [base, forms] : formsTable()) {
        for (const QString& form : forms) {
            const QString line = QStringLiteral("Muistiinpano, jossa on %1 keskellä.").arg(form);
            const int place = int(rows.size() % 3);
            rows.append({place == 0 ? line : QStringLiteral("Muistiinpano"), place == 1 ? line : QString(),
                         place == 2 ? line : QString(), QString(), QString()});
            baseOfRow[rows.size()] = base;
        }
    }
    for (const QString& decoy : decoys)
        rows.append({QStringLiteral("Muistiinpano"), QStringLiteral("Tässä on %1.").arg(decoy), QString(),
                     QString(), QString()});
    return rows;
}

QList<FoundCard> collect(const std::function<FindAll::Outcome(const FindAll::Deliver&)>& query,
                         FindAll::Outcome* outcome = nullptr)
{
    QList<FoundCard> found;
    const FindAll::Outcome ended = query([&found](QList<FoundCard> cards) {
        found += cards;
        return true;
    });
    if (outcome)
        *outcome = ended;
    return found;
}

std::set<qint64> rowsOf(const QList<FoundCard>& cards)
{
    std::set<qint64> rows;
    for (const FoundCard& card : cards)
        rows.insert(card.rowId);
    return rows;
}

} // namespace

class TestWordForms : public QObject {
    Q_OBJECT

    TestEnvironment env;
    std::shared_ptr<WordForms> m_forms;
    QString m_file;
    std::map<qint64, QString> m_baseOfRow;

    // Through the index (its base-form lists) and by reading every card: both answers, checked to
    // agree and to be served as said.
    QList<FoundCard> bothWays(const QString& typed)
    {
        RecordNavigator cards;
        cards.bind(m_file, QStringLiteral("tietoa"));
        if (!cards.reload())
            QTest::qFail("the card file does not open", __FILE__, __LINE__);
        FindAll::Outcome walkedOutcome;
        const QList<FoundCard> walked = collect(
            [&](const FindAll::Deliver& deliver) {
                return FindAll::run(nullptr, cards, typed, allCardFields, deliver, m_forms.get());
            },
            &walkedOutcome);
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
        index->useForms(m_forms, false);
        FindAll::Outcome indexedOutcome;
        const QList<FoundCard> indexed = collect(
            [&](const FindAll::Deliver& deliver) {
                return FindAll::run(index.get(), cards, typed, allCardFields, deliver, m_forms.get());
            },
            &indexedOutcome);
        if (!indexedOutcome.usedIndex || walkedOutcome.usedIndex)
            QTest::qFail("the base-form lists served another query than this", __FILE__, __LINE__);
        if (indexed != walked)
            QTest::qFail("the index and the walk disagree", __FILE__, __LINE__);
        return indexed;
    }

    std::set<qint64> expectedRows(const QString& base) const
    {
        std::set<qint64> rows;
        for (const auto& [row, of] : m_baseOfRow) {
            if (of == base)
                rows.insert(row);
        }
        return rows;
    }

    // Another program's change to a card's text, through the file's own triggers.
    void setText(qint64 rowId, const QString& text)
    {
        QVERIFY(test::execAsAnotherProgram(
            m_file, "UPDATE tietoa SET Tietoa = ?, Sana = ?, \"Tietolähde\" = '' WHERE rowid = ?",
            {text, QStringLiteral("Muutettu"), rowId}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(env.isValid());
        m_forms = std::make_shared<WordForms>();
        QVERIFY2(m_forms->isAvailable(), qPrintable(m_forms->unavailableReason()));
    }

    void init()
    {
        m_baseOfRow.clear();
        m_file = env.makeCardFile(QStringLiteral("muodot%1.crf").arg(QTest::currentTestFunction()),
                                  formCards(m_baseOfRow));
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
        index->useForms(m_forms, true);
        QCOMPARE(index->state(), SearchIndex::State::Missing);
        QVERIFY(index->build());
        QCOMPARE(index->state(), SearchIndex::State::Ready);
        QVERIFY(index->formsReady());
    }

    void theWordsSplitAsTheFormsAreLookedUp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "Käsi, kädessä: kättä!" << QStringList{"Käsi", "kädessä", "kättä"};
        QTest::newRow("joined and its parts")
            << "linja-autossa ja -asema" << QStringList{"linja-autossa", "linja", "autossa", "ja", "asema"};
        QTest::newRow("digits and marks apart") << "a1b e\u0301" << QStringList{"a", "b", "e\u0301"};
        QTest::newRow("hyphens at the ends") << "-sana-" << QStringList{"sana"};
        QTest::newRow("none") << "12 - ?" << QStringList{};
    }
    void theWordsSplitAsTheFormsAreLookedUp()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QStringList seen;
        TextWords::forEach(text, [&](qsizetype at, qsizetype length) {
            seen << text.mid(at, length);
            return true;
        });
        QCOMPARE(seen, words);
    }

    // The letters of Latin-1 are told from a table: the same as Unicode's letters and marks.
    void latin1LettersAreUnicodeLetters()
    {
        for (char16_t u = 0; u < 0x100; ++u) {
            const QChar c(u);
            QVERIFY2(TextWords::isWordChar(c) == (c.isLetter() || c.isMark()),
                     qPrintable(QString::number(u, 16)));
        }
        QVERIFY(TextWords::isWordChar(QChar(0x0161)));
        QVERIFY(TextWords::isWordChar(QChar(0x0301)));
        QVERIFY(!TextWords::isWordChar(QChar(0x2013)));
    }

    // A table bounded far below the words looked up answers as one without a bound, and never holds
    // more than its bound; one with room holds every form once.
    void aBoundedTableAnswersAsAnUnboundedOne()
    {
        QStringList words = decoys;
        for (const auto& [base, forms] : formsTable())
            words += forms;
        words += {QStringLiteral("Helsinki"), QStringLiteral("helsinki"), QStringLiteral("ssakeskel")};
        constexpr std::size_t bound = std::size_t{8} * 1024;
        const WordForms bounded(bound);
        const WordForms roomy;
        for (int round = 0; round < 3; ++round) {
            for (const QString& word : words) {
                const WordForms::Bases got = bounded.of(word);
                const WordForms::Bases wanted = roomy.of(word);
                QCOMPARE(got.bases, wanted.bases);
                QCOMPARE(got.keys, wanted.keys);
                QVERIFY(bounded.heldBytes() <= bound);
            }
        }
        QVERIFY(bounded.heldForms() > 0);
        QVERIFY(bounded.heldForms() < std::size_t(words.size()));
        QCOMPARE(roomy.heldForms(), std::size_t(words.size()));
        QVERIFY(roomy.heldBytes() > bound);
    }

    // Through the index built with a bounded table and by reading every card with it: every form
    // found and nothing else, as with a table of any size.
    void aBoundedTableFindsEveryForm()
    {
        constexpr std::size_t bound = std::size_t{8} * 1024;
        const std::shared_ptr<WordForms> roomy = m_forms;
        m_forms = std::make_shared<WordForms>(bound);
        {
            const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
            QVERIFY(index->drop());
            index->useForms(m_forms, true);
            QVERIFY(index->build());
            QVERIFY(index->formsReady());
        }
        for (const auto& [base, forms] : formsTable())
            QCOMPARE(rowsOf(bothWays(base)), expectedRows(base));
        const std::size_t held = m_forms->heldForms();
        const std::size_t heldBytes = m_forms->heldBytes();
        m_forms = roomy;
        QVERIFY(held > 0);
        QVERIFY(heldBytes <= bound);
    }

    // The build's lists hold each card once for each base form of its words, however often and in
    // whichever fields the card holds them: the same lists as the keys of each card give.
    void theBuildListsEachCardOncePerBaseForm()
    {
        const QList<std::array<QString, 3>> cards{
            {"Kortti ja kortissa", "kortti kortit korttien, kirjastokortissa", "Kortti"},
            {"", "Talossa ja talossa", "talo"},
            {"Kirjastokortissa", "", ""},
            {"ssakeskel", "", "qxzqxz"},
            {"Kortti", "talo", "kortti"},
        };
        BaseFormCollector collector(*m_forms);
        std::map<quint64, std::set<qint64>> wanted;
        for (qsizetype i = 0; i < cards.size(); ++i) {
            const qint64 rowId = 10 + 3 * i;
            collector.addCard(rowId, cards.at(i));
            for (const quint64 key : BaseFormCollector::keysOf(*m_forms, cards.at(i)))
                wanted[key].insert(rowId);
        }
        std::map<quint64, std::vector<qint64>> got;
        collector.forEach([&got](quint64 key, const PostingList::Writer& list) {
            PostingList::Writer copy = list;
            const std::optional<PostingList::Runs> runs = PostingList::decode(copy.finish());
            QVERIFY(runs);
            for (const PostingList::Run& run : *runs) {
                for (qint64 rowId = run.first; rowId <= run.last; ++rowId)
                    got[key].push_back(rowId);
            }
        });
        std::map<quint64, std::vector<qint64>> wantedLists;
        for (const auto& [key, rows] : wanted)
            wantedLists[key] = std::vector<qint64>(rows.begin(), rows.end());
        QCOMPARE(got, wantedLists);
        QCOMPARE(got.at(WordForms::keyOf(u"kortti")), (std::vector<qint64>{10, 16, 22}));
        QCOMPARE(got.at(WordForms::keyOf(u"talo")), (std::vector<qint64>{13, 22}));
    }

    // One thread looking through texts with finder after finder, each made where the one before
    // was, gets each finder's own answer.
    void eachFinderJudgesTheWordsForItself()
    {
        const QString text = QStringLiteral("Kortissa oli kädessä kirja");
        const std::vector<std::pair<QString, qsizetype>> finders{{"kortti", 0}, {"käsi", 13},  {"kirja", 21},
                                                                 {"talo", -1},  {"kortti", 0}, {"käsi", 13}};
        for (int round = 0; round < 2; ++round) {
            for (const auto& [base, at] : finders) {
                const FormHits finder(*m_forms, {base});
                QCOMPARE(finder.firstIn(text).at, at);
                QCOMPARE(finder.firstIn(text).at, at);
            }
        }
        // More words than a thread keeps verdicts for, before the form and after it.
        QString many;
        for (int i = 0; i < 40000; ++i) {
            QString word = QStringLiteral("qz");
            for (int n = i; n > 0; n /= 26)
                word += QChar(u'a' + n % 26);
            many += word + QLatin1Char(' ');
        }
        const FormHits talo(*m_forms, {QStringLiteral("talo")});
        for (const QString& around : {many + QStringLiteral("taloissa ") + many, many + many})
            QCOMPARE(talo.firstIn(around).at, around.size() == 2 * many.size() ? -1 : many.size());
        const FormHits kasi(*m_forms, {QStringLiteral("käsi")});
        const FormHits kortti(*m_forms, {QStringLiteral("kortti")});
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(kasi.firstIn(text).at, qsizetype(13));
            QCOMPARE(kortti.firstIn(text).at, qsizetype(0));
        }
    }

    // The base form and any of its forms typed find the same cards: exactly those holding a form.
    void everyFormIsFoundAndNothingElse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("base");
        for (const auto& [base, forms] : formsTable()) {
            QTest::newRow(qPrintable(base)) << base << base;
            QTest::newRow(qPrintable(forms.at(2))) << forms.at(2) << base;
        }
        QTest::newRow("capital first letter") << "Kortti"
                                              << "kortti";
    }
    void everyFormIsFoundAndNothingElse()
    {
        QFETCH(QString, typed);
        QFETCH(QString, base);
        const QList<FoundCard> found = bothWays(typed);
        QCOMPARE(rowsOf(found), expectedRows(base));
    }

    // The row shows the form found where it is, highlighted by its own length.
    void theRowShowsTheFormFound()
    {
        const QList<FoundCard> found = bothWays(QStringLiteral("kortti"));
        QVERIFY(!found.isEmpty());
        for (const FoundCard& card : found) {
            const QString shown = card.context.mid(card.contextHit, card.length);
            QVERIFY2(formsTable().at("kortti").contains(shown), qPrintable(shown));
        }
        const auto compound = std::find_if(found.begin(), found.end(), [](const FoundCard& card) {
            return card.context.contains(QStringLiteral("kirjastokortissa"));
        });
        QVERIFY(compound != found.end());
        QCOMPARE(compound->length, qsizetype(16));
    }

    // A word Voikko does not know is searched as written; without the table too.
    void anUnknownWordIsSearchedAsWritten()
    {
        QVERIFY(m_forms->baseFormsOf(QStringLiteral("ssakeskel")).isEmpty());
        FindAll::Outcome outcome;
        RecordNavigator cards;
        cards.bind(m_file, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
        index->useForms(m_forms, false);
        const QList<FoundCard> found = collect(
            [&](const FindAll::Deliver& deliver) {
                return FindAll::run(index.get(), cards, QStringLiteral("kortis"), allCardFields, deliver,
                                    m_forms.get());
            },
            &outcome);
        QVERIFY(!outcome.byForms);
        std::set<qint64> holding;
        qint64 rowId = 0;
        for (const auto& [base, forms] : formsTable()) {
            for (const QString& form : forms) {
                ++rowId;
                if (form.contains(QStringLiteral("kortis")))
                    holding.insert(rowId);
            }
        }
        QCOMPARE(holding.size(), std::size_t(2));
        QCOMPARE(rowsOf(found), holding);
    }

    // Cards changed by another program after the lists were made, a few and then many (merged into
    // the lists in pieces), are found as they read now.
    void changedCardsAreFoundAsTheyReadNow_data()
    {
        QTest::addColumn<int>("changes");
        QTest::newRow("a few, beside the lists") << 3;
        QTest::newRow("many, merged into the lists") << 70;
    }
    void changedCardsAreFoundAsTheyReadNow()
    {
        QFETCH(int, changes);
        // Its form in the title, the text or the source goes: no form is left.
        const auto kortti = expectedRows(QStringLiteral("kortti"));
        const qint64 lost = *kortti.begin();
        setText(lost, QStringLiteral("Ei enää mitään siitä."));
        m_baseOfRow.erase(lost);
        // Cards of other words now hold a form of "kortti" (a possessive suffix too).
        qint64 rowId = 1;
        for (int i = 0; i < changes; ++rowId) {
            if (m_baseOfRow.contains(rowId) && m_baseOfRow.at(rowId) != QStringLiteral("kortti")) {
                setText(rowId,
                        i % 2 ? QStringLiteral("Korttini jäi kotiin.") : QStringLiteral("Postikortteja"));
                m_baseOfRow[rowId] = QStringLiteral("kortti");
                ++i;
            }
            if (rowId > 200)
                break;
        }
        // The query reads the changed cards beside the lists; the keep-up after it merges them.
        QCOMPARE(rowsOf(bothWays(QStringLiteral("kortti"))), expectedRows(QStringLiteral("kortti")));
        {
            const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
            index->useForms(m_forms, false);
            QVERIFY(index->keepUp());
            if (changes > 64)
                QVERIFY(index->changedRows() <= 64);
            QVERIFY(index->formsReady());
        }
        QCOMPARE(rowsOf(bothWays(QStringLiteral("kortti"))), expectedRows(QStringLiteral("kortti")));
        QCOMPARE(rowsOf(bothWays(QStringLiteral("käsi"))), expectedRows(QStringLiteral("käsi")));
    }

    // A base-form list lost or overwritten is damage: the query that reads it is answered by the
    // walk, a count that no longer fits drops the index, and it is built again.
    void aDamagedListIsNotTrusted_data()
    {
        const QByteArray vesi = QByteArray::number(qint64(WordForms::keyOf(u"vesi")));
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<bool>("countFits");
        QTest::newRow("list overwritten")
            << "UPDATE mirvano_perusmuodot SET rivit = x'ff' WHERE perusmuoto = " + vesi << true;
        QTest::newRow("list claims more cards than the file holds")
            << "UPDATE mirvano_perusmuodot SET rivit = x'ffffffff0f0301' WHERE perusmuoto = " + vesi << true;
        QTest::newRow("list lost") << "DELETE FROM mirvano_perusmuodot WHERE perusmuoto = " + vesi << false;
        QTest::newRow("about row lost")
            << QByteArray("DELETE FROM mirvano_perusmuodot WHERE perusmuoto = -1") << false;
    }
    void aDamagedListIsNotTrusted()
    {
        QFETCH(QByteArray, sql);
        QFETCH(bool, countFits);
        QVERIFY(test::execAsAnotherProgram(m_file, sql));
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
        index->useForms(m_forms, false);
        QCOMPARE(index->state(), countFits ? SearchIndex::State::Ready : SearchIndex::State::Damaged);
        RecordNavigator cards;
        cards.bind(m_file, QStringLiteral("tietoa"));
        QVERIFY(cards.reload());
        FindAll::Outcome outcome;
        const QList<FoundCard> found = collect(
            [&](const FindAll::Deliver& deliver) {
                return FindAll::run(index.get(), cards, QStringLiteral("vesi"), allCardFields, deliver,
                                    m_forms.get());
            },
            &outcome);
        QVERIFY(outcome.indexFailed);
        QCOMPARE(rowsOf(found), expectedRows(QStringLiteral("vesi")));
        QVERIFY(index->drop());
        index->useForms(m_forms, true);
        QVERIFY(index->build());
        QVERIFY(index->formsReady());
        QCOMPARE(rowsOf(bothWays(QStringLiteral("vesi"))), expectedRows(QStringLiteral("vesi")));
    }

    // Lists that a merge without the dictionary would leave behind are dropped instead.
    void mergesWithoutTheDictionaryDropTheLists()
    {
        for (qint64 rowId = 1; rowId <= 70; ++rowId)
            setText(rowId, QStringLiteral("Kortissa"));
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
        QVERIFY(index->keepUp());
        QCOMPARE(BaseFormIndex::state(*SqliteDatabase::open(m_file, nullptr)), BaseFormIndex::State::Missing);
        index->useForms(m_forms, false);
        QVERIFY(!index->formsReady());
        QCOMPARE(index->state(), SearchIndex::State::Ready);
    }

    // mirvano --search WORD FILE --forms: every form in the titles (or texts), one a line.
    void theCommandLinePrintsEveryForm()
    {
        const QString file =
            env.makeCardFile("rivit.crf", QList<CardRow>{{"Kädessä kirja", "käsi ja kädet", "", "", ""},
                                                         {"Kasvi", "kättä", "", "", ""},
                                                         {"Käsilaukussa käsi", "", "", "", ""}});
        for (const bool texts : {false, true}) {
            QByteArray out;
            QByteArray err;
            QTextStream outStream(&out);
            QTextStream errStream(&err);
            QCOMPARE(searchCommand(QStringLiteral("käsi"), file, texts, true, outStream, errStream), 0);
            outStream.flush();
            QCOMPARE(err, QByteArray());
            QCOMPARE(out,
                     texts ? QByteArray("1\t1\tKädessä kirja\n1\t9\tKädessä kirja\n2\t1\tKasvi\n")
                           : QByteArray("1\t1\tKädessä kirja\n3\t1\tKäsilaukussa käsi\n3\t14\tKäsilaukussa "
                                        "käsi\n"));
        }
    }

    // Without the dictionary the choice has no table: the command line says why in Finnish.
    void withoutTheDictionaryTheCommandSaysWhy()
    {
        const QString empty = env.programFolder() + QStringLiteral("/tyhja");
        QVERIFY(QDir().mkpath(empty));
        Voikko::setDictionaryFolder(empty);
        QByteArray out;
        QByteArray err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int status = searchCommand(QStringLiteral("käsi"), m_file, false, true, outStream, errStream);
        errStream.flush();
        const bool tableAvailable = WordForms().isAvailable();
        Voikko::setDictionaryFolder(QString());
        QCOMPARE(status, 2);
        QVERIFY(!tableAvailable);
        QVERIFY2(QString::fromUtf8(err).contains(QStringLiteral("sanasto")), err.constData());
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestWordForms)
#include "tst_wordforms.moc"
