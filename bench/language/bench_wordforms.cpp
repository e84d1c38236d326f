// "Kaikki taivutusmuodot" in "Etsi kaikki" on the generated 100,000-card file and on a card file of
// Finnish prose (sentences written for it, put together at random into 20,000 cards): the index's
// build with its base-form lists against the trigram lists alone, what the base-form lists cost in
// file size against the cards' plain text, and queries through the base-form lists (first page,
// full count), the word forms looked up in a table already warm as the window keeps it. Beside them,
// a word as written through the trigram lists (found in nearly every generated card too): the same
// reading of every candidate without any form looked up, the floor of any answer that reads them.
// Goals: a query's first page <= 50 ms and full count <= 200 ms on two cores (taskset -c 0,1); the
// base-form part of the build <= 2x the trigram build; the file grows by <= 0.5x its plain text.
#include "benchtools.h"
#include "cardfilegenerator.h"
#include "cards/recordnavigator.h"
#include "cards/sqlitedatabase.h"
#include "rtf/rtf.h"
#include "search/findall.h"
#include "searchindex/searchindex.h"
#include "searchindex/wordforms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

using namespace mirvano;
using namespace mirvano::bench;

namespace {

// Callers depend on this not returning: they go straight on to use the pointer or the result they
// have just tested, with no other way out of the failed branch.
[[noreturn]] void fail(const char* what)
{
    failBench("bench_wordforms", what);
}

// The queries that main runs on the prose need these sentences. "juosta" and "sydän" stand in none
// of them as written, only in forms such as "juoksimme" and "sydämensä", so a search by the
// letters alone would miss them. Changing a sentence changes what those queries find. The literals
// are UTF-8 and have to be read with fromUtf8.
const char* const prose[] = {
    "Aamulla kävin torilla ostamassa tuoreita perunoita ja mansikoita.",
    "Isoäidin käsissä syntyivät kauneimmat villasukat, joita olen koskaan nähnyt.",
    "Kirjastokortin uusiminen unohtui taas, joten lainasin kirjat veljeni kortilla.",
    "Juoksin järven ympäri ennen kuin sade alkoi ja tuuli kääntyi pohjoiseen.",
    "Naapurin lapset rakensivat pihalle lumilinnan, jossa oli kolme tornia.",
    "Sukututkimuksessa selvisi, että isoisän isä oli ollut sepänä Hämeenlinnassa.",
    "Kesämökin laiturilta näkyi, kuinka kuikat sukelsivat selkävedessä.",
    "Opettaja kertoi oppilaille, miksi syksyllä lehdet muuttuvat keltaisiksi ja punaisiksi.",
    "Lääkärin mukaan kädessäni oleva kipu johtui liiallisesta näppäimistön käytöstä.",
    "Vanhat valokuvat säilytetään happovapaissa kansioissa pimeässä kaapissa.",
    "Kirkonkirjoista löytyi merkintä, jonka mukaan perhe muutti Tampereelle vuonna 1868.",
    "Leivoin sunnuntaina ruisleipää isoäidin reseptin mukaan, ja taikina kohosi hyvin.",
    "Junassa istui vanha mies, joka kertoi sotavuosien muistoistaan koko matkan ajan.",
    "Puutarhan omenapuut kukkivat tänä keväänä tavallista aikaisemmin.",
    "Kokouksessa päätettiin, että yhdistyksen jäsenmaksu pidetään ennallaan.",
    "Tietokoneen näytöllä vilkkui ilmoitus, että ohjelma oli päivitettävä heti.",
    "Sauna lämpeni hitaasti, mutta löylyt olivat sitäkin pehmeämmät.",
    "Kortissa luki vain lyhyesti: terveisiä Kööpenhaminasta, täällä sataa.",
    "Metsäpolulla kulkiessamme kuulimme tikan koputtavan kuusen runkoa.",
    "Hän piti kädet taskuissaan, koska hansikkaat olivat jääneet kotiin.",
    "Veden lämpötila oli aamulla vain kaksitoista astetta, mutta uimme silti.",
    "Ystäväni lähetti minulle kirjeen, jossa hän kuvaili uutta kotiaan Oulussa.",
    "Rautatieasemalla odotti joukko matkustajia, joiden juna oli myöhässä.",
    "Kalastusretkellä saimme kolme haukea ja yhden ison ahvenen.",
    "Koulun juhlasalissa esitettiin näytelmä, jonka oppilaat olivat kirjoittaneet itse.",
    "Talvella pakkanen kiristyi niin kovaksi, että puut paukkuivat metsässä.",
    "Kirjoitin muistiin kaikki sukulaisten nimet ja syntymäajat, ettei mikään unohtuisi.",
    "Pöydällä oli pino lehtiä, joita kukaan ei ollut ehtinyt lukea.",
    "Lapsena juoksimme paljain jaloin niityllä, jossa kasvoi ruiskukkia ja päivänkakkaroita.",
    "Kaupungin kirjastossa järjestettiin luentosarja paikallisesta historiasta.",
    "Käsityökerhossa opettelimme kutomaan kirjoneuletta ja virkkaamaan isoäidinneliöitä.",
    "Vuoden viimeisenä päivänä kokoonnuimme mökille katsomaan ilotulitusta.",
    "Hänen sydämensä hakkasi, kun hän astui ensimmäistä kertaa lavalle.",
    "Postikortteja kertyi vuosien mittaan laatikollinen, ja jokaisessa oli oma tarinansa.",
    "Veljeni kirjoittaa parhaillaan kirjaa kotikylänsä vanhoista taloista.",
    "Naapurit auttoivat toisiaan heinänteossa, ja illalla syötiin yhdessä.",
    "Syksyn sienisato oli runsas: suppilovahveroita löytyi korikaupalla.",
    "Tukholman-matkalla kävimme museossa, jossa oli esillä vanhoja laivoja.",
    "Hän kirjoitti käsin pitkän kirjeen, vaikka olisi voinut lähettää viestin.",
    "Lumi suli nopeasti, ja purot tulvivat keväällä yli äyräiden.",
};
constexpr int proseCount = int(sizeof(prose) / sizeof(prose[0]));

// A copy of a generated file of `cards` cards whose titles and texts are prose.
void writeProse(const QString& path, int cards)
{
    const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, nullptr);
    if (!db)
        fail("cannot open the prose file");
    // One transaction takes in all the updates. Without it SQLite would commit each UPDATE on its
    // own, which is far slower over 20,000 cards.
    SqliteTransaction transaction(*db);
    // The rowids are taken to run from 1 to `cards` with no gaps. SQLite does not count an UPDATE
    // that matches no row as an error, so a missing rowid would pass unnoticed and leave fewer
    // prose cards than asked for.
    SqliteStatement update(*db,
                           "UPDATE tietoa SET Sana = ?, Tietoa = ?, \"Tietolähde\" = '' WHERE rowid = ?");
    // The seed is fixed, so every run writes the same cards and its figures can be compared with
    // those of an earlier run.
    QRandomGenerator random(37);
    for (int card = 1; card <= cards; ++card) {
        QString text;
        // The upper bound of bounded() is left out, so a card gets 4 to 12 sentences: a draw of 0
        // gives 4, a draw of 8 gives 12.
        const int sentences = 4 + int(random.bounded(9));
        for (int i = 0; i < sentences; ++i)
            text += QString::fromUtf8(prose[random.bounded(proseCount)]) + QLatin1Char(' ');
        // The title is the first four words of the text, for example "Aamulla kävin torilla
        // ostamassa". What the title matches is therefore in the text of the same card too.
        const QString title = text.section(QLatin1Char(' '), 0, 3);
        update.bindBlob(1, CardFileGenerator::rtfOf(title, 20));
        update.bindBlob(2, CardFileGenerator::rtfOf(text, 20));
        update.bind(3, qint64(card));
        update.step();
        // An UPDATE gives no rows, so the result of step() tells nothing here and a failure has to
        // be asked for separately.
        if (update.hasError())
            fail("cannot write the prose");
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next card's values could not be bound without this.
        update.reset();
    }
    if (!transaction.commit())
        fail("cannot commit the prose");
}

