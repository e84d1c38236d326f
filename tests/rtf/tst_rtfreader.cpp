/*
 * Reads RTF whose right answer is written out by hand and checks the text, the error and the look
 * of single characters. The text tables go through both plainText() and read(), so the two are
 * held to one expectation. Looks are checked through formatsOf(), which gives one entry a
 * character resolved against the document's font, and describe(), which turns an entry into a
 * string such as "Arial 12pt auto". Tests that expect the card box's own font or size therefore
 * set it as the default font before reading. The last tests go past the reader's limits on formats
 * and paragraph length.
 */
#include "rtf/fontnames.h"
#include "rtf/rtf.h"
#include "rtftesthelpers.h"
#include "testmain.h"

#include <QFile>
#include <QFontDatabase>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace mirvano;
using mirvano::test::rtfWithBody;

namespace {

// A file that cannot be opened gives an empty array and not a failed test here, so callers have to
// notice it themselves.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(RTF_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void damagedInput_data();
    void damagedInput();
    void fixtures_data();
    void fixtures();
    void fixtureFormats_data();
    void fixtureFormats();
    void tooLarge();
    void characterFormats();
    void fontNamesOfOldWindows();
    void unstatedFormatsFollowTheDocument();
    void offeredTextWithoutASizeIsAtRtfsDefault_data();
    void offeredTextWithoutASizeIsAtRtfsDefault();
    void readReplacesContentWithoutUndoStep();
    void manyFontsAndFormats();
    void moreFormatsThanADocumentKeeps();
    void aParagraphPastTheLimitEndsTheText_data();
    void aParagraphPastTheLimitEndsTheText();
};

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty field") << QByteArray() << QString();
    QTest::newRow("plain utf-8") << QByteArray("Hyvää päivää €") << QStringLiteral("Hyvää päivää €");
    QTest::newRow("plain line ends") << QByteArray("a\r\nb\rc\nd\n") << QStringLiteral("a\nb\nc\nd\n");
    // The header has to be the very first bytes. One space before it makes the whole input plain
    // text, braces and all.
    QTest::newRow("plain that only looks like rtf")
        << QByteArray(" {\\rtf1 x}") << QStringLiteral(" {\\rtf1 x}");
    QTest::newRow("minimal") << QByteArray("{\\rtf1 abc}") << QStringLiteral("abc");
    // \par ends a paragraph, and the end of the text opens no new one after it. So one \par at the
    // end gives no line feed here, and two give one in the next row.
    QTest::newRow("last par ends the text") << QByteArray("{\\rtf1 abc\\par\n}") << QStringLiteral("abc");
    QTest::newRow("empty last paragraph") << QByteArray("{\\rtf1 abc\\par\\par }") << QStringLiteral("abc\n");
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\par\\par c}") << QStringLiteral("a\nb\n\nc");
    QTest::newRow("only a par") << QByteArray("{\\rtf1\\par}") << QString();
    // \line breaks a line inside its paragraph, but comes out as a line feed like \par. The last
    // tab is a raw byte, which is text, unlike the raw line ends of the next row.
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c\td}")
                                  << QStringLiteral("a\nb\tc\td");
    QTest::newRow("raw line ends are not text") << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
    QTest::newRow("backslash newline is a par") << QByteArray("{\\rtf1 a\\\nb}") << QStringLiteral("a\nb");
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << QStringLiteral("{x}\\");
    // Bytes from '{' up end a run of text; those that are text go on without it.
    QTest::newRow("bar and tilde inside long runs")
        << QByteArray("{\\rtf1 ab|cdefghijklmnopqrstuvwxyz0123456789~ABCDEFGHIJKLMNOPQRSTUVWXYZ||~z\x7f.}")
        << QStringLiteral("ab|cdefghijklmnopqrstuvwxyz0123456789~ABCDEFGHIJKLMNOPQRSTUVWXYZ||~z\u007F.");
    QTest::newRow("specials")
        << QByteArray("{\\rtf1 a\\~b\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << QStringLiteral("a b\u2014\u2013\u2022\u2018\u2019\u201C\u201D");
    QTest::newRow("finnish unicode") << QByteArray(
                                            "{\\rtf1 \\u196?\\u228?\\u214?\\u246?\\u197?\\u229?\\u8364?}")
                                     << QStringLiteral("ÄäÖöÅå€");
    // Parameters are signed 16-bit numbers, so 65536 is added to negative ones: -10188 is D834 and
    // -8930 is DD1E, which make the pair for U+1D11E, and -1 is FFFF.
    QTest::newRow("negative unicode and pairs")
        << QByteArray("{\\rtf1 \\u-10188?\\u-8930?\\u-1?}") << QStringLiteral("\U0001D11E\uFFFF");
    QTest::newRow("cp1252 hex") << QByteArray("{\\rtf1\\ansi \\'c4\\'e4\\'d6\\'f6\\'c5\\'e5\\'80}")
                                << QStringLiteral("ÄäÖöÅå€");
    QTest::newRow("cp1252 raw bytes")
        << QByteArray("{\\rtf1\\ansi caf\xe9 \x80}") << QStringLiteral("café €");
    QTest::newRow("cp1257 document") << QByteArray("{\\rtf1\\ansi\\ansicpg1257 \\'e0\\'f0\\'f5\\'e4}")
                                     << QStringLiteral("ąšõä");
    // Charset 186 means page 1257, where the byte e0 is ą, while page 1252 has à. The last e0 is à
    // again, because the closing brace brings back the font from before the group.
    QTest::newRow("cp1257 by charset")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}"
                      "{\\f1\\fcharset186 Arial Baltic;}}\\'e0{\\f1\\'e0\\'f0}\\'e0}")
        << QStringLiteral("àąšà");
    // Three sources of a code page in turn: no font selected, so the document's 1257 gives ą;
    // charset 0, so 1252 gives à; charset 1, which follows the document, so ą again.
    QTest::newRow("western font in a baltic document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1257{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset1 "
                      "Arial;}}\\'e0\\f0\\'e0\\f1\\'e0}")
        << QStringLiteral("ąàą");
    // No \f selects the font; \deff0 alone has to bring in its charset 238, page 1250.
    QTest::newRow("cp1250 by charset")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\'b9\\'e6\\'b3}")
        << QStringLiteral("ąćł");
    QTest::newRow("cp1251 document") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                                     << QStringLiteral("При");
    // In the page of \pca the byte 7f reads as U+001A, so even a byte below 80 cannot be copied as
    // it is under each code page. It is tested inside a group and after it.
    QTest::newRow("dos page moves 0x7f")
        << QByteArray("{\\rtf1\\pca x{\\b \x7f}\x7f}") << QStringLiteral("x\u001A\u001A");
    QTest::newRow("cp932 pair") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2x}")
                                << QStringLiteral("あいx");
    QTest::newRow("uc1 skips a hex byte") << QByteArray("{\\rtf1 \\u228\\'e4x}") << QStringLiteral("äx");
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0\\u228 x}") << QStringLiteral("äx");
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2\\u228\\'3f\\'3fx\\u246 ??y}")
                                   << QStringLiteral("äxöy");
    // A whole control word counts as one fallback character too: \emdash is the first of the two
    // and \'3f the second.
    QTest::newRow("uc counts a control word")
        << QByteArray("{\\rtf1\\uc2\\u228\\emdash\\'3fx}") << QStringLiteral("äx");
    // A brace ends the skipping even when the count is not used up. Otherwise the group's opening
    // brace would be lost and the braces would no longer match.
    QTest::newRow("skip stops at a group") << QByteArray("{\\rtf1\\uc3\\u228{x}y}") << QStringLiteral("äxy");
    QTest::newRow("fallback after the delimiter") << QByteArray("{\\rtf1 \\u228 xy}") << QStringLiteral("äy");
    // The \par is used up as the fallback, so it makes no new paragraph.
    QTest::newRow("fallback is a control word")
        << QByteArray("{\\rtf1 \\u228\\par x}") << QStringLiteral("äx");
    // \' without two hex digits is a fallback by itself; the e after it is text, and the brace
    // still closes the document.
    QTest::newRow("fallback with bad hex") << QByteArray("{\\rtf1 \\u228\\'e}") << QStringLiteral("äe");
    QTest::newRow("unicode without digits") << QByteArray("{\\rtf1 a\\u-b}") << QStringLiteral("a-b");
    QTest::newRow("unicode no-break space") << QByteArray("{\\rtf1 a\\u160?b}") << QStringLiteral("a b");
    // 2280 is 8E8 in hex. A reader that stopped after three digits would give ä and a stray 0.
    QTest::newRow("a fourth digit") << QByteArray("{\\rtf1 \\u2280?x\\u2280 ?y}")
                                    << QStringLiteral("\u08E8x\u08E8y");
    QTest::newRow("leading zero and two digits")
        << QByteArray("{\\rtf1 \\u065?\\u97?}") << QStringLiteral("Aa");
    QTest::newRow("fallback is a brace") << QByteArray("{\\rtf1 a\\u228{b}\\u246}") << QStringLiteral("aäbö");
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\par\r\nc\\par  d\\par\n}")
                                << QStringLiteral("a\nb\nc\n d");
    QTest::newRow("paragraph before a group or an escape")
        << QByteArray("{\\rtf1 a\\par{\\b b}\\par\\u228?\\par\\par c}") << QStringLiteral("a\nb\nä\n\nc");
    // \par takes a parameter and ignores its value, so \par0 and \par-1 still break, while \pard
    // and \pararsid are words of their own and do not.
    QTest::newRow("words that begin as par")
        << QByteArray("{\\rtf1 a\\pard b\\par0 c\\par-1 d\\pararsid1 e}") << QStringLiteral("ab\nc\nde");
    QTest::newRow("uc is scoped") << QByteArray("{\\rtf1{\\uc0\\u228}\\u246?}") << QStringLiteral("äö");
    QTest::newRow("nested groups") << QByteArray("{\\rtf1 a{\\b b{\\i c{\\ul d}}e}f}")
                                   << QStringLiteral("abcdef");
    QTest::newRow("ignorable destination")
        << QByteArray("{\\rtf1{\\*\\generator Foo;}{\\*\\unknown {x}y}z}") << QStringLiteral("z");
    QTest::newRow("known destinations") << QByteArray("{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}"
                                                      "{\\header H}{\\footnote F}x}")
                                        << QStringLiteral("x");
    QTest::newRow("font and colour tables") << rtfWithBody("\\f0 a\\cf1 b") << QStringLiteral("ab");
    QTest::newRow("field result")
        << QByteArray("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}.}")
        << QStringLiteral("see link.");
    // The space ends the number, then six raw bytes follow, }{\}\b, which must not be read as
    // braces or words. The brace after them closes the picture.
    QTest::newRow("binary picture") << QByteArray("{\\rtf1 a{\\pict\\bin6 }{\\}\\b}b}")
                                    << QStringLiteral("ab");
    QTest::newRow("binary in text") << QByteArray("{\\rtf1 a\\bin3 }{xb}") << QStringLiteral("ab");
    QTest::newRow("picture hex") << QByteArray("{\\rtf1 a{\\*\\shppict{\\pict\\wmetafile8 0102ff}}b}")
                                 << QStringLiteral("ab");
    QTest::newRow("table cells") << QByteArray("{\\rtf1\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row c}")
                                 << QStringLiteral("a\tb\t\nc");
    // The length is given because the input holds a zero byte, where a plain C string would end: 8
    // bytes up to the a, 3 control bytes, then "b}" make 13. The literal is split before the b,
    // since b is a hex digit and would join the escape.
    QTest::newRow("control chars dropped") << QByteArray("{\\rtf1 a\x01\x02\x00"
                                                         "b}",
                                                         13)
                                           << QStringLiteral("ab");
    QTest::newRow("unicode line breaks")
        << QByteArray("{\\rtf1 a\\u8232?b\\u8233?c\\u10?d}") << QStringLiteral("a\nb\nc\nd");
    // One space after a control word is its delimiter and the second one is text. A minus after
    // the digits does not belong to the number; it ends the parameter and is text.
    QTest::newRow("parameter delimiter")
        << QByteArray("{\\rtf1\\b  x\\b0\\fs20-y}") << QStringLiteral(" x-y");
    QTest::newRow("text after the end") << QByteArray("{\\rtf1 a}b{c}") << QStringLiteral("a");
}

