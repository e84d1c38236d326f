// The cards of files Gnote, Zim and CherryTree wrote themselves (data/make-peer-fixtures.sh),
// checked card by card with the formatting each keeps.
#include "importchecks.h"

#include "testmain.h"

#include <QImage>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// Checks imports of files that the other programs produced, where whole card texts are compared
// and not just parts of them. A path below the peers folder goes to cardsOf, and the resulting
// cards are read through shown for their visible text and formatOfWord for one word's format.
// Gnote's cards are looked up by title, while those of Zim and CherryTree are taken by position
// because their order is part of what is tested. The features reported as left out are checked at
// the end of each test.
QString peerFile(const QString& name)
{
    return importTestFile(QStringLiteral("peers/") + name);
}

// The card of a title; the peers' own order of files is not the user's.
const ImportedCard* cardTitled(const QList<ImportedCard>& cards, const QString& title)
{
    for (const ImportedCard& card : cards) {
        // Titles are compared as they are shown, not as they are stored. If two cards share a
        // title, the first one wins.
        if (shown(card.title) == title)
            return &card;
    }
    // The caller must check for null. A pointer that is found points into the caller's list, so it
    // holds only as long as that list lives unchanged.
    return nullptr;
}

// Serves comparisons between two words of a text, as the tests below fix no point size.
qreal sizeOf(const QByteArray& rtf, const QString& word)
{
    return formatOfWord(rtf, word).fontPointSize();
}
} // namespace

class TestPeerWrittenFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gnoteNotesKeepTheirFormattingAndNotebookAndTheTemplatesStayOut()
    {
        QStringList leftOut;
        const QList<ImportedCard> cards = cardsOf(ImportFormat::Gnote, peerFile("gnote"), &leftOut);
        // Gnote's two notebook templates are no notes of the user's.
        QCOMPARE(cards.size(), 3);

        const ImportedCard* shopping = cardTitled(cards, QStringLiteral("Kauppalista"));
        // Stops the test before the pointer is used if no card has this title.
        QVERIFY(shopping);
        QCOMPARE(shown(shopping->source), QStringLiteral("Koti"));
        const QString text = shown(shopping->text);
        // The whole text is compared, so the order of lines and the nesting count as well: the
        // inner list item is set in by two spaces before its bullet.
        QCOMPARE(text, QStringLiteral("Osta maitoa ja leipää, ei kahvia.\n"
                                      "pieni tavallinen Iso valtava\n"
                                      "• omenat\n"
                                      "• päärynät\n"
                                      "  • vihreät\n"
                                      "• luumut\n"
                                      "Loppu molemmat."));
        QVERIFY(isBold(formatOfWord(shopping->text, "maitoa")));
        QVERIFY(!isBold(formatOfWord(shopping->text, "Osta")));
        QVERIFY(formatOfWord(shopping->text, "leipää").fontItalic());
        const QTextCharFormat struck = formatOfWord(shopping->text, "kahvia");
        // The word is known to be there from the comparison of the whole text above, so these
        // negative checks cannot pass merely because it was not found.
        QVERIFY(!struck.fontStrikeOut() && !isBold(struck) && !struck.fontItalic());
        const QTextCharFormat both = formatOfWord(shopping->text, "molemmat");
        // Bold and italic on the same word must both survive, and neither may replace the other.
        QVERIFY(isBold(both) && both.fontItalic());
        const qreal normal = sizeOf(shopping->text, "tavallinen");
        QVERIFY2(sizeOf(shopping->text, "pieni") < normal && normal < sizeOf(shopping->text, "Iso") &&
                     sizeOf(shopping->text, "Iso") < sizeOf(shopping->text, "valtava"),
                 qPrintable(text));

        const ImportedCard* work = cardTitled(cards, QStringLiteral("Työmuistio"));
        QVERIFY(work);
        QCOMPARE(shown(work->source), QStringLiteral("Työ"));
        // The link, the highlighted word and the fixed-width word stay in the text as plain words.
        // What they lost is listed at the end of the test.
        QCOMPARE(shown(work->text),
                 QStringLiteral("Katso Kauppalista ja korostettu sekä tasaleveä.\nToinen rivi."));

        const ImportedCard* loose = cardTitled(cards, QStringLiteral("Irrallinen"));
        QVERIFY(loose);
        QCOMPARE(shown(loose->source), QString());
        QCOMPARE(shown(loose->text), QStringLiteral("Ilman muistikirjaa."));

        // The loop's name is also the failure message, so a failing run says which feature was not
        // reported. The names are plain ASCII, as QLatin1String would misread UTF-8 bytes outside
        // it.
        for (const char* name : {"yliviivaus", "linkit", "korostus", "tasalevyinen kirjasin"})
            QVERIFY2(leftOut.contains(QLatin1String(name)), name);
    }

    void zimPagesKeepBoldItalicAndHeadingsAndTheirListsAsLines()
    {
        QStringList leftOut;
        const QList<ImportedCard> cards = cardsOf(ImportFormat::Zim, peerFile("zim"), &leftOut);
        QCOMPARE(cards.size(), 3);
        // A folder's pages before the pages under them.
        QCOMPARE(shown(cards[0].title), QStringLiteral("Koti"));
        QCOMPARE(shown(cards[1].title), QStringLiteral("Työ"));
        QCOMPARE(shown(cards[2].title), QStringLiteral("Koti:Ala sivu"));
        // The source is the file's path below the notebook with its underscore, while the title of
        // the same page has a colon for the folder and a space for the underscore.
        QCOMPARE(shown(cards[2].source), QStringLiteral("Koti/Ala_sivu.txt"));

        const QByteArray& home = cards[0].text;
        const QString text = shown(home);
        // Lists stay as typed, with an asterisk for each item and a tab before the nested one,
        // unlike the bullets made for Gnote and CherryTree.
        QCOMPARE(text, QStringLiteral("Koti\n\n"
                                      "Tässä on lihava ja kursiivi sana, ja poistettu kohta.\n"
                                      "Alaotsikko\n\n"
                                      "* omenat\n"
                                      "* päärynät\n"
                                      "\t* vihreät\n"
                                      "* luumut\n"
                                      "Linkki https://example.org ja korostus.\n"
                                      "Pienempi otsikko\n\n"
                                      "Viimeinen rivi."));
        QVERIFY(isBold(formatOfWord(home, "lihava")));
        QVERIFY(!isBold(formatOfWord(home, "Tässä")));
        QVERIFY(formatOfWord(home, "kursiivi").fontItalic());
        // The two slashes of the address must not be read as Zim's mark for italics.
        QVERIFY(!formatOfWord(home, "example.org").fontItalic());
        // The size of ordinary text, which even the smallest heading has to exceed.
        const qreal body = sizeOf(home, "Viimeinen");
        QVERIFY(isBold(formatOfWord(home, "Koti")));
        QVERIFY(isBold(formatOfWord(home, "Alaotsikko")));
        QVERIFY(isBold(formatOfWord(home, "Pienempi")));
        // Three heading levels, each strictly smaller than the one before, so two levels given the
        // same size would fail.
        QVERIFY(sizeOf(home, "Koti") > sizeOf(home, "Alaotsikko"));
        QVERIFY(sizeOf(home, "Alaotsikko") > sizeOf(home, "Pienempi"));
        QVERIFY(sizeOf(home, "Pienempi") > body);
        // An ordinary list item between headings, which shows that their bold does not run on into
        // the lines below.
        QVERIFY(!isBold(formatOfWord(home, "omenat")));
        QVERIFY(isBold(formatOfWord(cards[2].text, "teksti")));
        for (const char* name : {"yliviivaus", "korostus", "tasalevyinen teksti"})
            QVERIFY2(leftOut.contains(QLatin1String(name)), name);
    }

    void cherryTreeNodesKeepTheirFormattingParentsAndPicture_data()
    {
        QTest::addColumn<QString>("file");
        // Both rows are held to the same results, so a difference between the XML and the SQLite
        // reader shows up as one row failing.
        QTest::newRow("XML") << "cherrytree.ctd";
        QTest::newRow("SQLite") << "cherrytree.ctb";
    }

    void cherryTreeNodesKeepTheirFormattingParentsAndPicture()
    {
        QFETCH(QString, file);
        QStringList leftOut;
        const QList<ImportedCard> cards = cardsOf(ImportFormat::CherryTree, peerFile(file), &leftOut);
        QCOMPARE(cards.size(), 4);
        const QStringList titles{"Värit", "Muotoilut", "Lapsenlapsi", "Toinen juuri"};
        // The third node lies two levels down, so its source names both parents, outermost first.
        const QStringList sources{"", "Värit", "Värit / Muotoilut", ""};
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QCOMPARE(shown(cards[i].title), titles[i]);
            QCOMPARE(shown(cards[i].source), sources[i]);
        }

        const QByteArray& colours = cards[0].text;
        // The picture leaves no mark in the text: the space after the colon is followed directly
        // by the line break.
        QCOMPARE(shown(colours), QStringLiteral("Kuva: \npunainen ja sininen ja pieni."));
        QCOMPARE(formatOfWord(colours, "punainen").foreground().color(), QColor(255, 0, 0));
        QCOMPARE(formatOfWord(colours, "sininen").foreground().color(), QColor(0, 0, 255));
        // The coloured word serves as the normal size, which also means that its colour did not
        // change its size.
        QVERIFY(sizeOf(colours, "pieni") < sizeOf(colours, "punainen"));
        QImage picture;
        QVERIFY(picture.loadFromData(cards[0].pictureData, "PNG"));
        QCOMPARE(picture.size(), QSize(4, 3));
        // PNG keeps pixels exactly, so the colour can be compared without any tolerance. It shows
        // that this is the right picture, where the size alone would not.
        QCOMPARE(picture.pixelColor(0, 0), QColor(200, 30, 30));

        const QByteArray& formats = cards[1].text;
        QCOMPARE(shown(formats), QStringLiteral("Tavallista lihava ja kursiivi ja alleviivattu\n"
                                                "Otsikko\n"
                                                "• omenat\n"
                                                "• päärynät\n"
                                                "Viimeinen rivi."));
        QVERIFY(isBold(formatOfWord(formats, "lihava")));
        QVERIFY(!isBold(formatOfWord(formats, "Tavallista")));
        QVERIFY(formatOfWord(formats, "kursiivi").fontItalic());
        // With the next check but one, this shows that each format ends with its own word and does
        // not carry over to the following one.
        QVERIFY(!formatOfWord(formats, "lihava").fontItalic());
        QVERIFY(formatOfWord(formats, "alleviivattu").fontUnderline());
        QVERIFY(!formatOfWord(formats, "kursiivi").fontUnderline());
        QVERIFY(sizeOf(formats, "Otsikko") > sizeOf(formats, "Tavallista"));
        QCOMPARE(shown(cards[2].text), QStringLiteral("Syvin solmu."));
        QCOMPARE(shown(cards[3].text), QStringLiteral("Toisen juuren teksti."));
        // Starts at 1, since the picture belongs to the first node and must not be repeated on the
        // others.
        for (qsizetype i = 1; i < cards.size(); ++i)
            QVERIFY(cards[i].pictureData.isEmpty());
        // The document has no alignment of its own: CherryTree marks every picture's place "left".
        QVERIFY2(leftOut.isEmpty(), qPrintable(leftOut.join(QLatin1String(", "))));
    }
};

MIRVANO_TEST_MAIN(TestPeerWrittenFiles)
#include "tst_peerwrittenfiles.moc"