// Adds up the three fields of every card with the RTF markup removed, as UTF-8 bytes.
// QString::size() would count "ä" as one unit where UTF-8 takes two bytes. The sum is what the
// growth of the file is measured against.
qint64 plainTextBytes(const QString& path)
{
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(path, nullptr, SqliteDatabase::Access::ReadOnly);
    SqliteStatement cards(*db, "SELECT Sana, Tietoa, \"Tietolähde\" FROM tietoa");
    qint64 bytes = 0;
    while (cards.step()) {
        for (int field = 0; field < 3; ++field)
            bytes += rtf::plainText(cards.columnBytes(field)).toUtf8().size();
    }
    return bytes;
}

// The bytes the file's pages hold, free pages left out: what a table takes, whatever was dropped.
qint64 usedBytes(const QString& path)
{
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(path, nullptr, SqliteDatabase::Access::ReadOnly);
    // Pages in use times the page size: 1,000 pages with 200 of them free, at 4,096 bytes each,
    // give 800 * 4,096 = 3,276,800 bytes. The size of the file itself would not do, since SQLite
    // keeps freed pages in the file for later use.
    SqliteStatement size(*db, "SELECT ((SELECT page_count FROM pragma_page_count()) - "
                              "(SELECT freelist_count FROM pragma_freelist_count())) * "
                              "(SELECT page_size FROM pragma_page_size())");
    return size.step() ? size.columnInt64(0) : 0;
}

