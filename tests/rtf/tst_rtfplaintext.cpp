/*
 * Holds the quick readers, plainText() and appendPlainText(), to what read() puts into a
 * QTextDocument: for one input the text and the error must be the same. The inputs come from a
 * seeded generator, from random documents sent through write(), from hand-made fragments set in
 * many surroundings, and from files on disk. Where no right answer is written down, the document
 * is the yardstick. textsSharingAHead() also lists the expected texts, as it reads several inputs
 * in a row that must not influence one another. The random seeds are fixed, so a failure comes
 * back on the next run.
 */
#include "rtf/rtf.h"
#include "rtfgenerator.h"
#include "rtftesthelpers.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace mirvano;

namespace {

// The Unicode option makes \w take letters such as ä and д. Without it "päivä" would fall apart
// into "p" and "iv".
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\w+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.append(it.next().captured());
    return words;
}

// The share of the expected words, counted with repeats, that the text holds.
double wordsFound(const QStringList& expected, const QStringList& actual)
{
    QHash<QString, int> available;
    for (const QString& w : actual)
        ++available[w];
    // A match uses up one copy, so repeats have to be there as often as expected: "a a b" against
    // "a b c" finds 2 of 3, about 0.67. Surplus words in the text cost nothing.
    int found = 0;
    for (const QString& w : expected) {
        if (available.value(w) > 0) {
            --available[w];
            ++found;
        }
    }
    return expected.isEmpty() ? 1.0 : double(found) / double(expected.size());
}

// Family, size and colours are often left unset, so that text falling back on the default font is
// tested along with text that states its own. The number of draws depends on earlier results, so
// adding or moving a draw changes the documents that follow from the same seed.
QTextCharFormat randomFormat(QRandomGenerator& random)
{
    static const QStringList families = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                         QStringLiteral("Times New Roman"), QStringLiteral("Tahoma")};
    // RTF states sizes in half points, so the list keeps to whole halves: 8.5 is \fs17. A size
    // like 8.3 could not come back exact.
    static const qreal sizes[] = {8.5, 10, 12, 14, 18, 24};
    static const QColor colours[] = {QColor(), QColor(Qt::red), QColor(0, 128, 0), QColor(10, 20, 30)};
    QTextCharFormat format;
    if (random.bounded(2))
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(random.bounded(3) == 0);
    format.setFontUnderline(random.bounded(3) == 0);
    if (random.bounded(2))
        format.setFontFamilies(QStringList{families.at(random.bounded(int(families.size())))});
    if (random.bounded(2))
        format.setFontPointSize(sizes[random.bounded(int(std::size(sizes)))]);
    const QColor colour = colours[random.bounded(int(std::size(colours)))];
    if (colour.isValid())
        format.setForeground(colour);
    if (random.bounded(8) == 0)
        format.setBackground(QColor(255, 255, 0));
    return format;
}

// The letters mix what RTF must escape (braces and backslash) with what toPlainText() changes
// (U+2028 to a line feed, U+00A0 to a space). A pick is one UTF-16 unit, so the two halves of the
// emoji are drawn independently.
QString randomText(QRandomGenerator& random)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöåÄÖÅ€ \t\u2028\u00A0{}\\;?") +
                                   QStringLiteral("\U0001F600") + QStringLiteral("Ωжž");
    QString text;
    for (int n = random.bounded(12); n > 0; --n)
        text.append(letters.at(random.bounded(int(letters.size()))));
    // A lone surrogate half from the list is harmless; keep pairs whole to stay realistic.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

// plainText(), appendPlainText() after other text and read() with toPlainText() of one input:
// the same text and the same error, or a message naming what differed. error: the one they gave.
QString plainTextDifference(const QByteArray& rtf, rtf::ReadError* error = nullptr)
{
    rtf::ReadResult plainResult;
    const QString plain = rtf::plainText(rtf, plainResult);
    // Appending starts from a string that already holds text, so a reader that cleared it or wrote
    // over it would show up in the comparison.
    const QString before = QStringLiteral("edellinen");
    QString appended = before;
    const rtf::ReadResult appendedResult = rtf::appendPlainText(rtf, appended);
    QTextDocument document;
    const rtf::ReadResult result = rtf::read(rtf, document);
    const QString expected = document.toPlainText();
    if (error)
        *error = result.error;
    if (plain == expected && appended == before + expected && plainResult.error == result.error &&
        appendedResult.error == result.error)
        return QString();
    return QStringLiteral(
               "input %1: plain text \"%2\" (error %3), appended \"%4\" (error %5), document \"%6\" "
               "(error %7)")
        .arg(QString::fromLatin1(rtf.left(300).toPercentEncoding(" {}\\;?")), plain)
        .arg(int(plainResult.error))
        .arg(appended.mid(before.size()))
        .arg(int(appendedResult.error))
        .arg(expected)
        .arg(int(result.error));
}

} // namespace

