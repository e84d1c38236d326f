#include "editing/longparagraph.h"
#include "editing/richtextbox.h"
#include "platform/twips.h"
#include "rtf/rtf.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLabel>
#include <QTest>
#include <QTextCursor>

using namespace mirvano;

namespace {

QString rtfOf(const QString& plain)
{
    return test::TestEnvironment::rtfOf(plain);
}

// RTF nested deeper than the reader reads: the text after the depth is not shown.
QString tooDeep()
{
    QString rtf = QStringLiteral("{\\rtf1 alku ");
    // The outer group counts as the first level, so the hidden word lies 601 groups deep. The
    // closing braces match the opening ones: only the depth is unusual in this RTF, not its form.
    rtf += QString(600, QLatin1Char('{')) + QStringLiteral("piilossa") + QString(600, QLatin1Char('}'));
    return rtf + QLatin1Char('}');
}

} // namespace

class TestRichTextBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longWordsWrapAnywhere_data();
    void longWordsWrapAnywhere();
    void typingALongWordSwitchesToWrapAnywhere();
    void partlyReadFieldShowsANoticeAndKeepsTheStoredText_data();
    void partlyReadFieldShowsANoticeAndKeepsTheStoredText();
    void aLowBoxMarksAPartlyReadFieldAndKeepsItsLine();
    void lockedBoxRefusesChangesFromAnySource_data();
    void lockedBoxRefusesChangesFromAnySource();
    void rightMarginBeyondTheBoxWrapsAtItsEdge_data();
    void rightMarginBeyondTheBoxWrapsAtItsEdge();
};

void TestRichTextBox::longWordsWrapAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("anywhere");
    QTest::newRow("prose") << QString(QStringLiteral("kortisto ja tietokanta ")).repeated(2000) << false;
    // 999 letters stay under the limit; the typing test below crosses it with 1500.
    QTest::newRow("a word just short of the limit")
        << QStringLiteral("alku ") + QString(999, QLatin1Char('a')) + QStringLiteral(" loppu") << false;
    // 2000 times four characters gives one word of 8000 with no place to break.
    QTest::newRow("hex dump") << QStringLiteral("alku ") + QString(QStringLiteral("0fa3")).repeated(2000)
                              << true;
    // 10,000 characters without a space, but a line may break after a hyphen, so no unbreakable
    // piece is longer than five characters.
    QTest::newRow("hyphens break lines") << QString(QStringLiteral("sana-")).repeated(2000) << false;
}

// Laying a very long word out with word wrapping costs time that grows with the square of its
// length; such a text breaks lines anywhere, an ordinary one at word boundaries.
void TestRichTextBox::longWordsWrapAnywhere()
{
    QFETCH(QString, text);
    QFETCH(bool, anywhere);
    RichTextBox box;
    // Start from a text that wraps anywhere, so that a row expecting false proves the box switches
    // back and did not merely keep its first mode.
    box.showValue(rtfOf(QStringLiteral("0fa3").repeated(2000)));
    QVERIFY(box.wrapsAnywhere());
    box.showValue(rtfOf(text));
    QCOMPARE(box.wrapsAnywhere(), anywhere);
    QCOMPARE(box.text(), text);
    // setText takes plain text where showValue takes RTF; both must end in the same wrapping.
    box.setText(text);
    QCOMPARE(box.wrapsAnywhere(), anywhere);
}

void TestRichTextBox::typingALongWordSwitchesToWrapAnywhere()
{
    RichTextBox box;
    box.showValue(rtfOf(QStringLiteral("lyhyt teksti")));
    QVERIFY(!box.wrapsAnywhere());
    // The edit goes through the document, not through a method of the box, so the box has to
    // notice the change by itself.
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    // The letters join the last word, "teksti", making one word of 1506.
    cursor.insertText(QString(1500, QLatin1Char('g')));
    QVERIFY(box.wrapsAnywhere());
    QVERIFY(box.isModified());
}