// Times one build of the index at `path`. With null `forms` the base-form lists are switched off
// and only the trigram lists are built. Opening the index and setting the forms happen before the
// clock starts, and the index is closed on return, before the caller measures the file.
double buildMs(const QString& path, const std::shared_ptr<const WordForms>& forms)
{
    const std::unique_ptr<SearchIndex> index = SearchIndex::open(path);
    if (!index)
        fail("cannot open the index");
    index->useForms(forms, forms != nullptr);
    QElapsedTimer timer;
    timer.start();
    if (!index->build())
        fail("the build failed");
    return double(timer.nsecsElapsed()) / 1e6;
}

// In firstPageMs, 0 also means that nothing has been found yet; timeQuery relies on this while a
// query runs.
struct Query {
    double firstPageMs = 0;
    double allMs = 0;
    qsizetype found = 0;
    bool throughForms = false;
};

// forms null: the word as written.
Query timeQuery(SearchIndex& index, RecordNavigator& cards, const QString& word, const WordForms* forms)
{
    Query query;
    QElapsedTimer timer;
    timer.start();
    const FindAll::Outcome outcome = FindAll::run(
        &index, cards, word, allCardFields,
        [&query, &timer](const QList<FoundCard>& found) {
            // Only the first list that holds a card sets the time. An empty list does not count as
            // a first page, and later lists find the value already set.
            if (!found.isEmpty() && query.firstPageMs == 0)
                query.firstPageMs = double(timer.nsecsElapsed()) / 1e6;
            return true;
        },
        forms);
    query.allMs = double(timer.nsecsElapsed()) / 1e6;
    // A query that finds nothing has no first page, so the whole time stands in for it. Left at 0
    // it would look like an instant answer.
    if (query.firstPageMs == 0)
        query.firstPageMs = query.allMs;
    query.found = outcome.found;
    // True only when the answer came from the index and by forms, so the "forms" column of the
    // table shows "no" for a query that was answered in another way.
    query.throughForms = outcome.usedIndex && outcome.byForms;
    return query;
}