// Qt Test pairs a test with its _data() slot by name alone and runs it once for each row. Renaming
// one of the two leaves QFETCH without its columns.
class TestRtfPlainText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void generatedRtfMatchesTheDocument();
    void generatedDocumentsRoundTrip();
    void textsSharingAHead_data();
    void textsSharingAHead();
    void fragmentsInEveryPlace_data();
    void fragmentsInEveryPlace();
    void cutAtTheSizeLimit_data();
    void cutAtTheSizeLimit();
    void corpus_data();
    void corpus();
    void fuzzFindings_data();
    void fuzzFindings();
};

// A seed fixes the whole input, so the seed printed on failure is enough to make the same RTF
// again.
void TestRtfPlainText::generatedRtfMatchesTheDocument()
{
    // Every text also appended to one string, as a walk keeps them: each lands whole after the one
    // before, whatever their lengths.
    QString appended;
    // Holds the length of the appended string after each text. The slices are checked after the
    // loop and not at once, so a later append that disturbed earlier text is caught too.
    QList<qsizetype> ends;
    QStringList plains;
    for (quint32 seed = 1; seed <= 3000; ++seed) {
        const QByteArray rtf = test::RtfGenerator(seed).document();
        rtf::ReadResult plainResult;
        const QString plain = rtf::plainText(rtf, plainResult);
        QTextDocument document;
        const rtf::ReadResult result = rtf::read(rtf, document);
        const rtf::ReadResult appendedResult = rtf::appendPlainText(rtf, appended);
        // Compared by hand first, since a failing QCOMPARE leaves the function at once and the
        // seed and input have to be printed before that.
        if (plain != document.toPlainText() || plainResult.error != result.error ||
            appendedResult.error != result.error) {
            qWarning() << "seed" << seed << rtf;
            QCOMPARE(plain, document.toPlainText());
            QCOMPARE(int(plainResult.error), int(result.error));
            QCOMPARE(int(appendedResult.error), int(result.error));
        }
        plains << plain;
        ends << appended.size();
    }
    for (qsizetype i = 0; i < plains.size(); ++i) {
        // Texts "ab", "" and "cde" leave the ends 2, 2 and 5, so the slices run from 0 to 2, empty
        // at 2, and from 2 to 5.
        const qsizetype start = i == 0 ? 0 : ends.at(i - 1);
        QCOMPARE(appended.sliced(start, ends.at(i) - start), plains.at(i));
    }
    // Text that is no RTF goes the same way.
    QString text = QStringLiteral("alku ");
    // Input that does not begin with {\rtf is taken as plain text. Its \r\n become \n, and the
    // last line end stays, where a last \par would add nothing.
    QVERIFY(rtf::appendPlainText(QByteArrayView("rivi\r\ntoinen\r\n"), text).ok());
    QCOMPARE(text, QStringLiteral("alku rivi\ntoinen\n"));
}

void TestRtfPlainText::generatedDocumentsRoundTrip()
{
    QRandomGenerator random(20240501);
    for (int n = 0; n < 400; ++n) {
        QTextDocument original;
        // Both documents get the same default font. formatsOf() resolves unset properties against
        // it, so with different defaults the unstated runs would differ although the RTF is right.
        original.setDefaultFont(rtf::defaultBoxFont());
        QTextCursor cursor(&original);
        for (int run = random.bounded(30); run > 0; --run) {
            if (random.bounded(5) == 0)
                cursor.insertBlock();
            cursor.insertText(randomText(random), randomFormat(random));
        }
        const QByteArray written = rtf::write(original);
        QCOMPARE(rtf::plainText(written), original.toPlainText());
        QTextDocument copy;
        copy.setDefaultFont(rtf::defaultBoxFont());
        QVERIFY(rtf::read(written, copy).ok());
        QCOMPARE(copy.toPlainText(), original.toPlainText());
        const QList<test::CharFormat> expected = test::formatsOf(original);
        const QList<test::CharFormat> actual = test::formatsOf(copy);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i)
            QCOMPARE(test::describe(actual.at(i)), test::describe(expected.at(i)));
        // Writing the copy must give the same bytes, so a text that is read and saved again
        // without an edit does not change.
        QCOMPARE(rtf::write(copy), written);
    }
}