// These rows are odd but not damaged, so read() has to report success for each, including the
// empty input and text after the last brace.
void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(rtf::plainText(rtf), expected);
    QTextDocument document;
    QVERIFY(rtf::read(rtf, document).ok());
    QCOMPARE(document.toPlainText(), expected);
}

void TestRtfReader::damagedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expected");

    const auto none = int(rtf::ReadError::None);
    const auto malformed = int(rtf::ReadError::Malformed);
    QTest::newRow("truncated") << QByteArray("{\\rtf1 abc\\par de") << malformed << QStringLiteral("abc\nde");
    QTest::newRow("truncated in a word")
        << QByteArray("{\\rtf1 abc\\pa") << malformed << QStringLiteral("abc");
    QTest::newRow("truncated hex") << QByteArray("{\\rtf1 abc\\'e") << malformed << QStringLiteral("abc");
    QTest::newRow("truncated skipped group")
        << QByteArray("{\\rtf1 abc{\\*\\x {") << malformed << QStringLiteral("abc");
    // Nesting past the depth limit stops the reading, and the text before it stays.
    QTest::newRow("too deep") << QByteArray("{\\rtf1 a" + QByteArray(100000, '{') + "b")
                              << int(rtf::ReadError::TooDeep) << QStringLiteral("a");
    // Braces in a skipped group do not count towards the depth limit. There is one closing brace
    // more than the 100000 opening ones, for the {\*\x group itself.
    QTest::newRow("deep but skipped")
        << QByteArray("{\\rtf1 a{\\*\\x " + QByteArray(100000, '{') + QByteArray(100001, '}') + "b}") << none
        << QStringLiteral("ab");
    // The length runs past the end of the input, so what is left counts as binary data and is not
    // shown.
    QTest::newRow("huge bin") << QByteArray("{\\rtf1 a\\bin999999999999 xy}") << malformed
                              << QStringLiteral("a");
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << none << QStringLiteral("ab");
    QTest::newRow("huge parameters")
        << QByteArray("{\\rtf1{\\uc99999999999\\u99999999999 gone}a\\fs-99999999999 b\\f99999999999 c"
                      "\\cf4294967296 d\\ansicpg-1 \\'e4}")
        << none << QStringLiteral("\uFFFDabcdä");
    // The two signs after a bad \' are kept as text, while in the truncated row above the lone
    // digit at the end of the input is dropped.
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zz b}") << none << QStringLiteral("azz b");
    QTest::newRow("stray backslash at end") << QByteArray("{\\rtf1 a\\") << malformed << QStringLiteral("a");
    // The first byte of a double-byte pair is dropped when something other than its second byte
    // follows, and the \par still takes effect.
    QTest::newRow("lone lead byte") << QByteArray("{\\rtf1\\ansicpg932 \\'82\\par x}") << none
                                    << QStringLiteral("\nx");
    QTest::newRow("garbage bytes") << QByteArray("{\\rtf1 \xff\xfe\x80\\\xff}") << none
                                   << QStringLiteral("ÿþ€");
    QTest::newRow("unbalanced close") << QByteArray("{\\rtf1 a}}}b") << none << QStringLiteral("a");
    QTest::newRow("invalid utf-8 plain") << QByteArray("a\xff"
                                                       "b")
                                         << none << QStringLiteral("a\uFFFDb");
}

