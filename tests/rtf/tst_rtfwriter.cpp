/*
 * Exercises the RTF writer by turning Qt text documents into RTF bytes and checking those bytes
 * directly, reading them back with the same library, or both. Documents come from HTML, plain text
 * or cursor insertions. Comparison covers the plain text and then the list of character formats,
 * so a lost format shows up even when the text survives. Reading back happens in a fresh document
 * that usually gets the box's default font first, because formats are compared against that same
 * base.
 */
#include "rtf/rtf.h"
#include "rtftesthelpers.h"
#include "testmain.h"

#include <QFontDatabase>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace mirvano;

namespace {

// Sets the default font before the HTML is parsed, so text without a font of its own starts from
// the box's font, as in the documents it is compared with.
void fromHtml(QTextDocument& document, const QString& html)
{
    document.setDefaultFont(rtf::defaultBoxFont());
    document.setHtml(html);
}

// A failing check returns from this helper only; the calling test then carries on with its next
// statement.
void compareDocuments(const QTextDocument& actual, const QTextDocument& expected)
{
    QCOMPARE(actual.toPlainText(), expected.toPlainText());
    const QList<test::CharFormat> actualFormats = test::formatsOf(actual);
    const QList<test::CharFormat> expectedFormats = test::formatsOf(expected);
    // Has to come before the loop, which indexes both lists by the size of the first.
    QCOMPARE(actualFormats.size(), expectedFormats.size());
    for (qsizetype i = 0; i < actualFormats.size(); ++i) {
        if (!(actualFormats.at(i) == expectedFormats.at(i)))
            QFAIL(qPrintable(
                QStringLiteral("character %1: %2 instead of %3")
                    .arg(i)
                    .arg(test::describe(actualFormats.at(i)), test::describe(expectedFormats.at(i)))));
    }
}

// A text in the box's font with a word in the system's fixed-pitch font.
void fillWithSystemFonts(QTextDocument& document)
{
    document.setDefaultFont(rtf::defaultBoxFont());
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("oletus "));
    QTextCharFormat fixed;
    // The family is asked from the system at run time, so the tests hold no fixed name for it.
    fixed.setFontFamilies(QStringList{QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    cursor.insertText(QStringLiteral("kiinteä"), fixed);
}

// The written text, read into a box, shows as the document did.
void compareReadBack(const QByteArray& written, const QTextDocument& document)
{
    QTextDocument copy;
    copy.setDefaultFont(rtf::defaultBoxFont());
    QVERIFY(rtf::read(written, copy).ok());
    compareDocuments(copy, document);
}

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills the table, and the slot without the
// suffix runs once per row.
class TestRtfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void escapes_data();
    void escapes();
    void noTrailingParagraph();
    void systemFontsKeepTheirMeaning();
    void anotherProgramGetsTheShownFamilies();
    void aTransparentColourPaintsNothing();
    void join_data();
    void join();
};

void TestRtfWriter::roundTrip_data()
{
    QTest::addColumn<QString>("html");

    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << QStringLiteral("abc");
    QTest::newRow("finnish") << QStringLiteral("Hyvää yötä, Åke! Öljyä 5 €.");
    QTest::newRow("paragraphs") << QStringLiteral("<p>eka</p><p></p><p>kolmas</p><p></p>");
    QTest::newRow("line break and tab") << QStringLiteral("a<br>b\tc&nbsp;d");
    QTest::newRow("formats") << QStringLiteral("<b>lihava</b> <i>kursiivi</i> <u>alleviivattu</u> "
                                               "<b><i><u>kaikki</u></i></b>");
    // RTF stores font sizes in half points, so 8.5pt is a whole number there (17) and can survive
    // the trip.
    QTest::newRow("sizes fonts colours") << QStringLiteral(
        "<span style='font-size:14pt'>iso</span>"
        "<span style='font-family:Courier New; font-size:8.5pt'>kiinteä</span>"
        "<span style='color:#ff0000'>punainen</span><span style='color:#00ff00'>vihreä</span>"
        "<span style='font-family:Serif; color:#ff0000; font-size:24pt'><b>kaikki</b></span>"
        "<span style='background-color:#ffff00'>korostettu</span>");
    // The document's text itself looks like RTF. It must come back literally: the last part stays
    // a backslash, u228 and a question mark, and does not become ä.
    QTest::newRow("syntax characters") << QStringLiteral("{\\rtf1 \\par } ; \\u228?");
    QTest::newRow("beyond the bmp") << QStringLiteral("nuotti \U0001D11E ja hymy \U0001F600");
    QTest::newRow("other scripts") << QStringLiteral("Привет ąčęėįšųūž 日本語 ελληνικά");
}

void TestRtfWriter::roundTrip()
{
    QFETCH(QString, html);
    QTextDocument original;
    fromHtml(original, html);
    const QByteArray written = rtf::write(original);
    // The output must be pure ASCII. The cast matters where char is signed: a byte such as 0xE4
    // would be negative there and pass the comparison.
    for (const char c : written)
        QVERIFY2(uchar(c) < 0x80, written.constData());
    QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252"));

    QTextDocument copy;
    copy.setDefaultFont(rtf::defaultBoxFont());
    QVERIFY(rtf::read(written, copy).ok());
    compareDocuments(copy, original);
    // Plain text extracted straight from the bytes must agree with the document too.
    QCOMPARE(rtf::plainText(written), original.toPlainText());
    // Stored from one box into another, the rich text stays the same.
    QCOMPARE(rtf::write(copy), written);
}

void TestRtfWriter::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("finnish") << QStringLiteral("äÖå€") << QByteArray("\\u228?\\u214?\\u229?\\u8364?");
    QTest::newRow("negative") << QStringLiteral("\uFFFD") << QByteArray("\\u-3?");
    // A character beyond the BMP is written as its two UTF-16 units: 0xD834 gives 55348 - 65536 =
    // -10188, and 0xDD1E gives 56606 - 65536 = -8930.
    QTest::newRow("surrogates") << QStringLiteral("\U0001D11E") << QByteArray("\\u-10188?\\u-8930?");
    QTest::newRow("syntax") << QStringLiteral("{\\}") << QByteArray("\\{\\\\\\}");
    // The space after \tab ends the control word and is not text; without it the reader would see
    // \tabb.
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
}