void TestRichTextBox::partlyReadFieldShowsANoticeAndKeepsTheStoredText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("error");
    // The error travels as an int, a type the data table knows without registration, and is cast
    // back in the test.
    QTest::newRow("nested too deep") << tooDeep() << int(rtf::ReadError::TooDeep);
    // Words up to the limit, then one more: the rest is not laid out.
    QString longParagraph = QStringLiteral("alku ");
    // Each round adds five characters and may step past the limit; the cut afterwards leaves
    // exactly the limit, so "piilossa" starts at the first character that is not shown.
    while (longParagraph.size() < LongParagraph::MaxShownLength)
        longParagraph += QStringLiteral("sana ");
    longParagraph.truncate(LongParagraph::MaxShownLength);
    QTest::newRow("a paragraph too long to show")
        << rtfOf(longParagraph + QStringLiteral("piilossa\nseuraava kappale"))
        << int(rtf::ReadError::ParagraphTooLong);
}

void TestRichTextBox::partlyReadFieldShowsANoticeAndKeepsTheStoredText()
{
    QFETCH(QString, stored);
    QFETCH(int, error);
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    box.showValue(stored);
    QCOMPARE(box.readNotice(), rtf::errorText(rtf::ReadError(error)));
    auto* notice = box.findChild<QLabel*>(QStringLiteral("readNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), box.readNotice());
    QVERIFY(box.text().startsWith(QStringLiteral("alku")));
    QVERIFY(!box.text().contains(QStringLiteral("piilossa")));
    // Unchanged, the stored text is given back whole.
    QCOMPARE(box.value(), stored);
    QVERIFY(!box.isModified());
    QVERIFY(!box.wouldLoseText());
    // Edited, storing it would drop the unread part.
    QTextCursor(box.document()).insertText(QStringLiteral("x"));
    QVERIFY(box.wouldLoseText());
    QVERIFY(box.value() != stored);
    // Given the stored text back (as a cancel does), nothing would be lost.
    box.changeValue(stored);
    QVERIFY(box.isModified());
    QVERIFY(!box.wouldLoseText());
    QCOMPARE(box.value(), stored);

    box.showValue(rtfOf(QStringLiteral("ehjä")));
    QVERIFY(box.readNotice().isEmpty());
    QTextCursor(box.document()).insertText(QStringLiteral("x"));
    QVERIFY(!box.wouldLoseText());
    QVERIFY(!notice->isVisible());
    QVERIFY(box.accessibleDescription().isEmpty());
}

// A box too low for a line and the notice (a one-line title) keeps its line whole and shows a
// mark at its end, with the notice as the mark's tool tip and the box's description; grown, it shows the
// notice below the text.
void TestRichTextBox::aLowBoxMarksAPartlyReadFieldAndKeepsItsLine()
{
    RichTextBox box;
    const int line = QFontMetrics(box.document()->defaultFont()).lineSpacing();
    box.resize(300, line + 2 * int(box.document()->documentMargin()) + 2 * box.frameWidth());
    box.show();
    box.showValue(tooDeep());
    QVERIFY(!box.readNotice().isEmpty());
    auto* notice = box.findChild<QLabel*>(QStringLiteral("readNotice"));
    auto* mark = box.findChild<QLabel*>(QStringLiteral("readNoticeMark"));
    QVERIFY(notice && mark);
    QVERIFY(!notice->isVisible());
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->toolTip(), box.readNotice());
    QCOMPARE(box.accessibleDescription(), box.readNotice());
    QVERIFY(box.viewport()->height() >= line);

    box.resize(300, 200);
    QVERIFY(notice->isVisible());
    QVERIFY(!mark->isVisible());
    QCOMPARE(notice->text(), box.readNotice());
    QVERIFY(notice->geometry().top() > box.viewport()->geometry().top() + line);
}

void TestRichTextBox::lockedBoxRefusesChangesFromAnySource_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("assistive technology") << "accessibility";
    QTest::newRow("a cursor on the document") << "cursor";
    QTest::newRow("keyboard") << "keyboard";
}