void TestRtfReader::damagedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, error);
    QFETCH(QString, expected);
    rtf::ReadResult plainResult;
    QCOMPARE(rtf::plainText(rtf, plainResult), expected);
    QCOMPARE(int(plainResult.error), error);
    QTextDocument document;
    const rtf::ReadResult result = rtf::read(rtf, document);
    QCOMPARE(int(result.error), error);
    QCOMPARE(document.toPlainText(), expected);
    // errorText() has to be empty for a good result and filled for an error, so a new error
    // without a message fails here once a row gives it.
    QCOMPARE(rtf::errorText(result.error).isEmpty(), result.ok());
}

// Files written by LibreOffice Writer (see make-libreoffice-fixtures.sh) and by hand in the
// shape WordPad and RichEdit write: code page 1257 with charsets, Shift_JIS pairs under \uc2.
void TestRtfReader::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("libreoffice card")
        << QStringLiteral("libreoffice-kortti.rtf")
        << QStringLiteral("Hyvää päivää! Lihava, kursiivi ja alleviivattu.\n"
                          "Punainen iso teksti: äöå ÄÖÅ €\ntoinen rivi\tsarkain\n\n"
                          "Kiinteä fontti: šž ąčę Привет loppu.");
    QTest::newRow("libreoffice text")
        << QStringLiteral("libreoffice-teksti.rtf")
        << QStringLiteral("Kortiston teksti\nÄiti ösi åbo, hinta 5 € ja 3 ‰.\n\n"
                          "Kolmas kappale: \"lainaus\" – ajatusviiva — pitkä.\tSarkain.");
    QTest::newRow("wordpad cp1257") << QStringLiteral("wordpad-cp1257.rtf")
                                    << QStringLiteral("Šiaurės ąžuolas Tänane õhtu\nHyvää yötä €");
    QTest::newRow("richedit uc2") << QStringLiteral("richedit-uc2.rtf")
                                  << QStringLiteral("Kieli: 日本語 ja かな\näö € \U0001F60A");
}