void TestRtfWriter::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTextDocument document;
    document.setPlainText(text);
    const QByteArray written = rtf::write(document);
    // Only a part is looked for, since the header and font table surround the escaped text.
    QVERIFY2(written.contains(expected), written.constData());
}

void TestRtfWriter::noTrailingParagraph()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("abc"));
    QTextDocument copy;
    QVERIFY(rtf::read(rtf::write(document), copy).ok());
    QCOMPARE(copy.toPlainText(), QStringLiteral("abc"));
    // One block in must give one block out, so the writer's ending may not open a second, empty
    // paragraph.
    QCOMPARE(copy.blockCount(), 1);
}

void TestRtfWriter::systemFontsKeepTheirMeaning()
{
    QTextDocument document;
    fillWithSystemFonts(document);
    const QByteArray written = rtf::write(document);
    // The leading space and the closing ";}" pin the whole name, so an entry for Courier New would
    // not match.
    QVERIFY2(written.contains(" MS Sans Serif;}") && written.contains(" Courier;}"), written.constData());
    compareReadBack(written, document);
}

// Same document as in the previous test, but writeAsShown must name the real families in place of
// the generic names, and still read back alike.
void TestRtfWriter::anotherProgramGetsTheShownFamilies()
{
    QTextDocument document;
    fillWithSystemFonts(document);
    const QByteArray written = rtf::writeAsShown(document);
    QVERIFY2(!written.contains("MS Sans Serif") && !written.contains("Courier;"), written.constData());
    QVERIFY2(written.contains(" " + rtf::defaultBoxFont().family().toLatin1() + ";}"), written.constData());
    const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QVERIFY2(written.contains(" " + fixedFamily.toLatin1() + ";}"), written.constData());
    compareReadBack(written, document);
}

void TestRtfWriter::aTransparentColourPaintsNothing()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat transparent;
    transparent.setBackground(Qt::transparent);
    // Red with alpha 0: it has a colour value, yet must leave neither a table entry nor a \cf
    // behind.
    transparent.setForeground(QColor(255, 0, 0, 0));
    cursor.insertText(QStringLiteral("läpinäkyvä"), transparent);
    QTextCharFormat yellow;
    yellow.setBackground(Qt::yellow);
    cursor.insertText(QStringLiteral(" keltainen"), yellow);
    const QByteArray written = rtf::write(document);
    // The empty entry before the first semicolon is index 0, so yellow, the only colour stored,
    // becomes index 1.
    QVERIFY2(written.contains("{\\colortbl ;\\red255\\green255\\blue0;}"), written.constData());
    // Of the two spaces, the first ends the control word and the second is the text's own.
    QVERIFY2(written.contains("\\highlight1  keltainen"), written.constData());
    QVERIFY2(!written.contains("\\cf"), written.constData());
}

void TestRtfWriter::join_data()
{
    QTest::addColumn<QString>("firstHtml");
    QTest::addColumn<QString>("secondHtml");
    QTest::addColumn<QString>("expectedHtml");

    // The second text starts a new paragraph after the first, giving three paragraphs here.
    QTest::newRow("both") << QStringLiteral("<b>Otsikko</b> ä") << QStringLiteral("<i>lisää</i><p>toinen</p>")
                          << QStringLiteral("<b>Otsikko</b> ä<p><i>lisää</i></p><p>toinen</p>");
    // With one side empty, no paragraph break is added, so the result equals the other side alone.
    QTest::newRow("first empty") << QString() << QStringLiteral("<u>vain</u>")
                                 << QStringLiteral("<u>vain</u>");
    QTest::newRow("second empty") << QStringLiteral("<u>vain</u>") << QString()
                                  << QStringLiteral("<u>vain</u>");
    // Each written text carries its own font and colour tables, so joining must keep red and blue
    // apart even if both use the same index.
    QTest::newRow("colours and sizes")
        << QStringLiteral("<span style='color:#ff0000;font-size:20pt'>a</span>")
        << QStringLiteral("<span style='color:#0000ff;font-family:Courier New'>b</span>")
        << QStringLiteral("<span style='color:#ff0000;font-size:20pt'>a</span>"
                          "<p><span style='color:#0000ff;font-family:Courier New'>b</span></p>");
}

void TestRtfWriter::join()
{
    QFETCH(QString, firstHtml);
    QFETCH(QString, secondHtml);
    QFETCH(QString, expectedHtml);
    QTextDocument first;
    QTextDocument second;
    QTextDocument expected;
    fromHtml(first, firstHtml);
    fromHtml(second, secondHtml);
    fromHtml(expected, expectedHtml);
    // Joining works on the written bytes, not on the documents, so both inputs go through the
    // writer first.
    const QByteArray joined = rtf::join(rtf::write(first), rtf::write(second));
    QTextDocument actual;
    actual.setDefaultFont(rtf::defaultBoxFont());
    QVERIFY(rtf::read(joined, actual).ok());
    compareDocuments(actual, expected);
}

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
MIRVANO_TEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
