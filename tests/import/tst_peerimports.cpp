// The cards of notes, notebooks and documents other programs wrote, checked card by card with
// the formatting each keeps.
#include "importchecks.h"

#include "import/cardimport.h"
#include "import/importsources.h"
#include "rtf/rtf.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

// Reads fixture documents in each format through cardsOf and compares the cards with what a reader
// would see: titles, sources and text as shown, and the character format at chosen words. What the
// cards cannot hold is collected in a list of left-out features, which the tests also check. The
// last test goes further and runs a whole import to disk, to see where a picture ends up. The
// number of cards is checked before any card is indexed, because a failing QCOMPARE leaves the
// test there and keeps the later indexes in range.
class TestPeerImports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gnoteNotesKeepBoldItalicAndSizesAndTheirNotebook()
    {
        QStringList leftOut;
        const QList<ImportedCard> cards = cardsOf(ImportFormat::Gnote, importTestFile("gnote"), &leftOut);
        // The template note of the notebook is Gnote's own, no note of the user's.
        QCOMPARE(cards.size(), 2);
        const ImportedCard& shopping = cards[0];
        QCOMPARE(shown(shopping.title), QStringLiteral("Kauppalista"));
        QCOMPARE(shown(shopping.source), QStringLiteral("Koti"));
        const QString text = shown(shopping.text);
        // The title line of the content is the card's title, not the first line of its text.
        QVERIFY2(text.startsWith(QStringLiteral("Osta maitoa ja leipää, ei kahvia.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\n• omenat\n• päärynät\n")), qPrintable(text));
        QVERIFY(isBold(formatOfWord(shopping.text, "maitoa")));
        QVERIFY(formatOfWord(shopping.text, "leipää").fontItalic());
        // A neighbouring word must stay regular, which shows that the bold ends where the note
        // ended it.
        QVERIFY(!isBold(formatOfWord(shopping.text, "Osta")));
        const QTextCharFormat struck = formatOfWord(shopping.text, "kahvia");
        // isValid comes first because an empty format would pass both negative checks too.
        // Strikeout is dropped while its word stays, and it must not turn into bold.
        QVERIFY(struck.isValid() && !struck.fontStrikeOut() && !isBold(struck));
        const qreal large = formatOfWord(shopping.text, "Iso").fontPointSize();
        const qreal huge = formatOfWord(shopping.text, "valtava").fontPointSize();
        const qreal small = formatOfWord(shopping.text, "pieni").fontPointSize();
        const qreal normal = formatOfWord(shopping.text, "Osta").fontPointSize();
        // Only the order of the sizes is checked, so the exact point sizes chosen for each step
        // can change without breaking this.
        QVERIFY2(small < normal && normal < large && large < huge,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(small).arg(normal).arg(large).arg(huge)));
        QVERIFY(leftOut.contains(QStringLiteral("yliviivaus")));
        QVERIFY(leftOut.contains(QStringLiteral("linkit")));

        QCOMPARE(shown(cards[1].title), QStringLiteral("Toinen muistiinpano"));
        QCOMPARE(shown(cards[1].text), QStringLiteral("Ilman muistikirjaa."));
        // A note outside any notebook gets an empty source.
        QCOMPARE(shown(cards[1].source), QString());
    }

    void zimPagesAreTitledByTheirPathAndKeepBoldItalicAndHeadings()
    {
        QStringList leftOut;
        const QList<ImportedCard> cards = cardsOf(ImportFormat::Zim, importTestFile("zim"), &leftOut);
        QCOMPARE(cards.size(), 2);
        QCOMPARE(shown(cards[0].title), QStringLiteral("Koti"));
        QCOMPARE(shown(cards[1].title), QStringLiteral("Koti:Ala sivu"));
        const QByteArray& home = cards[0].text;
        const QString text = shown(home);
        // Neither the page's header lines nor its heading marks may reach the card text.
        QVERIFY2(!text.contains(QLatin1String("Content-Type")) && !text.contains(QLatin1String("======")),
                 qPrintable(text));
        // The page's own heading stays as the first line of the text, although the title comes
        // from the path.
        QVERIFY2(text.startsWith(QLatin1String("Koti\nCreated")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Tässä on lihava ja kursiivi sana, ja poistettu kohta.")));
        QVERIFY(isBold(formatOfWord(home, "lihava")));
        QVERIFY(formatOfWord(home, "kursiivi").fontItalic());
        QVERIFY(!formatOfWord(home, "Tässä").fontItalic());
        QVERIFY(!formatOfWord(home, "example.org").fontItalic());
        const QTextCharFormat heading = formatOfWord(home, "Alaotsikko");
        QVERIFY(isBold(heading));
        QVERIFY(heading.fontPointSize() > formatOfWord(home, "Viimeinen").fontPointSize());
        // Together with the check above this gives the order of sizes: page heading, then
        // subheading, then body text.
        QVERIFY(formatOfWord(home, "Koti").fontPointSize() > heading.fontPointSize());
        QVERIFY(leftOut.contains(QStringLiteral("yliviivaus")));
    }

    void textAndMarkdownFilesTakeTheirFirstLineAsTitle()
    {
        QStringList skipped;
        // The fourth argument collects the files passed over, and the null says that left-out
        // formatting is of no interest here.
        const QList<ImportedCard> cards =
            cardsOf(ImportFormat::TextFolder, importTestFile("teksti"), nullptr, &skipped);
        // In name order; the binary file is passed over and named.
        QCOMPARE(cards.size(), 3);
        QCOMPARE(skipped.size(), 1);
        // The entry is the file name, a colon and then the reason. Only the name part is fixed
        // here.
        QVERIFY2(skipped[0].startsWith(QLatin1String("binaari.txt: ")), qPrintable(skipped[0]));

        QCOMPARE(shown(cards[0].title), QStringLiteral("Markdown-otsikko"));
        QCOMPARE(shown(cards[0].source), QStringLiteral("muistio.md"));
        // The first heading moved to the title and is gone from the text, while the later heading
        // stays as a line of its own without its marks.
        QCOMPARE(shown(cards[0].text),
                 QStringLiteral("Teksti, jossa on lihava ja kursiivi sana.\n\nVäliotsikko\nLoppu."));
        QVERIFY(isBold(formatOfWord(cards[0].text, "lihava")));
        QVERIFY(formatOfWord(cards[0].text, "kursiivi").fontItalic());
        QVERIFY(isBold(formatOfWord(cards[0].text, "Väliotsikko")));

        QCOMPARE(shown(cards[1].title), QStringLiteral("Tavallinen otsikko"));
        QCOMPARE(shown(cards[1].text), QStringLiteral("Toinen rivi\nKolmas rivi"));
        QCOMPARE(shown(cards[1].source), QStringLiteral("tavallinen.txt"));
        // Bytes that are no UTF-8 are Windows-1252.
        QCOMPARE(shown(cards[2].title), QStringLiteral("Windows-otsikko äö"));
    }

    void cherryTreeNodesComeInTreeOrderWithTheirFormatting_data()
    {
        QTest::addColumn<QString>("file");
        // The same nodes stored in two ways, so one set of expectations serves both readers.
        QTest::newRow("XML") << "cherrytree.ctd";
        QTest::newRow("SQLite") << "cherrytree.ctb";
    }

    void cherryTreeNodesComeInTreeOrderWithTheirFormatting()
    {
        QFETCH(QString, file);
        QStringList leftOut;
        const QList<ImportedCard> cards = cardsOf(ImportFormat::CherryTree, importTestFile(file), &leftOut);
        QCOMPARE(cards.size(), 4);
        // Depth first: a node's children come before its next sibling, so the second root is last.
        const QStringList titles{"Juuri", "Lapsi", "Lapsenlapsi", "Toinen juuri"};
        // A card's source is the chain of its parents joined by " / ", and it is empty for a root.
        const QStringList sources{"", "Juuri", "Juuri / Lapsi", ""};
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QCOMPARE(shown(cards[i].title), titles[i]);
            QCOMPARE(shown(cards[i].source), sources[i]);
        }
        const QByteArray& root = cards[0].text;
        // The struck word is still in the text, though its line is lost and reported further down.
        QCOMPARE(shown(root),
                 QStringLiteral(
                     "Tavallista lihava ja kursiivi ja alleviivattu\npunainen otsikkokoko yliviivattu"));
        QVERIFY(isBold(formatOfWord(root, "lihava")));
        QVERIFY(!isBold(formatOfWord(root, "Tavallista")));
        QVERIFY(formatOfWord(root, "kursiivi").fontItalic());
        QVERIFY(formatOfWord(root, "alleviivattu").fontUnderline());
        QCOMPARE(formatOfWord(root, "punainen").foreground().color(), QColor(255, 0, 0));
        QVERIFY(formatOfWord(root, "otsikkokoko").fontPointSize() >
                formatOfWord(root, "Tavallista").fontPointSize());
        QCOMPARE(formatOfWord(cards[2].text, "vihreä").foreground().color(), QColor(0, 255, 0));
        QVERIFY(leftOut.contains(QStringLiteral("yliviivaus")));
        // The root's picture, and no other.
        QImage picture;
        // The picture data must be a complete PNG, as the format is named and not left to be
        // detected.
        QVERIFY(picture.loadFromData(cards[0].pictureData, "PNG"));
        QCOMPARE(picture.size(), QSize(4, 3));
        for (qsizetype i = 1; i < cards.size(); ++i)
            QVERIFY(cards[i].pictureData.isEmpty());
    }

    void aNodesPictureBecomesTheCardsPictureBesideTheNewFile()
    {
        TestEnvironment env;
        const QString target = env.path("puu.crf");
        QString error;
        const std::unique_ptr<ImportSource> source = ImportSources::open(
            ImportFormat::CherryTree, importTestFile("cherrytree.ctb"), std::nullopt, &error);
        // The source is dereferenced below, so a null has to stop the test here, with the reason
        // it was refused.
        QVERIFY2(source, qPrintable(error));
        const CardImport::Result result = CardImport::run(*source, importTestFile("cherrytree.ctb"), target);
        QVERIFY2(result.imported(), qPrintable(result.message));
        // The rows are read back from the finished card file, not from the import's result.
        const QList<QStringList> rows = TestEnvironment::rowsOf(target);
        QCOMPARE(rows.size(), 4);
        const QString picture = rows[0][3];
        // The folder takes its name from the target, puu.crf giving puu_kuvat, and the picture in
        // it is numbered from 1. The card stores the full path.
        QCOMPARE(picture, env.path("puu_kuvat/kuva1.png"));
        QCOMPARE(QImage(picture).size(), QSize(4, 3));
        // A card without a picture keeps this field empty.
        QCOMPARE(rows[1][3], QString());
        // The user has to be told of the folder, since the card file refers to pictures in it.
        QVERIFY(CardImport::summary(result, target).contains(QStringLiteral("puu_kuvat")));
    }
};

MIRVANO_TEST_MAIN(TestPeerImports)
#include "tst_peerimports.moc"