void TestRtfReader::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const QByteArray rtf = fixture(file);
    QVERIFY(!rtf.isEmpty());
    QCOMPARE(rtf::plainText(rtf), expected);
    QTextDocument document;
    QVERIFY(rtf::read(rtf, document).ok());
    QCOMPARE(document.toPlainText(), expected);
}

// The strings have the form describe() gives: family, size, then b, i or u where set, then the
// colour, with auto where the text has none of its own.
void TestRtfReader::fixtureFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("format");

    const QString card = QStringLiteral("libreoffice-kortti.rtf");
    QTest::newRow("bold") << card << QStringLiteral("Lihava")
                          << QStringLiteral("Liberation Sans 10pt b auto");
    QTest::newRow("italic") << card << QStringLiteral("kursiivi")
                            << QStringLiteral("Liberation Sans 10pt i auto");
    QTest::newRow("underline") << card << QStringLiteral("alleviivattu")
                               << QStringLiteral("Liberation Sans 10pt u auto");
    QTest::newRow("colour and size") << card << QStringLiteral("Punainen")
                                     << QStringLiteral("Liberation Sans 14pt #c9211e");
    QTest::newRow("fixed font") << card << QStringLiteral("Kiinteä")
                                << QStringLiteral("Courier New 12pt #2a6099");
    QTest::newRow("back to plain") << card << QStringLiteral("loppu")
                                   << QStringLiteral("Liberation Sans 10pt auto");
    const QString wordpad = QStringLiteral("wordpad-cp1257.rtf");
    QTest::newRow("baltic") << wordpad << QStringLiteral("Šiaurės") << QStringLiteral("Calibri 11pt auto");
    QTest::newRow("baltic bold") << wordpad << QStringLiteral("Tänane")
                                 << QStringLiteral("Calibri 11pt b auto");
    QTest::newRow("western blue") << wordpad << QStringLiteral("Hyvää")
                                  << QStringLiteral("Calibri 11pt #0000ff");
    const QString richedit = QStringLiteral("richedit-uc2.rtf");
    QTest::newRow("japanese font") << richedit << QStringLiteral("日本語")
                                   << QStringLiteral("MS Gothic 10pt auto");
    QTest::newRow("western font") << richedit << QStringLiteral("Kieli") << QStringLiteral("Arial 10pt auto");
}