void TestRichTextBox::lockedBoxRefusesChangesFromAnySource()
{
    QFETCH(QString, source);
    const QString stored = rtfOf(QStringLiteral("Alkuperäinen"));
    // The unlocked pass shows that the same source does change the box, so a refusal in the locked
    // pass comes from the lock alone.
    for (const bool locked : {true, false}) {
        RichTextBox box;
        box.show();
        box.showValue(stored);
        box.setLocked(locked);
        if (source == QLatin1String("accessibility")) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
            QVERIFY(accessible && accessible->editableTextInterface());
            // Replaces the first four letters: unlocked, "Alkuperäinen" becomes
            // "Muutettuperäinen".
            accessible->editableTextInterface()->replaceText(0, 4, QStringLiteral("Muutettu"));
        } else if (source == QLatin1String("cursor")) {
            QTextCursor(box.document()).insertText(QStringLiteral("Muutettu"));
        } else {
            box.setFocus();
            QTest::keyClicks(&box, QStringLiteral("Muutettu"));
        }
        // Let queued events run first, so that a change arriving late is caught as well.
        QCoreApplication::processEvents();
        QCOMPARE(box.isModified(), !locked);
        QCOMPARE(box.text().contains(QStringLiteral("Muutettu")), !locked);
        if (locked)
            QCOMPARE(box.value(), stored);
        else
            QVERIFY(box.value() != stored);
    }
}

void TestRichTextBox::rightMarginBeyondTheBoxWrapsAtItsEdge_data()
{
    QTest::addColumn<int>("marginTwips");
    QTest::addColumn<int>("boxTwips");
    // Where lines wrap, in twips from the box's left edge; 0 for the box's edge.
    QTest::addColumn<int>("wrapTwips");
    // At 96 dpi a margin of 10080 twips is 672 pixels and a box of 8130 is 542, so the edge comes
    // first; a margin of 3000 twips is 200 pixels and falls inside.
    QTest::newRow("default margin, the card's box") << 10080 << 8130 << 0;
    QTest::newRow("default margin, beside a picture") << 10080 << 4250 << 0;
    QTest::newRow("narrow margin") << 3000 << 8130 << 3000;
    QTest::newRow("no margin") << 0 << 8130 << 0;
    QTest::newRow("default margin, a wide box") << 10080 << 19000 << 10080;
}

void TestRichTextBox::rightMarginBeyondTheBoxWrapsAtItsEdge()
{
    QFETCH(int, marginTwips);
    QFETCH(int, boxTwips);
    QFETCH(int, wrapTwips);
    RichTextBox box;
    box.resize(Twips::toPixels(boxTwips, box.logicalDpiX()), 200);
    box.setRightMarginTwips(marginTwips);
    box.setText(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("sana ")));
    box.show();
    // A resize made while hidden reaches the widget when it is first shown, so the wrapping is
    // settled only once the window is up.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The setting keeps its value, whatever the box shows.
    QCOMPARE(box.rightMarginTwips(), marginTwips);
    if (wrapTwips == 0) {
        QCOMPARE(box.lineWrapMode(), QTextEdit::WidgetWidth);
    } else {
        QCOMPARE(box.lineWrapMode(), QTextEdit::FixedPixelWidth);
        QCOMPARE(box.lineWrapColumnOrWidth(), Twips::toPixels(wrapTwips, box.logicalDpiX()));
    }
    // Narrowed below the margin later, the box wraps at its edge from then on.
    box.resize(Twips::toPixels(2000, box.logicalDpiX()), 200);
    // 2000 twips is narrower than the nonzero margins in the rows; with no margin the box's edge
    // applied already.
    QCOMPARE(box.lineWrapMode(), QTextEdit::WidgetWidth);
}

MIRVANO_TEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