// formsBuildMs and formsBytes are differences between a build with the base-form lists and one
// without, not totals. Both query lists keep the order in which the words were given, and print()
// takes the first of asWritten as its floor.
struct Figures {
    QString name;
    double trigramBuildMs = 0;
    double formsBuildMs = 0;
    qint64 plainBytes = 0;
    qint64 formsBytes = 0;
    QList<std::pair<QString, Query>> queries;
    QList<std::pair<QString, Query>> asWritten;
};

// Each word's query warm (the first fills the table with the forms of the cards it reads, as the
// window keeps it), its medians.
Query medianQuery(SearchIndex& index, RecordNavigator& cards, const QString& word, const WordForms* forms)
{
    static_cast<void>(timeQuery(index, cards, word, forms));
    QList<double> first;
    QList<double> all;
    Query last;
    for (int i = 0; i < runsToTake(5); ++i) {
        last = timeQuery(index, cards, word, forms);
        first << last.firstPageMs;
        all << last.allMs;
    }
    // The two medians are taken separately and may come from different runs; `found` and
    // `throughForms` are those of the last run.
    last.firstPageMs = median(first);
    last.allMs = median(all);
    return last;
}

// words: by their forms; asWritten: the words themselves, beside them.
Figures measure(const QString& name, const QString& path, const QStringList& words,
                const QStringList& asWritten = {})
{
    Figures figures;
    figures.name = name;
    figures.plainBytes = plainTextBytes(path);
    const int runs = runsToTake(3);
    QList<double> trigram;
    QList<double> both;
    qint64 trigramBytes = 0;
    qint64 bothBytes = 0;
    // The order inside the round matters. The build with forms comes last, so the file is left
    // with the base-form lists that the queries below need. Taking turns also spreads a change in
    // the machine's speed over both kinds of build. The times become medians, while the byte
    // counts kept are those of the last round.
    for (int i = 0; i < runs; ++i) {
        trigram << buildMs(path, nullptr);
        trigramBytes = usedBytes(path);
        // A table of its own each time: every form of the file is analysed again.
        both << buildMs(path, std::make_shared<const WordForms>());
        bothBytes = usedBytes(path);
    }
    figures.trigramBuildMs = median(trigram);
    // The extra cost alone: medians of 3,000 ms with forms and 1,000 ms without give 2,000 ms,
    // printed as 2.00x. On a very small file, noise can bring the difference near zero or below
    // it.
    figures.formsBuildMs = median(both) - figures.trigramBuildMs;
    figures.formsBytes = bothBytes - trigramBytes;
    const auto forms = std::make_shared<const WordForms>();
    const std::unique_ptr<SearchIndex> index = SearchIndex::open(path);
    // The index and the queries share this one table, so the forms looked up for one word are
    // still there for the next. The queries get it as a plain pointer, which holds because `forms`
    // lives until this function returns.
    index->useForms(forms, true);
    RecordNavigator cards;
    cards.bind(path, QStringLiteral("tietoa"));
    // Checked before any query is timed, as the figures are meant to show answers that go through
    // the base-form lists.
    if (!cards.reload() || !index->formsReady())
        fail("the base-form lists are not ready");
    for (const QString& word : words)
        figures.queries.append({word, medianQuery(*index, cards, word, forms.get())});
    for (const QString& word : asWritten)
        figures.asWritten.append({word, medianQuery(*index, cards, word, nullptr)});
    return figures;
}