void TestRtfReader::fixtureFormats()
{
    QFETCH(QString, file);
    QFETCH(QString, word);
    QFETCH(QString, format);
    QTextDocument document;
    document.setDefaultFont(rtf::defaultBoxFont());
    QVERIFY(rtf::read(fixture(file), document).ok());
    // Finds the first occurrence, so a word in the table must not turn up earlier in the file in
    // another format. An unreadable fixture ends at the next check, as the word is not found.
    const qsizetype at = document.toPlainText().indexOf(word);
    QVERIFY(at >= 0);
    const QList<test::CharFormat> formats = test::formatsOf(document);
    // formatsOf() leaves out the paragraph separators before the word.
    const qsizetype breaks = document.findBlock(int(at)).blockNumber();
    // A word at text position 48 in the second paragraph has its first format at 47. A \line makes
    // no new block, so it is not subtracted.
    for (qsizetype i = 0; i < word.size(); ++i)
        QCOMPARE(test::describe(formats.at(at - breaks + i)), format);
}

void TestRtfReader::tooLarge()
{
    // The filling alone is as long as the limit, so the closing brace and the b lie past it. Both
    // readers must give the a before the skipped group along with the error.
    const QByteArray rtf = "{\\rtf1 a{\\*\\x " + QByteArray(rtf::MaxReadSize, 'x') + "}b}";
    rtf::ReadResult result;
    QCOMPARE(rtf::plainText(rtf, result), QStringLiteral("a"));
    QCOMPARE(int(result.error), int(rtf::ReadError::TooLarge));
    QTextDocument document;
    QCOMPARE(int(rtf::read(rtf, document).error), int(rtf::ReadError::TooLarge));
    QCOMPARE(document.toPlainText(), QStringLiteral("a"));
}