// Walks read text after text of one card file; what one text's head left behind must never
// leak into the next, whatever the two share.
void TestRtfPlainText::textsSharingAHead_data()
{
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<QStringList>("expected");

    // The byte e4 tells which code page was used: ä under \f0 (charset 0, page 1252) and д under
    // \f1 (charset 204, page 1251). A text that selects no font gets f0 through \deff0.
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                            "{\\f1\\fnil\\fcharset204 Arial Cyr;}}{\\colortbl ;\\red255\\green0\\blue0;}";
    QTest::newRow("same head, other fonts used")
        << QByteArrayList{head + "\\f0 \\'e4\\par}", head + "\\f1 \\'e4\\par}", head + "\\'e4}"}
        << QStringList{QStringLiteral("ä"), QStringLiteral("д"), QStringLiteral("ä")};
    QTest::newRow("head differs only in a charset")
        << QByteArrayList{head + "\\f1 \\'e4}",
                          QByteArray(head).replace("fcharset204", "fcharset238") + "\\f1 \\'e4}"}
        << QStringList{QStringLiteral("д"), QStringLiteral("ä")};
    QTest::newRow("text shorter than the head")
        << QByteArrayList{head + "a}",
                          "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}b"}
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Charset 1 follows the document's code page.
    const QByteArray followingHead = QByteArray(head).replace("fcharset0", "fcharset1");
    QTest::newRow("other document code page")
        << QByteArrayList{followingHead + "\\'e4}",
                          QByteArray(followingHead).replace("ansicpg1252", "ansicpg1251") + "\\'e4}"}
        << QStringList{QStringLiteral("ä"), QStringLiteral("д")};
    // mid(6) takes off the six bytes {\rtf1, which leaves the tables, here inside a group that \*
    // tells a reader to skip. Nothing in it may count for the next text.
    QTest::newRow("head inside a skipped group is no head")
        << QByteArrayList{"{\\rtf1{\\*\\x" + head.mid(6) + "}x}", head + "y}"}
        << QStringList{QStringLiteral("x"), QStringLiteral("y")};
    QTest::newRow("head left open") << QByteArrayList{head + "{\\b a}", head + "{\\b b"}
                                    << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The head goes on through the control words before the first character.
    QTest::newRow("other code page before the text")
        << QByteArrayList{head + "\\uc1\\pard\\f0 \\'e4}", head + "\\uc1\\pard\\f1 \\'e4}",
                          head + "\\uc1\\pard\\f0 \\u1076?\\'e4}"}
        << QStringList{QStringLiteral("ä"), QStringLiteral("д"), QStringLiteral("дä")};
    // "\f1" before the text is also the start of "\f10": a head may only end where no token goes on.
    QTest::newRow("a parameter that goes on after the head")
        << QByteArrayList{head + "\\uc1\\f1\\'e4}", head + "\\uc1\\f10\\'e4}", head + "\\uc1\\f1 \\'e4}",
                          head + "\\uc1\\f1 0}", head + "\\uc1\\f1 \\'e4}"}
        << QStringList{QStringLiteral("д"), QStringLiteral("ä"), QStringLiteral("д"), QStringLiteral("0"),
                       QStringLiteral("д")};
    QTest::newRow("unicode skip set before the text")
        << QByteArrayList{head + "\\uc2 \\u1076??x}", head + "\\uc2 \\u1076??x}", head + "\\uc1 \\u1076??x}"}
        << QStringList{QStringLiteral("дx"), QStringLiteral("дx"), QStringLiteral("д?x")};
    // A card's fields take turns with heads that differ only in their last words; more heads than
    // are kept, each of which must lead to its own code page.
    QByteArrayList turns;
    QStringList turnTexts;
    // Each charset with what the bytes e4 f0 mean in its code page. e4 alone would not do: it is ä
    // under both 238 and 162, and f0, đ or ğ, tells these two apart.
    const QList<std::pair<QByteArray, QString>> charsets = {{"204", QStringLiteral("др")},
                                                            {"238", QStringLiteral("äđ")},
                                                            {"161", QStringLiteral("δπ")},
                                                            {"162", QStringLiteral("äğ")},
                                                            {"177", QStringLiteral("הנ")}};
    for (int round = 0; round < 3; ++round) {
        for (qsizetype i = 0; i < charsets.size(); ++i) {
            // The step grows with the round: 0 1 2 3 4, then 0 2 4 1 3, then 0 3 1 4 2. Five is
            // prime, so each round still visits all the charsets, in an order of its own.
            const qsizetype which = (i * (round + 1)) % charsets.size();
            // replace() works in place, hence the copy of the head. \fs is 16 or 18 by position,
            // so charset 238 comes with 18 in the first two rounds and with 16 in the third.
            turns << QByteArray(head).replace("fcharset204", "fcharset" + charsets.at(which).first) +
                         "\\uc1\\pard\\f1\\fs" + QByteArray::number(16 + 2 * (i % 2)) + " \\'e4\\'f0}";
            turnTexts << charsets.at(which).second;
        }
    }
    QTest::newRow("several heads in turn") << turns << turnTexts;
    // A \par before the first character already makes text, a line feed, so it must not be
    // swallowed as part of the head when the third text repeats the first.
    QTest::newRow("a paragraph before the text")
        << QByteArrayList{head + "\\pard\\par a}", head + "\\pard a}", head + "\\pard\\par a}"}
        << QStringList{QStringLiteral("\na"), QStringLiteral("a"), QStringLiteral("\na")};
}