void print(const Figures& f)
{
    std::printf("\n%s: plain text %.1f MB\n", qPrintable(f.name), double(f.plainBytes) / 1e6);
    std::printf("  build, trigram lists alone:   %9.1f ms\n", f.trigramBuildMs);
    // The ratio covers the added part only, so 1.00x means that the whole build takes twice as
    // long as the trigram lists alone.
    std::printf("  build, base-form part:        %9.1f ms (%.2fx the trigram build)\n", f.formsBuildMs,
                f.formsBuildMs / f.trigramBuildMs);
    std::printf("  base-form lists in the file:  %9.1f MB (%.3fx the plain text)\n",
                double(f.formsBytes) / 1e6, double(f.formsBytes) / double(f.plainBytes));
    std::printf("  %-12s %8s %6s %10s %10s\n", "query", "found", "forms", "first ms", "all ms");
    // The full counts against the reading alone, the first word as written.
    const double floorMs = f.asWritten.isEmpty() ? 0 : f.asWritten.constFirst().second.allMs;
    for (const auto& [word, q] : f.queries) {
        std::printf("  %-12s %8lld %6s %10.1f %10.1f", qPrintable(word), qlonglong(q.found),
                    q.throughForms ? "yes" : "no", q.firstPageMs, q.allMs);
        // The floor is 0 when no word was searched as written, as with the prose file; the
        // comparison is then left out, which also avoids dividing by zero.
        if (floorMs > 0)
            std::printf(" (%.2fx the word as written)", q.allMs / floorMs);
        std::printf("\n");
    }
    for (const auto& [word, q] : f.asWritten)
        std::printf("  %-12s %8lld %6s %10.1f %10.1f (as written, the trigram lists)\n", qPrintable(word),
                    qlonglong(q.found), "-", q.firstPageMs, q.allMs);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    printLoadAverage();
    // Asked before the card files are generated and copied, so that a machine without Voikko stops
    // at once.
    if (!WordForms().isAvailable())
        fail("Voikko with voikko-fi is needed");
    const int generatedCards = smokePass() ? 200 : 100000;
    const int proseCards = smokePass() ? 200 : 20000;
    QTemporaryDir dir;
    const QString generated = dir.filePath(QStringLiteral("generoitu.crf"));
    const QString proseFile = dir.filePath(QStringLiteral("proosa.crf"));
    // The work is done on copies because writeProse and every build write into the file they are
    // given. In a short pass both copies are made from a file of the same 200 cards.
    if (!dir.isValid() || !QFile::copy(generatedCardFile(generatedCards, "bench_wordforms"), generated) ||
        !QFile::copy(generatedCardFile(proseCards, "bench_wordforms"), proseFile))
        fail("cannot copy the generated card files");
    // Has to come before the prose file is measured, since both its plain text and its index are
    // taken from what the cards hold by then.
    writeProse(proseFile, proseCards);
    QList<Figures> all;
    all << measure(QStringLiteral("Generated file, %1 cards").arg(generatedCards), generated,
                   {QStringLiteral("käsi"), QStringLiteral("kirja"), QStringLiteral("Helsinki"),
                    QStringLiteral("kuukausia")},
                   {QStringLiteral("sauna")});
    all << measure(QStringLiteral("Finnish prose, %1 cards").arg(proseCards), proseFile,
                   {QStringLiteral("kortti"), QStringLiteral("käsi"), QStringLiteral("juosta"),
                    QStringLiteral("sydän")});
    for (const Figures& f : all)
        print(f);
    // The goals are set for the full-sized files, so times from 200 cards are not judged against
    // them.
    if (smokePass())
        return 0;
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    std::printf("\nGoals:\n");
    for (const Figures& f : all) {
        // Doubling the growth keeps the comparison in whole numbers: 30 MB of lists against 70 MB
        // of plain text is met, as 60 <= 70. The build goal concerns the added part, so a whole
        // build may take up to three times as long as the trigram build.
        std::printf("  %s: base-form build within 2x the trigram build %s; growth within 0.5x %s\n",
                    qPrintable(f.name), verdict(f.formsBuildMs <= 2 * f.trigramBuildMs),
                    verdict(f.formsBytes * 2 <= f.plainBytes));
        // Only the queries by word forms are judged; the words as written are there for
        // comparison.
        for (const auto& [word, q] : f.queries) {
            std::printf("    %-12s first page within 50 ms %s; full count within 200 ms %s\n",
                        qPrintable(word), verdict(q.firstPageMs <= 50), verdict(q.allMs <= 200));
        }
    }
    // A missed goal shows only in the printed text; the exit code is 0 all the same.
    return 0;
}