void TestRtfReader::characterFormats()
{
    QTextDocument document;
    document.setDefaultFont(rtf::defaultBoxFont());
    QVERIFY(rtf::read(rtfWithBody("\\f0\\fs20 a\\b b\\b0\\i c\\i0\\ul d\\ulnone\\cf1 e\\cf2\\f1\\fs30 f"
                                  "{\\b\\cf0 g}h\\plain i\\uld j{\\highlight1 k}{\\cb2 l}"),
                      document)
                .ok());
    QCOMPARE(document.toPlainText(), QStringLiteral("abcdefghijkl"));
    const QList<test::CharFormat> formats = test::formatsOf(document);
    QCOMPARE(formats.size(), 12);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QList<test::CharFormat> expected = {
        {"Arial", 10, false, false, false, {}, {}},      {"Arial", 10, true, false, false, {}, {}},
        {"Arial", 10, false, true, false, {}, {}},       {"Arial", 10, false, false, true, {}, {}},
        {"Arial", 10, false, false, false, red, {}},     {"Courier New", 15, false, false, false, blue, {}},
        {"Courier New", 15, true, false, false, {}, {}}, {"Courier New", 15, false, false, false, blue, {}},
        {"Arial", 8.5, false, false, false, {}, {}},     {"Arial", 8.5, false, false, true, {}, {}},
        {"Arial", 8.5, false, false, true, {}, red},     {"Arial", 8.5, false, false, true, {}, blue},
    };
    for (qsizetype i = 0; i < formats.size(); ++i)
        QCOMPARE(test::describe(formats.at(i)), test::describe(expected.at(i)));
}

void TestRtfReader::fontNamesOfOldWindows()
{
    QTextDocument document;
    QVERIFY(
        rtf::read("{\\rtf1{\\fonttbl{\\f0 MS Sans Serif;}{\\f1\\fmodern Courier;}}\\f0 a\\f1 b}", document)
            .ok());
    const QList<test::CharFormat> formats = test::formatsOf(document);
    QCOMPARE(formats.size(), 2);
    // Bitmap font names from old Windows are replaced by the system's general and fixed fonts.
    // These differ between machines, so Qt is asked for them and no name is written here. "Courier
    // New" is a different font and is kept by name in characterFormats().
    QCOMPARE(formats.at(0).family, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(formats.at(1).family, QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

void TestRtfReader::unstatedFormatsFollowTheDocument()
{
    QTextDocument document;
    document.setDefaultFont(rtf::defaultBoxFont());
    QVERIFY(rtf::read("{\\rtf1 abc}", document).ok());
    const QList<test::CharFormat> formats = test::formatsOf(document);
    QCOMPARE(formats.size(), 3);
    // With no \fs in the text the size comes from the document's default font, not from RTF's own
    // default of 12 pt.
    QCOMPARE(formats.at(0).pointSize, 8.5);
    QCOMPARE(formats.at(0).family, rtf::defaultBoxFont().family());
    QVERIFY(!formats.at(0).bold);
}

void TestRtfReader::offeredTextWithoutASizeIsAtRtfsDefault_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("word");
    // What a card box reads (its own size where the text states none) and what a paste reads.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("offered");
    const QString box = rtf::defaultBoxFont().family();
    const QByteArray writer = fixture(QStringLiteral("libreoffice-koot.rtf"));
    // RTF takes 24 half points, 12 pt, where no size is stated. read() puts the box's 8.5 there
    // instead, and readOffered() keeps to the 12.
    QTest::newRow("LibreOffice, unstyled") << writer << "Tavallinen"
                                           << "DejaVu Serif 8.5pt auto"
                                           << "DejaVu Serif 12pt auto";
    QTest::newRow("LibreOffice, 20 pt") << writer << "iso"
                                        << "DejaVu Serif 20pt auto"
                                        << "DejaVu Serif 20pt auto";
    QTest::newRow("LibreOffice, unstyled again") << writer << "loppu"
                                                 << "DejaVu Serif 8.5pt auto"
                                                 << "DejaVu Serif 12pt auto";
    QTest::newRow("no size at all") << QByteArray("{\\rtf1 sana}") << "sana" << box + " 8.5pt auto"
                                    << box + " 12pt auto";
    // \plain takes back the stated 20 pt, so the word counts as having no size. The first space
    // ends the control word and the second one is text.
    QTest::newRow("after \\plain") << rtfWithBody("\\f0\\fs40 iso\\plain  sana") << "sana"
                                   << "Arial 8.5pt auto"
                                   << "Arial 12pt auto";
    // \fs17 is 8.5 pt, the same as the box's own size. It must stay 8.5 in the offered text too,
    // so a stated size has to be told from an unstated one by more than its value.
    QTest::newRow("a stated size") << rtfWithBody("\\f1\\fs17 sana") << "sana"
                                   << "Courier New 8.5pt auto"
                                   << "Courier New 8.5pt auto";
}

void TestRtfReader::offeredTextWithoutASizeIsAtRtfsDefault()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, word);
    QFETCH(QString, stored);
    QFETCH(QString, offered);
    QVERIFY(!rtf.isEmpty());
    // A word that is not found gives an empty string, which matches no expected format and so
    // fails the comparison.
    const auto formatOf = [&word](const QTextDocument& document) {
        const qsizetype at = document.toPlainText().indexOf(word);
        return at < 0 ? QString() : test::describe(test::formatsOf(document).value(at));
    };
    QTextDocument document;
    document.setDefaultFont(rtf::defaultBoxFont());
    QVERIFY(rtf::read(rtf, document).ok());
    QCOMPARE(formatOf(document), stored);
    // Read into the same document again, so nothing of the sizes from the first read may be left.
    QVERIFY(rtf::readOffered(rtf, document).ok());
    QCOMPARE(formatOf(document), offered);
}