// The reads have to stay in this order in one process, since what one call leaves behind for the
// next is on trial. The expected texts are written out, so a mistake shared by both readers shows
// as well.
void TestRtfPlainText::textsSharingAHead()
{
    QFETCH(QByteArrayList, texts);
    QFETCH(QStringList, expected);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        rtf::ReadResult plainResult;
        QCOMPARE(rtf::plainText(texts.at(i), plainResult), expected.at(i));
        QTextDocument document;
        const rtf::ReadResult result = rtf::read(texts.at(i), document);
        QCOMPARE(document.toPlainText(), expected.at(i));
        QCOMPARE(int(plainResult.error), int(result.error));
    }
}

// Shapes where the quick ways through the text end and the general one takes over: each alone,
// after runs of text of every length around the widths the text is copied in, after the head
// of a card, inside a group, twice in a row and cut short after every byte.
void TestRtfPlainText::fragmentsInEveryPlace_data()
{
    // No expected text is listed: fragmentsInEveryPlace() compares the readers with one another,
    // so a new shape needs one entry here. Fragments may open or close groups or end the input
    // early, as it is the agreement that counts.
    QTest::addColumn<QByteArray>("fragment");

    // Codes over 32767 are written as negative numbers: 65536 - 560 is FDD0 and 65536 - 559 is
    // FDD1, which Qt uses inside a document to mark where a frame begins and ends. The deep rows
    // open 600 braces, once in the text and once inside a skipped group.
    const QList<std::pair<const char*, QByteArray>> fragments = {
        {"latin-1 escape", "\\u228?"},
        {"escapes in a row", "\\u228?\\u246?\\u196?x"},
        {"escape without fallback at a brace", "\\u228}"},
        {"escape and a space", "\\u228 ?x"},
        {"escape of special characters", "\\u160?\\u8232?\\u8233?\\u10?\\u13?\\u0?\\u9?"},
        {"escape of frame marks", "\\u-560?\\u-559?x"},
        {"negative escapes", "\\u-10188?\\u-8930?\\u-1?\\u-32768?"},
        {"four and five digits", "\\u8364?\\u12354?\\u65535?\\u65536?\\u99999?"},
        {"leading zeros", "\\u00065?\\u000065?"},
        {"escape with a digit fallback", "\\u228 1x"},
        {"uc0", "\\uc0\\u228\\u246 x"},
        {"uc2 with hex fallbacks", "\\uc2\\u228\\'e4\\'e4x\\u246??y"},
        {"uc3 cut by a group", "\\uc3\\u228?{x}y"},
        {"uc2 fallback is a control word", "\\uc2\\u228\\emdash?x"},
        {"uc2 fallback is a line end", "\\uc2\\u228\r\n??x"},
        {"fallback is a control symbol", "\\u228\\~x\\u246\\{y"},
        {"hex escapes", "\\'e4\\'C4\\'80\\'9f\\'a0\\'00\\'0a\\'0dx"},
        {"bad hex", "\\'zz\\'e\\'"},
        {"code page of a font", "{\\f1 \\'b9}\\'b9\\f1\\'e6\\plain\\'e6"},
        {"document code page changes", "\\ansicpg1251\\'e4\\pca\\'84\\mac\\'8a\\ansi\\'e4"},
        {"double-byte page", "\\ansicpg932\\'82\\'a0\\'82a\\'82{\\'a0}\\'82\\par x"},
        {"raw high bytes", "caf\xe9 \x80\xa0\xff"},
        {"raw control bytes", "a\x01\tb\x1f\x7f"},
        {"braces in text", "|~\\{\\}\\\\\\|\\:\\_\\-"},
        {"paragraphs", "\\par a\\par\r\n b\\par\\par\\par c\\par"},
        {"paragraph words alike", "\\pard a\\par0 b\\par-1 c\\pararsid5 d\\parx e"},
        {"paragraph before other things", "\\par{\\b x}\\par\\u228?\\par\\'e4\\par\\tab\\par}"},
        {"formatting words",
         "a\\b b\\b0 c\\i\\ul d\\ulnone\\strike0\\fs24\\cf1\\highlight2\\cb3 e\\lang1035 f"},
        {"unknown and odd words", "a\\foo-12 b\\fs-5 c\\b2  d\\ulx e\\bx f\\plain g\\pardx\\b"},
        {"a font after text", "a\\f1\\'b9\\fs20\\'e6\\plain\\'b9\\f1 \\b\\'e6"},
        {"line ends", "a\r\nb\rc\nd\\\ne\\\rf"},
        {"lines and tabs", "\\line a\\tab\\cell\\row\\emdash\\bullet\\zwj\\rtlmark"},
        {"binary", "\\bin3 }{xy\\bin0 z\\bin-2 w\\bin"},
        {"binary in a skipped group", "{\\*\\x \\bin4 }}}}y}z"},
        {"binary past the end", "\\bin99 abc"},
        {"nested skipped groups", "{\\*\\a{\\*\\b x}{y}\\u228?}z{\\*\\c{\\d{\\e}}}w"},
        {"known destinations", "{\\info{\\title T}}{\\stylesheet{\\s0 N;}}{\\header H}{\\pict 0102}x"},
        {"field", "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}"},
        {"tables again", "{\\fonttbl{\\f2\\fcharset204 Cyr;}}\\f2\\'e4{\\colortbl;\\red1;}x"},
        {"unbalanced open", "{\\b a{\\i b"},
        {"unbalanced close", "a}}b"},
        {"too deep", QByteArray(600, '{') + "x"},
        {"skipped but deep", "{\\*\\x " + QByteArray(600, '{') + QByteArray(601, '}') + "y"},
        {"stray backslash", "a\\"},
    };
    for (const auto& [name, fragment] : fragments)
        QTest::newRow(name) << fragment;
}