void TestRtfReader::readReplacesContentWithoutUndoStep()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("vanha\nteksti"));
    QVERIFY(document.isUndoRedoEnabled());
    QVERIFY(rtf::read("{\\rtf1 uusi}", document).ok());
    QCOMPARE(document.toPlainText(), QStringLiteral("uusi"));
    QVERIFY(document.isUndoRedoEnabled());
    // Undo stays switched on but has no step to take, so a user cannot undo back into the text
    // that was there before.
    QVERIFY(!document.isUndoAvailable());
    // Empty input is a good result as well, and it clears the document instead of leaving the old
    // text.
    QVERIFY(rtf::read(QByteArray(), document).ok());
    QVERIFY(document.isEmpty());
}

// Large font tables and many distinct formats are looked up by number and by value: each run
// keeps its own font and size, a font number defined twice keeps its first name, and a format
// met again reuses the same look.
void TestRtfReader::manyFontsAndFormats()
{
    constexpr int fonts = 3000;
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < fonts; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " Kirjasin" + QByteArray::number(i) + ";}";
    // Number 5 is already taken by Kirjasin5, and the loop below expects that name and not this
    // one.
    rtf += "{\\f5 Toinen;}}";
    // One character for each font, with 40 sizes in turn: run 47 gets \fs24, which is 12 pt, the
    // same as 5 + 47 % 40 in the check below.
    for (int i = 0; i < fonts; ++i)
        rtf += "\\f" + QByteArray::number(i) + "\\fs" + QByteArray::number(10 + 2 * (i % 40)) + " x";
    // Font 7 at \fs24 is exactly what run 7 has, so the last format must equal that one, met
    // thousands of runs earlier.
    rtf += "\\f7\\fs" + QByteArray::number(10 + 2 * 7) + " y}";
    QTextDocument document;
    QVERIFY(rtf::read(rtf, document).ok());
    const QList<test::CharFormat> formats = test::formatsOf(document);
    QCOMPARE(formats.size(), fonts + 1);
    for (int i = 0; i < fonts; ++i) {
        QCOMPARE(formats.at(i).family, QStringLiteral("Kirjasin%1").arg(i));
        QCOMPARE(formats.at(i).pointSize, qreal(5 + i % 40));
    }
    QCOMPARE(formats.at(fonts), formats.at(7));
}