void TestRtfPlainText::fragmentsInEveryPlace()
{
    QFETCH(QByteArray, fragment);
    const QByteArray cardHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans "
                                "Serif;}{\\f1\\fcharset238 Arial CE;}}{\\colortbl ;\\red0\\green0\\blue0;}"
                                "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20 ";
    const QByteArray letters =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor";
    QByteArrayList inputs;
    // Fifteen lengths in four shapes make 60 inputs a fragment. The third shape repeats the text
    // after the group, which shows whether the outer state comes back with the closing brace.
    for (const int lead : {0, 1, 2, 7, 15, 16, 17, 30, 31, 32, 33, 47, 63, 64, 65}) {
        const QByteArray text = letters.left(lead);
        inputs << "{\\rtf1 " + text + fragment + "}";
        inputs << cardHead + text + fragment + "\\par\n}";
        inputs << "{\\rtf1 {\\b " + text + fragment + "}" + text + "}";
        inputs << cardHead + text + fragment + fragment + text + "}";
    }
    const QByteArray whole = cardHead + fragment + letters + "}";
    // The first cut leaves nothing of the fragment and the last one takes off just the closing
    // brace. A fragment of 6 bytes gives 6 + 78 + 1 = 85 inputs.
    for (qsizetype cut = cardHead.size(); cut < whole.size(); ++cut)
        inputs << whole.left(cut);
    for (const QByteArray& input : std::as_const(inputs)) {
        const QString difference = plainTextDifference(input);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

// Input past the size limit is cut, and the cut may fall inside a word, an escape or a break.
void TestRtfPlainText::cutAtTheSizeLimit_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("cutInTail");
    QTest::newRow("in an escape") << QByteArray("\\u228?b}") << 4;
    QTest::newRow("in a paragraph") << QByteArray("\\par b}") << 3;
    QTest::newRow("in a hex escape") << QByteArray("\\'e4b}") << 3;
}

void TestRtfPlainText::cutAtTheSizeLimit()
{
    QFETCH(QByteArray, tail);
    QFETCH(int, cutInTail);
    // A skipped group fills the text up to the limit, so the document stays small.
    const QByteArray head = "{\\rtf1 a{\\*\\x ";
    QByteArray rtf = head;
    // The 2 is for the "}b" appended next. Head, filling and these two make MaxReadSize -
    // cutInTail bytes, so the limit falls cutInTail bytes into the tail.
    rtf.append(rtf::MaxReadSize - head.size() - 2 - cutInTail, 'x');
    rtf.append("}b");
    rtf.append(tail);
    QCOMPARE(rtf.size() - tail.size() + cutInTail, rtf::MaxReadSize);
    rtf::ReadError error = rtf::ReadError::None;
    const QString difference = plainTextDifference(rtf, &error);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The cut also takes away the closing brace, yet the size is the error that must be reported.
    QCOMPARE(int(error), int(rtf::ReadError::TooLarge));
}

void TestRtfPlainText::corpus_data()
{
    QTest::addColumn<QString>("rtfPath");
    QTest::addColumn<QString>("textPath");
    QTest::addColumn<double>("minimumShare");
    // Where the other extractor's text differs on purpose: it shows the link targets of
    // fields, where a word processor shows only the link text, and it reads on past the end
    // of the first document in a file that holds two.
    const QHash<QString, double> expectedDifferences = {
        {QStringLiteral("hyperlink"), 0.4},
        {QStringLiteral("hyperlinks"), 0.3},
        {QStringLiteral("mac_textedit_hyperlink"), 0.65},
        {QStringLiteral("encoding"), 0.55},
    };
    const QDir dir(QStringLiteral(RTF_CORPUS));
    const QStringList files = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    // A wrong path or a half-copied directory would otherwise give few rows or none and look like
    // success.
    QVERIFY(files.size() >= 30);
    for (const QString& name : files) {
        const QString base = name.chopped(4);
        QTest::newRow(qPrintable(base))
            << dir.filePath(name) << dir.filePath(QStringLiteral("../text/%1.txt").arg(base))
            << expectedDifferences.value(base, 0.98);
    }
}

void TestRtfPlainText::corpus()
{
    QFETCH(QString, rtfPath);
    QFETCH(QString, textPath);
    QFETCH(double, minimumShare);
    QFile file(rtfPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();

    rtf::ReadResult plainResult;
    const QString plain = rtf::plainText(rtf, plainResult);
    QTextDocument document;
    const rtf::ReadResult result = rtf::read(rtf, document);
    QCOMPARE(plain, document.toPlainText());
    QCOMPARE(int(plainResult.error), int(result.error));

    QFile expectedFile(textPath);
    if (!expectedFile.open(QIODevice::ReadOnly))
        return; // a sample without expected text only has to read
    const QStringList expected = wordsOf(QString::fromUtf8(expectedFile.readAll()));
    const double found = wordsFound(expected, wordsOf(plain));
    QVERIFY2(found >= minimumShare, qPrintable(QStringLiteral("%1 of the words found").arg(found)));
    // Reached only by samples with an expected text; one without may report an error, provided
    // both readers report the same.
    QVERIFY(result.ok());
}

// Every input the fuzzer (fuzz/fuzz_rtf.cpp) ever failed on, kept under the name it gave it,
// checked for what the fuzzer checks.
void TestRtfPlainText::fuzzFindings_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(RTF_FUZZ_FINDINGS));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestRtfPlainText::fuzzFindings()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    rtf::ReadResult plainResult;
    const QString plain = rtf::plainText(input, plainResult);
    QTextDocument document;
    const rtf::ReadResult result = rtf::read(input, document);
    QCOMPARE(plain, document.toPlainText());
    QCOMPARE(int(plainResult.error), int(result.error));
    const QByteArray written = rtf::write(document);
    // What write() gives must be pure ASCII, with other characters escaped. The cast matters where
    // char is signed: the byte E4 would be negative there and pass the test.
    for (const char c : written)
        QVERIFY(uchar(c) < 0x80);
    // Even a document read from damaged input must be written as RTF that reads back to the same
    // text.
    QCOMPARE(rtf::plainText(written), plain);
    QVERIFY(!rtf::join(input, written).isEmpty());
}

// The Q_OBJECT class is declared in a .cpp, so its generated moc code has to be included here too,
// after the class.
MIRVANO_TEST_MAIN(TestRtfPlainText)
#include "tst_rtfplaintext.moc"