// A text built to state more formats than a document keeps reads whole; the text past the limit
// takes the box's own format, and the reader says so.
void TestRtfReader::moreFormatsThanADocumentKeeps()
{
    const int formats = int(rtf::MaxFormats) + 5;
    QByteArray rtf = "{\\rtf1";
    // Size and colour number together are different for each run: run 1234 gets \fs236 and \cf2.
    // The size starts from 2 half points, so the smallest is 1 pt and not zero.
    for (int i = 0; i < formats; ++i)
        rtf += "\\fs" + QByteArray::number(2 + i % 1000) + "\\cf" + QByteArray::number(1 + i / 1000) + " x";
    rtf += "}";
    QTextDocument document;
    QCOMPARE(int(rtf::read(rtf, document).error), int(rtf::ReadError::TooManyFormats));
    rtf::ReadResult plainResult;
    QCOMPARE(document.toPlainText(), QString(formats, u'x'));
    QCOMPARE(rtf::plainText(rtf, plainResult), document.toPlainText());
    // The readers differ here on purpose: plain text keeps no formats, so plainText() has no such
    // limit to report.
    QVERIFY(plainResult.ok());
    const QList<test::CharFormat> read = test::formatsOf(document);
    QCOMPARE(read.size(), qsizetype(formats));
    QCOMPARE(read.at(0).pointSize, qreal(1));
    const int lastKept = int(rtf::MaxFormats) - 1;
    QCOMPARE(read.at(lastKept).pointSize, qreal((2 + lastKept % 1000) / 2.0));
    // The format of a document nobody has touched, which the characters past the limit must have.
    const test::CharFormat plain = test::formatsOf(QTextDocument(QStringLiteral("x"))).constFirst();
    for (int i = lastKept + 1; i < formats; ++i)
        QCOMPARE(read.at(i), plain);
    // The text past the limit is one run, not one a format.
    int fragments = 0;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        ++fragments;
    // Neighbours of the same format share a fragment. The MaxFormats kept runs, numbered 0 to
    // lastKept, give one each, and the five characters after them together give one more.
    QCOMPARE(fragments, lastKept + 2);
    QVERIFY(!rtf::errorText(rtf::ReadError::TooManyFormats).isEmpty());
}

void TestRtfReader::aParagraphPastTheLimitEndsTheText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expectedBold");
    const int none = int(rtf::ReadError::None);
    const int tooLong = int(rtf::ReadError::ParagraphTooLong);
    // The test lowers the limit to 10, so two paragraphs of exactly 10 characters each still pass
    // whole.
    QTest::newRow("paragraphs at the limit") << QByteArray("{\\rtf1 abcdefghij\\par klmnopqrst}")
                                             << QStringLiteral("abcdefghij\nklmnopqrst") << none << QString();
    QTest::newRow("the first paragraph one past it") << QByteArray("{\\rtf1 abcdefghijk\\par lyhyt}")
                                                     << QStringLiteral("abcdefghij") << tooLong << QString();
    // The count starts again with the paragraph, so "lyhyt" does not use up any of it. Then 3 + 5
    // + 2 characters reach the limit right before the italic group, and the paragraph after it
    // goes too.
    QTest::newRow("a later paragraph, across runs")
        << QByteArray("{\\rtf1 lyhyt\\par abc{\\b defgh}ij{\\i klm}\\par loppu}")
        << QStringLiteral("lyhyt\nabcdefghij") << tooLong << QStringLiteral("defgh");
    // The break counts as one character: 6 before it, the break itself and 3 after it make 10.
    QTest::newRow("a line break does not end a paragraph")
        << QByteArray("{\\rtf1 abcdef\\line ghijkl}") << QStringLiteral("abcdef\nghi") << tooLong
        << QString();
    // The last brace is missing as well. The text is still cut at 10 characters, but the error
    // found first is the one reported.
    QTest::newRow("an earlier error stands")
        << QByteArray("{\\rtf1 abcdefghijklmn") << QStringLiteral("abcdefghij")
        << int(rtf::ReadError::Malformed) << QString();
}

// A paragraph longer than a box lays out in time is shown up to the limit; the text after it is
// not read into the document, and the reader says so.
void TestRtfReader::aParagraphPastTheLimitEndsTheText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, shown);
    QFETCH(int, error);
    QFETCH(QString, expectedBold);
    QTextDocument document;
    QCOMPARE(int(rtf::read(rtf, document, 10).error), error);
    QCOMPARE(document.toPlainText(), shown);
    // The runs before the end keep their formats; none past it is left over.
    QString bold;
    QString italic;
    // Collects the bold and the italic text over the whole document, so a format that slipped to a
    // neighbouring run would show as extra or missing letters.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().fontWeight() == QFont::Bold)
                bold += fragment.text();
            if (fragment.charFormat().fontItalic())
                italic += fragment.text();
        }
    }
    QCOMPARE(bold, expectedBold);
    // In the rows above, italic appears only in the text past the limit, so a single italic letter
    // would mean that a cut run had left its format behind.
    QVERIFY(italic.isEmpty());
    QVERIFY(!rtf::errorText(rtf::ReadError::ParagraphTooLong).isEmpty());
}

MIRVANO_TEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
