/*
 * Runs a main window in a test fixture and checks cut, copy and paste on a card's text boxes.
 * Three states are compared: the boxes on screen, the system clipboard, and the program's own card
 * store, which the card commands fill and paste from. A test opens a fresh card file, puts known
 * text in a box or on the clipboard, triggers a command or a key, and reads the states back. An
 * answer to a prompt has to be queued before the action that raises the prompt. Some tests pass
 * text through LibreOffice's converter to compare with a real word processor.
 */
#include "clipboard/clipboardcommands.h"
#include "editing/longparagraph.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "pictures/picturepanel.h"
#include "platform/twips.h"
#include "rtf/rtf.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QXmlStreamReader>

using namespace mirvano;
using test::CardRow;
using test::MainWindowFixture;

namespace {
// A row gives title, text, source and picture reference in that order; the first three appear in
// boxes 1, 2 and 3. The first card has a picture reference and the second has none, and the
// picture tests depend on that difference.
const QList<CardRow> twoCards = {{"Ensimmäinen", "Teksti yksi", "Lähde yksi", "kuvat\\talo.bmp", "1/2"},
                                 {"Toinen", "Teksti kaksi", "Lähde kaksi", "", ""}};

// Selects the characters from the first position up to, but not including, the second, so 0 to 6
// in "Ensimmäinen" takes "Ensimm". The box gets the focus first because the toolbar commands act
// on the card box that has it.
void select(RichTextBox* box, int from, int to)
{
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// What the system clipboard holds: each format with its bytes.
QMap<QString, QByteArray> clipboardContents()
{
    // A QMap keeps its keys sorted, so tests can compare keys() with a list written in
    // alphabetical order, whatever order the clipboard reports its formats in.
    QMap<QString, QByteArray> contents;
    // The pointer may be null when the clipboard offers nothing; the loop then runs over an empty
    // list and the result is an empty map.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    for (const QString& format : data ? data->formats() : QStringList())
        contents.insert(format, data->data(format));
    return contents;
}

// What another program offers on the clipboard: each format with its bytes.
using Offer = QMap<QString, QByteArray>;

void putOnClipboard(const Offer& contents)
{
    // The clipboard takes ownership of this object in setMimeData, so it must be made on the heap
    // and never deleted here.
    auto* data = new QMimeData;
    for (auto it = contents.begin(); it != contents.end(); ++it)
        data->setData(it.key(), it.value());
    // Setting new data replaces the whole earlier offer, not just the formats named in this one.
    QGuiApplication::clipboard()->setMimeData(data);
}

// A body text in the box's own font, which card files keep under its old name, and a word in
// another font, size and colour.
const QByteArray bodyInBoxFont = "{\\rtf1\\ansi{\\fonttbl{\\f0 MS Sans Serif;}{\\f1 DejaVu Serif;}}"
                                 "{\\colortbl;\\red200\\green0\\blue0;}"
                                 "\\f0\\fs17 Tavallinen \\f1\\fs40\\cf1\\b Punainen}";

// The family the system draws for the box's own font, which another program should show.
QString drawnBoxFamily()
{
    // QFont keeps the family that was asked for, while QFontInfo reports the one the system
    // matched to it. The expected name therefore follows the machine's installed fonts and is not
    // written into the tests.
    return QFontInfo(QFont(rtf::defaultBoxFont().family())).family();
}

// The format of the character at position in the document.
QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    // QTextCursor takes a non-const document even for reading. The cast is sound only as long as
    // this function changes nothing through the cursor.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // A cursor's charFormat() describes the character before it, so the cursor has to stand one
    // place further on. For the character at 0 it stands at 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Writes the bytes to a file named name in folder and has LibreOffice convert it; the converted text.
QString convertedByOffice(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes,
                          const QString& to, const QString& infilter = QString())
{
    const QString office = QStandardPaths::findExecutable("soffice");
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    // The bytes must be out of QFile's buffer before the other process opens the file.
    file.close();
    // A profile inside the temporary folder keeps the run apart from the user's own LibreOffice
    // settings and from an instance that is already open.
    QStringList arguments{"-env:UserInstallation=file://" + folder.filePath("profile"), "--headless"};
    if (!infilter.isEmpty())
        arguments << "--infilter=" + infilter;
    // Results go to a folder of their own because source and result can have the same name:
    // "lahde.html" converted to HTML gives "lahde.html" again.
    const QString outFolder = folder.filePath("out");
    arguments << "--convert-to" << to << "--outdir" << outFolder << file.fileName();
    QProcess convert;
    convert.start(office, arguments);
    // Waits up to three minutes. A program that cannot start also ends here, and the caller gets
    // an empty string, as it does when the file cannot be written or the result cannot be read.
    if (!convert.waitForFinished(180000))
        return QString();
    // The target may carry a filter name after a colon, and the part before it is the file
    // extension. With "html:HTML (StarWriter)" and "lahde.html" the result is looked for at
    // out/lahde.html.
    QFile converted(outFolder + "/" + QFileInfo(name).completeBaseName() + "." + to.section(':', 0, 0));
    return converted.open(QIODevice::ReadOnly) ? QString::fromUtf8(converted.readAll()) : QString();
}

// What LibreOffice shows word in, from its flat document: each text property of the span that
// holds the word, else of its paragraph's style and the styles that one inherits from.
QMap<QString, QString> officeTextProperties(const QString& xml, const QString& word)
{
    // One named style with the properties it sets itself. What it inherits is looked up later
    // through the parent's name, because a parent may come after its child in the document.
    struct Style {
        QString parent;
        QMap<QString, QString> properties;
    };
    QMap<QString, Style> styles;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.qualifiedName() == u"style:style") {
            current = attributes.value("style:name").toString();
            // Indexing creates the entry, so a style without text properties is still known and
            // can pass the search on to its parent.
            styles[current].parent = attributes.value("style:parent-style-name").toString();
        } else if (reader.qualifiedName() == u"style:text-properties" && !current.isEmpty()) {
            // Text properties belong to the style element that started last. Those that come
            // before the first named style have no name to be filed under and are skipped.
            for (const QXmlStreamAttribute& attribute : attributes)
                styles[current].properties.insert(attribute.qualifiedName().toString(),
                                                  attribute.value().toString());
        }
    }
    // Group 1 is the paragraph's style and group 2 the style of a span that begins right at the
    // word. The lookahead stops the search at the paragraph's end, so a word is never paired with
    // the style of an earlier paragraph. The word is escaped because it is joined into the pattern
    // as plain text.
    const QRegularExpression holder("<text:p text:style-name=\"([^\"]+)\">(?:(?!</text:p>).)*?"
                                    "(?:<text:span text:style-name=\"([^\"]+)\">)?" +
                                    QRegularExpression::escape(word));
    const QRegularExpressionMatch found = holder.match(xml);
    // Styles in order of precedence, nearest first. A word in span T1 within paragraph style P1,
    // whose parent is Standard, gives T1, P1, Standard.
    QStringList chain;
    if (!found.captured(2).isEmpty())
        chain << found.captured(2);
    // Climbs from the paragraph's style to its ancestors until a style has no parent. The test for
    // names already in the chain ends the climb if styles refer to each other in a circle.
    for (QString style = found.captured(1); !style.isEmpty() && !chain.contains(style);
         style = styles.value(style).parent)
        chain << style;
    QMap<QString, QString> shown;
    for (const QString& style : chain) {
        const QMap<QString, QString>& own = styles.value(style).properties;
        for (auto it = own.begin(); it != own.end(); ++it) {
            // The first value found wins, so a size set by the span hides the size of the
            // paragraph's style. If the word was not found, the chain is empty and so is the
            // result, which makes the callers' comparisons fail.
            if (!shown.contains(it.key()))
                shown.insert(it.key(), it.value());
        }
    }
    return shown;
}

// A body text with two fonts, two sizes and a colour.
const QByteArray formattedBody = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Serif;}}"
                                 "{\\colortbl;\\red200\\green0\\blue0;}"
                                 "\\f0\\fs32\\cf1\\b Punainen\\b0\\cf0\\f1\\fs20  tavallinen}";
} // namespace

// The tests of this class share one window at a time, held in fx. A test calls open() before it
// touches any helper that goes through fx, and cleanup() takes the window down again, so no card
// or store content passes from one test to the next.
class TestClipboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    // Path of the file that open() made, which storedRow() reads. It stays the same when a test
    // opens a further card file through the session.
    QString cardFile;

    // Builds the window on a new card file with the given rows; an empty list gives a file without
    // cards. A QVERIFY that fails in a helper like this marks the test as failed but returns only
    // from the helper.
    void open(const QList<CardRow>& rows)
    {
        fx = std::make_unique<MainWindowFixture>();
        cardFile = fx->env.makeCardFile("Leike.crf", rows);
        QVERIFY(fx->start(cardFile));
        // Widgets get the keyboard focus only in an active window, and both the key presses and
        // the toolbar commands depend on the focus.
        QApplication::setActiveWindow(fx->window.get());
        // The system clipboard outlives the window, so what an earlier test left there has to go
        // before the new test looks at it.
        QGuiApplication::clipboard()->clear();
    }
    ClipboardCommands& commands() { return fx->window->clipboard(); }
    const CardStore& store() { return commands().store(); }
    // True only when both paste items are on. Its negation therefore says that at least one is
    // off, not that both are.
    bool pasteItemsEnabled()
    {
        return fx->action(Command::PasteIntoCard)->isEnabled() &&
               fx->action(Command::PasteReplacingCard)->isEnabled();
    }
    // Moves one card forward from the current one, so it reaches the second card only while the
    // first is shown, as it is after open().
    void showSecondCard() { QVERIFY(fx->navigator().moveNext()); }
    // Reads the card file and not the window, so edits that have not been saved do not show. The
    // columns follow the order of CardRow, with title and text as RTF, and an index past the last
    // row gives an empty list.
    QStringList storedRow(int index) { return test::TestEnvironment::rowsOf(cardFile).value(index); }
    // Another program offers this, and Ctrl+V in edit mode pastes it over the whole body text.
    void pasteOverTheText(const Offer& offered)
    {
        putOnClipboard(offered);
        QVERIFY(fx->session().beginEdit());
        // Selecting from 0 to the text's length makes the paste replace it all, so what the box
        // holds afterwards came from the offer alone.
        select(fx->box(2), 0, int(fx->boxText(2).size()));
        QTest::keyClick(fx->box(2), Qt::Key_V, Qt::ControlModifier);
    }

    // How a rich copy is made: by a key in the box, or by a menu command for the whole field.
    void copyRichly(const QString& how)
    {
        // The key branch works on box 2 alone. Ctrl+X also empties that box, so a caller cannot
        // expect to find the text there afterwards.
        if (how.startsWith("Ctrl")) {
            RichTextBox* box = fx->box(2);
            select(box, 0, int(fx->boxText(2).size()));
            QTest::keyClick(box, how == "Ctrl+C" ? Qt::Key_C : Qt::Key_X, Qt::ControlModifier);
        } else {
            // The menu commands need no selection or focus in the box. A name with "otsikko"
            // copies the title, and other names copy the text.
            fx->action(how.contains("otsikko") ? Command::CopyTitleRichText : Command::CopyTextRichText)
                ->trigger();
        }
    }
    // The copies that take the formatting along.
    void addRichCopyRows()
    {
        // Columns have to be declared before the first row. The table belongs to the _data
        // function that is running, so a caller may add rows of its own after this call.
        QTest::addColumn<QString>("how");
        for (const char* how : {"Ctrl+C", "Ctrl+X", "Kopioi teksti (RTF)"})
            QTest::newRow(how) << QString(how);
    }

private Q_SLOTS:
    // Qt Test calls this after each run of a test function, failed runs included. The window is
    // destroyed first, so the check on prompts is made when no window is left to raise more.
    void cleanup()
    {
        fx.reset();
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    void toolbarCopyTakesTheSelectionsCharactersAndKeepsBrowsing()
    {
        open(twoCards);
        fx->box(2)->setRtf(formattedBody);
        // "Punainen" has 8 characters, the space is one, and "tav" makes 12. The selection crosses
        // from one font, size and colour into another, yet the toolbar copy is expected to offer
        // characters only.
        select(fx->box(2), 0, 12);
        fx->action(Command::CopySelection)->trigger();
        QCOMPARE(clipboardContents().keys(), QStringList{"text/plain"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Punainen tav"));
        QCOMPARE(fx->mode(), CardMode::Browsing);
        // The button's caption shows the mode to the user: "Uusi kortti" while browsing and
        // "Tallenna" while a card is edited.
        QCOMPARE(fx->button("UniNappi")->text(), QString("&Uusi kortti"));
    }

    void toolbarCutEntersEditModeAndRemovesTheSelection()
    {
        open(twoCards);
        select(fx->box(1), 0, 6);
        // Triggered from browsing, without beginEdit(): the command itself has to start the edit
        // before it can remove text.
        fx->action(Command::CutSelection)->trigger();
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        QCOMPARE(fx->button("UniNappi")->text(), QString("&Tallenna"));
        QCOMPARE(fx->boxText(1), QString("äinen"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Ensimm"));
    }

    void aPasteTakesTheRichestFormOffered_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<Offer>("offered");
        QTest::addColumn<QString>("pasted");
        // 0: the format of the insertion point (16 pt bold); otherwise the size the other program gave.
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<QColor>("colour");
        // RTF gives sizes in half points, so \fs24 is 12 pt, and \par becomes the line break in
        // the expected text.
        const QByteArray rtf =
            "{\\rtf1\\ansi{\\colortbl;\\red0\\green128\\blue0;}\\cf1\\fs24\\b lihava\\par rivi}";
        const QByteArray html = "<p><b style=\"color:#008000;font-size:12pt\">lihava</b></p><p>rivi</p>";
        const QColor green(0, 128, 0);
        // The colour of the first run of formattedBody. Rows that bring no formatting expect it,
        // since the pasted characters take on the look of the text they replace.
        const QColor red(200, 0, 0);
        // Each offer is tried both ways, because the toolbar command and the key press must lead
        // to the same result.
        for (const bool byKeyboard : {false, true}) {
            const char* how = byKeyboard ? "Ctrl+V" : "toolbar";
            QTest::addRow("%s, plain text alone", how)
                << byKeyboard << Offer{{"text/plain", "liitetty\nrivi"}} << "liitetty\nrivi" << 0.0 << red;
            QTest::addRow("%s, rich text alone", how)
                << byKeyboard << Offer{{"text/rtf", rtf}} << "lihava\nrivi" << 12.0 << green;
            // The poorer forms say "muu" on purpose: if the paste took either of them, the text in
            // the box would give it away.
            QTest::addRow("%s, rich text, HTML and plain text", how)
                << byKeyboard << Offer{{"text/rtf", rtf}, {"text/html", "<i>muu</i>"}, {"text/plain", "muu"}}
                << "lihava\nrivi" << 12.0 << green;
            QTest::addRow("%s, HTML and plain text", how)
                << byKeyboard << Offer{{"text/html", html}, {"text/plain", "lihava\nrivi"}} << "lihava\nrivi"
                << 12.0 << green;
            // Characters under a rich-text name are characters.
            QTest::addRow("%s, plain characters named rich text", how)
                << byKeyboard << Offer{{"text/rtf", "ei rtf"}, {"text/plain", "ei rtf"}} << "ei rtf" << 0.0
                << red;
        }
    }
    void aPasteTakesTheRichestFormOffered()
    {
        QFETCH(bool, byKeyboard);
        QFETCH(Offer, offered);
        QFETCH(QString, pasted);
        QFETCH(qreal, pointSize);
        QFETCH(QColor, colour);
        open(twoCards);
        putOnClipboard(offered);
        fx->box(2)->setRtf(formattedBody);
        // Selects "Punainen", so the paste replaces the red bold word and leaves " tavallinen"
        // behind it.
        select(fx->box(2), 0, 8);
        // Ctrl+V is pressed in a box already being edited, while the toolbar command starts from
        // browsing and has to enter edit mode itself. Both must end in edit mode.
        if (byKeyboard) {
            QVERIFY(fx->session().beginEdit());
            QTest::keyClick(fx->box(2), Qt::Key_V, Qt::ControlModifier);
        } else {
            fx->action(Command::PasteSelection)->trigger();
        }
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        QCOMPARE(fx->boxText(2), pasted + " tavallinen");
        QTextCursor cursor(fx->box(2)->document());
        // At position 2 the cursor reports the second pasted character, which lies well inside the
        // first word in each row.
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontPointSize(), pointSize == 0 ? 16.0 : pointSize);
        QCOMPARE(cursor.charFormat().foreground().color(), colour);
        // One check serves all rows: the offered word is bold in the RTF and the HTML, and plain
        // characters inherit bold from the word they replace.
        QVERIFY(cursor.charFormat().fontWeight() > QFont::Normal);
    }

    void toolbarCutAndCopyComeBackWithPaste()
    {
        open(twoCards);
        select(fx->box(3), 0, 5);
        fx->action(Command::CutSelection)->trigger();
        QCOMPARE(fx->boxText(3), QString(" yksi"));
        // The cut leaves the cursor at the start of the box. Moving it to the end makes the paste
        // land in a new place, so " yksi" becomes " yksiLähde" and the result differs from the
        // text before the cut.
        QTextCursor end = fx->box(3)->textCursor();
        end.movePosition(QTextCursor::End);
        fx->box(3)->setTextCursor(end);
        fx->action(Command::PasteSelection)->trigger();
        QCOMPARE(fx->boxText(3), QString(" yksiLähde"));
    }

    void aPasteTooLargeToLayOutIsRefusedAndKeepsTheText_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QString>("format");
        QTest::addColumn<qsizetype>("characters");
        QTest::addColumn<QString>("message");
        // One character over the limit, the smallest paste that must be refused. The messages
        // spell the numbers out, with no-break spaces between the digit groups, so a change to
        // either limit also needs a change to these texts.
        const qsizetype tooMany = RichTextBox::MaxPastedCharacters + 1;
        const QString tooLong = "Liitettävä teksti on liian pitkä (1\u00a0000\u00a0001 merkkiä).\n"
                                "Korttiin voi liittää kerralla enintään 1\u00a0000\u00a0000 merkkiä.";
        QTest::newRow("toolbar, plain text") << false << "text/plain" << tooMany << tooLong;
        QTest::newRow("Ctrl+V, plain text") << true << "text/plain" << tooMany << tooLong;
        QTest::newRow("Ctrl+V, HTML") << true << "text/html" << tooMany << tooLong;
        QTest::newRow("toolbar, rich text") << false << "text/rtf" << tooMany << tooLong;
        // Within the limit, but one paragraph longer than a box shows.
        const QString paragraph = "Liitettävässä tekstissä on liian pitkä kappale (250\u00a0001 merkkiä).\n"
                                  "Kappaleessa voi olla enintään 250\u00a0000 merkkiä.";
        // 250 001 characters are far below the limit of 1 000 000 for a whole paste, so only the
        // limit for a single paragraph can refuse this one.
        QTest::newRow("toolbar, one long paragraph")
            << false << "text/plain" << LongParagraph::MaxShownLength + 1 << paragraph;
        QTest::newRow("Ctrl+V, rich text, one long paragraph")
            << true << "text/rtf" << LongParagraph::MaxShownLength + 1 << paragraph;
    }
    void aPasteTooLargeToLayOutIsRefusedAndKeepsTheText()
    {
        QFETCH(bool, byKeyboard);
        QFETCH(QString, format);
        QFETCH(qsizetype, characters);
        QFETCH(QString, message);
        open(twoCards);
        QByteArray huge(characters, 'x');
        // The wrapping adds 8 bytes of markup. The message must still give the number of
        // characters asked for, so the count has to be of the text and not of the bytes.
        if (format == "text/rtf")
            huge = "{\\rtf1 " + huge + "}";
        putOnClipboard({{format, huge}});
        QVERIFY(fx->session().beginEdit());
        select(fx->box(2), 0, 6);
        // Queued before the paste, because the prompt comes up and waits for its answer while the
        // paste command is still running.
        fx->prompts.answer(PromptAnswer::Ok);
        if (byKeyboard)
            QTest::keyClick(fx->box(2), Qt::Key_V, Qt::ControlModifier);
        else
            fx->action(Command::PasteSelection)->trigger();
        QCOMPARE(fx->prompts.asked().size(), 1);
        QCOMPARE(fx->prompts.asked().constLast().text, message);
        // "Teksti" was selected when the paste was refused. The full text shows that the selection
        // was not deleted before the size was checked.
        QCOMPARE(fx->boxText(2), QString("Teksti yksi"));
    }

    // What another program may leave on the clipboard: each paste ends, and what the card held
    // before stays, whether the paste is refused or goes in.
    void aHostilePasteEndsAndKeepsTheText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("refusal");
        // Far above the limit of a million characters, so the size has to be noticed before the
        // text is laid out in the box.
        constexpr qsizetype fiftyMegabytes = qsizetype{50} * 1000 * 1000;
        const QString tooLong = "Liitettävä teksti on liian pitkä";
        QTest::newRow("50 MB of plain text")
            << "text/plain" << QByteArray(fiftyMegabytes, 'x') << "Teksti yksi" << tooLong;
        QByteArray html = "<html><body><p>";
        html += QByteArray(fiftyMegabytes, 'x');
        html += "</p></body></html>";
        QTest::newRow("50 MB of HTML") << "text/html" << html << "Teksti yksi" << tooLong;
        // Many short runs instead of one long one. A round adds 23 bytes, of which 18 are text, so
        // 50 million bytes hold about 39 million characters and the paste is over the limit even
        // without its markup.
        QByteArray manyRuns = "{\\rtf1 ";
        while (manyRuns.size() < fiftyMegabytes)
            manyRuns += "{\\b lihava} tavallinen ";
        manyRuns += "}";
        QTest::newRow("50 MB of rich text") << "text/rtf" << manyRuns << "Teksti yksi" << tooLong;
        // The 20 million hex digits are picture data and not text, so they must not count towards
        // the limit. The spaces on both sides of the picture group remain, which gives the two
        // spaces in "ennen  jälkeen".
        QByteArray picture = "{\\rtf1 ennen {\\pict\\pngblip\\picw100\\pich100 ";
        picture += QByteArray(qsizetype{20} * 1000 * 1000, 'a');
        picture += "} j\\'e4lkeen}";
        QTest::newRow("rich text with a 20 MB picture")
            << "text/rtf" << picture << "ennen  jälkeen yksi" << QString();
        // The end of the data has to close the open groups. "auki " and "auki" are kept and
        // replace "Teksti" in front of " yksi".
        QTest::newRow("rich text whose groups never close")
            << "text/rtf" << QByteArray("{\\rtf1 {\\b auki {\\i auki") << "auki auki yksi" << QString();
        // \bin announces 999 999 999 raw bytes, but only a few follow. The reader has to stop at
        // the end of the data: the rest is swallowed as binary, and "alku " is what remains as
        // text.
        QTest::newRow("rich text with a binary run longer than itself")
            << "text/rtf" << QByteArray("{\\rtf1 alku \\bin999999999 abc}") << "alku  yksi" << QString();
        // The number is too large for a 64-bit integer. The text after the control word must still
        // come through.
        QTest::newRow("rich text with a control word of absurd parameter")
            << "text/rtf" << QByteArray("{\\rtf1 \\fs99999999999999999999 iso}") << "iso yksi" << QString();
    }
    void aHostilePasteEndsAndKeepsTheText()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, offered);
        QFETCH(QString, expected);
        QFETCH(QString, refusal);
        open(twoCards);
        putOnClipboard({{format, offered}});
        offered.clear();
        QVERIFY(fx->session().beginEdit());
        select(fx->box(2), 0, 6);
        // An empty refusal marks a row whose paste goes in, so an answer is queued only where a
        // prompt is due.
        if (!refusal.isEmpty())
            fx->prompts.answer(PromptAnswer::Ok);
        QTest::keyClick(fx->box(2), Qt::Key_V, Qt::ControlModifier);
        if (refusal.isEmpty()) {
            QVERIFY(fx->prompts.asked().isEmpty());
        } else {
            QCOMPARE(fx->prompts.asked().size(), 1);
            // Compares only the beginning of the message, since the rest holds a character count
            // that differs between the rows.
            QVERIFY2(fx->prompts.asked().constLast().text.startsWith(refusal),
                     qPrintable(fx->prompts.asked().constLast().text));
        }
        QCOMPARE(fx->boxText(2), expected);
        // A refused paste does not end the edit, so the user can go on with the card.
        QCOMPARE(fx->mode(), CardMode::EditingCard);
    }

    void aLongPasteWithinTheLimitsGoesIn_data()
    {
        QTest::addColumn<QByteArray>("pasted");
        // The counterpart of the refused paragraph of 250 001 characters: exactly the limit is
        // still allowed.
        QTest::newRow("one paragraph at the limit") << QByteArray(LongParagraph::MaxShownLength, 'x');
        QByteArray lines;
        // The total is well over the 250 000 characters allowed in one paragraph but under the
        // million allowed in one paste. It shows that the paragraph limit applies to each line
        // separately.
        while (lines.size() < 600'000)
            lines += "Kortiston rivi, jossa on tavallinen määrä sanoja.\n";
        QTest::newRow("many short paragraphs") << lines;
    }
    void aLongPasteWithinTheLimitsGoesIn()
    {
        QFETCH(QByteArray, pasted);
        open(twoCards);
        putOnClipboard({{"text/plain", pasted}});
        QVERIFY(fx->session().beginEdit());
        select(fx->box(2), 0, 6);
        fx->action(Command::PasteSelection)->trigger();
        QVERIFY(fx->prompts.asked().isEmpty());
        QCOMPARE(fx->boxText(2), QString::fromUtf8(pasted) + " yksi");
    }

    void toolbarCommandsNeedTheFocusInACardBox_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("cut") << Command::CutSelection;
        QTest::newRow("copy") << Command::CopySelection;
        QTest::newRow("paste") << Command::PasteSelection;
    }
    void toolbarCommandsNeedTheFocusInACardBox()
    {
        QFETCH(Command, command);
        open(twoCards);
        // Leaves a selection in the title box before the focus moves away. A command that went by
        // the selection instead of the focus would find something to cut, copy or replace.
        select(fx->box(1), 0, 6);
        putOnClipboard({{"text/plain", "muualta"}});
        auto* word = fx->widget<QComboBox>("Combo1");
        word->setFocus();
        word->setEditText("haku");
        // Without the focus in the search field, the checks below would not show what they are
        // meant to show.
        QVERIFY(word->hasFocus());
        fx->action(command)->trigger();
        // Compares the whole map, so an additional format would fail the test as well as a changed
        // text.
        QCOMPARE(clipboardContents(), (QMap<QString, QByteArray>{{"text/plain", "muualta"}}));
        QCOMPARE(fx->boxText(1), QString("Ensimmäinen"));
        QCOMPARE(word->currentText(), QString("haku"));
        QCOMPARE(fx->mode(), CardMode::Browsing);
    }

    // Calls the other _data function directly, which fills the table of the test now running with
    // the same three commands.
    void toolbarCutAndPasteDoNothingWithoutCards_data() { toolbarCommandsNeedTheFocusInACardBox_data(); }
    void toolbarCutAndPasteDoNothingWithoutCards()
    {
        QFETCH(Command, command);
        open({});
        putOnClipboard({{"text/plain", "muualta"}});
        // The box has the focus, so this time it is the missing card and not the focus that must
        // stop the command.
        fx->box(1)->setFocus();
        fx->action(command)->trigger();
        QCOMPARE(fx->mode(), CardMode::Browsing);
        QCOMPARE(fx->boxText(1), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("muualta"));
    }

    void fieldCopiesPutTheirFormOnTheClipboard_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<CopiedKind>("kind");
        QTest::newRow("title as RTF")
            << Command::CopyTitleRichText << true << "Ensimmäinen" << CopiedKind::Title;
        QTest::newRow("text as RTF") << Command::CopyTextRichText << true << "Punainen tavallinen"
                                     << CopiedKind::Text;
        QTest::newRow("title as plain text")
            << Command::CopyTitlePlainText << false << "Ensimmäinen" << CopiedKind::Title;
        QTest::newRow("text as plain text")
            << Command::CopyTextPlainText << false << "Punainen tavallinen" << CopiedKind::Text;
    }
    void fieldCopiesPutTheirFormOnTheClipboard()
    {
        QFETCH(Command, command);
        QFETCH(bool, rich);
        QFETCH(QString, plain);
        QFETCH(CopiedKind, kind);
        open(twoCards);
        QVERIFY(fx->session().beginEdit());
        // Put in the box but not saved, so the copy has to take what the box holds now and not
        // what the card file has.
        fx->box(2)->setRtf(formattedBody);
        // Two old formats are on the clipboard. If a plain copy merely added its text, the old
        // HTML would remain and show up among the keys.
        putOnClipboard({{"text/plain", "vanha"}, {"text/html", "<b>vanha</b>"}});
        fx->action(command)->trigger();

        const QMap<QString, QByteArray> contents = clipboardContents();
        if (rich) {
            // A program that reads no rich text takes HTML, a document or the characters.
            QCOMPARE(contents.keys(),
                     QStringList({"application/vnd.oasis.opendocument.text", "text/html", "text/markdown",
                                  "text/plain", "text/richtext", "text/rtf"}));
            QCOMPARE(QString::fromUtf8(contents.value("text/plain")), plain);
            const QByteArray rtf = contents.value("text/rtf");
            QCOMPARE(contents.value("text/richtext"), rtf);
            QVERIFY(rtf.startsWith("{\\rtf1"));
            // 7-bit, so every reader takes it.
            QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 128; }));
            QCOMPARE(rtf::plainText(rtf), plain);
        } else {
            QCOMPARE(contents.keys(), QStringList{"text/plain"});
            QCOMPARE(QString::fromUtf8(contents.value("text/plain")), plain);
        }
        // The store takes the rich text whichever form went to the clipboard.
        QCOMPARE(store().kind(), kind);
        // The store holds one part of a card after a field copy. The other parts must be empty, or
        // a later paste would bring in something that was not copied.
        const QByteArray kept = kind == CopiedKind::Title ? store().title() : store().text();
        QCOMPARE(rtf::plainText(kept), plain);
        QVERIFY((kind == CopiedKind::Title ? store().text() : store().title()).isEmpty());
        QVERIFY(store().source().isEmpty());
        // The mode stays, and only "Kopioi kortti (RTF)" offers the paste items.
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        // A card has not been copied in this window yet, and a copied title or text alone does not
        // turn the paste items on.
        QVERIFY(!pasteItemsEnabled());
    }

    void theRichTextCopyKeepsFontsSizesAndColours()
    {
        open(twoCards);
        QVERIFY(fx->session().beginEdit());
        fx->box(2)->setRtf(formattedBody);
        fx->action(Command::CopyTextRichText)->trigger();
        // Reads the copy back into a separate document, so the formatting is judged from the RTF
        // alone and not from the box it came from.
        QTextDocument pasted;
        QVERIFY(rtf::read(clipboardContents().value("text/rtf"), pasted).ok());
        QTextCursor cursor(&pasted);
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), QString("DejaVu Sans"));
        QCOMPARE(cursor.charFormat().fontPointSize(), 16.0);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(200, 0, 0));
        QVERIFY(cursor.charFormat().fontWeight() > QFont::Normal);
        // Position 12 reports the character at index 11, the "v" of "tavallinen", which lies in
        // the second run with \fs20, or 10 pt.
        cursor.setPosition(12);
        QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), QString("DejaVu Serif"));
        QCOMPARE(cursor.charFormat().fontPointSize(), 10.0);
    }

    void everyRichCopyOffersRtfHtmlAndPlainText_data()
    {
        addRichCopyRows();
        // The title row is added only here, because the other tests that use these rows look at
        // the formatting of the body text.
        QTest::newRow("Kopioi otsikko (RTF)") << QString("Kopioi otsikko (RTF)");
    }
    void everyRichCopyOffersRtfHtmlAndPlainText()
    {
        QFETCH(QString, how);
        open(twoCards);
        QVERIFY(fx->session().beginEdit());
        fx->box(2)->setRtf(formattedBody);
        const QString copied = how.contains("otsikko") ? "Ensimmäinen" : "Punainen tavallinen";
        copyRichly(how);
        const QMap<QString, QByteArray> contents = clipboardContents();
        for (const char* format : {"text/rtf", "text/richtext", "text/html", "text/plain"})
            QVERIFY2(contents.contains(format), format);
        QCOMPARE(QString::fromUtf8(contents.value("text/plain")), copied);
        const QByteArray rtf = contents.value("text/rtf");
        QCOMPARE(contents.value("text/richtext"), rtf);
        // 7-bit, so every reader takes it.
        QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 128; }));
        QCOMPARE(rtf::plainText(rtf), copied);
        // HTML differs in markup from one writer to another, so it is turned back into characters
        // before it is compared.
        QCOMPARE(
            QTextDocumentFragment::fromHtml(QString::fromUtf8(contents.value("text/html"))).toPlainText(),
            copied);
    }

    // Card files keep the box's font under an old name no other program knows; what goes out names
    // the family the box shows, and the card keeps what it stored.
    void aCopyNamesTheFamilyTheBoxShows_data() { addRichCopyRows(); }
    void aCopyNamesTheFamilyTheBoxShows()
    {
        QFETCH(QString, how);
        open(twoCards);
        QVERIFY(fx->session().beginEdit());
        fx->box(2)->setRtf(bodyInBoxFont);
        copyRichly(how);
        const QMap<QString, QByteArray> contents = clipboardContents();
        const QByteArray rtf = contents.value("text/rtf");
        QVERIFY2(!rtf.contains("MS Sans Serif"), rtf.constData());
        QTextDocument fromRtf;
        QVERIFY(rtf::read(rtf, fromRtf).ok());
        QTextDocument fromHtml;
        fromHtml.setHtml(QString::fromUtf8(contents.value("text/html")));
        for (const QTextDocument* offered : {&fromRtf, &fromHtml}) {
            QCOMPARE(offered->toPlainText(), QString("Tavallinen Punainen"));
            // A format may leave the family or size out and rely on the document's default font.
            // resolve() fills those gaps, which gives the font a reader would see.
            const QFont plain = formatAt(*offered, 0).font().resolve(offered->defaultFont());
            QCOMPARE(plain.family(), drawnBoxFamily());
            // The box's text is written with \fs17, and 17 half points are 8.5 pt.
            QCOMPARE(plain.pointSizeF(), 8.5);
            // "Tavallinen " takes positions 0 to 10, so position 12 is the second letter of
            // "Punainen".
            const QFont red = formatAt(*offered, 12).font().resolve(offered->defaultFont());
            QCOMPARE(red.family(), QString("DejaVu Serif"));
            QCOMPARE(red.pointSizeF(), 20.0);
            QCOMPARE(formatAt(*offered, 12).foreground().color(), QColor(200, 0, 0));
        }
        // The cut has emptied the box, so there is no old font name left in it to look for.
        if (how != "Ctrl+X")
            QVERIFY(fx->box(2)->rtf().contains("MS Sans Serif"));
        // Only the menu commands are expected to fill the store, and the store keeps the name the
        // card files use, unlike the clipboard.
        if (how.startsWith("Kopioi"))
            QVERIFY(store().text().contains("MS Sans Serif"));
    }

    void aPasteKeepsTheSizeTheOtherProgramMeant_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<QString>("word");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<QString>("family");
        // As LibreOffice Writer writes them: unstyled text names its size only in the style sheet,
        // and HTML gives a size both ways.
        const QByteArray writerRtf = "{\\rtf1\\ansi\\deff3{\\fonttbl{\\f3\\froman DejaVu Serif;}}"
                                     "{\\stylesheet{\\s0\\f3\\fs24 Normal;}}"
                                     "\\pard\\plain \\s16{\\loch Tavallinen }{\\loch\\fs40 iso}\\par }";
        QTest::newRow("RTF, unstyled") << "text/rtf" << writerRtf << "Tavallinen" << 12.0 << "DejaVu Serif";
        QTest::newRow("RTF, 20 pt") << "text/rtf" << writerRtf << "iso" << 20.0 << "DejaVu Serif";
        // The word "iso" carries both an HTML size and a style. The style has to win, giving 20
        // pt, while "suuri" with the same HTML size alone comes out at 18 pt.
        const QByteArray writerHtml =
            "<p>Tavallinen <font size=\"5\" style=\"font-size: 20pt\">iso</font> "
            "<font face=\"DejaVu Serif\">serif</font> <font size=\"5\">suuri</font></p>";
        // An empty family means that the row does not check it.
        QTest::newRow("HTML, unstyled") << "text/html" << writerHtml << "Tavallinen" << 12.0 << "";
        QTest::newRow("HTML, 20 pt") << "text/html" << writerHtml << "iso" << 20.0 << "";
        QTest::newRow("HTML, a family") << "text/html" << writerHtml << "serif" << 12.0 << "DejaVu Serif";
        // <font size=5> alone is x-large, 1.5 times the medium.
        QTest::newRow("HTML, an HTML size") << "text/html" << writerHtml << "suuri" << 18.0 << "";
    }
    void aPasteKeepsTheSizeTheOtherProgramMeant()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, offered);
        QFETCH(QString, word);
        QFETCH(qreal, pointSize);
        QFETCH(QString, family);
        open(twoCards);
        pasteOverTheText({{format, offered}});
        const QTextDocument& pasted = *fx->box(2)->document();
        const qsizetype at = pasted.toPlainText().indexOf(word);
        // Shows the pasted text when the word is missing. The check must come before formatAt(),
        // which would otherwise be given -1.
        QVERIFY2(at >= 0, qPrintable(pasted.toPlainText()));
        const QFont font = formatAt(pasted, int(at)).font().resolve(pasted.defaultFont());
        QCOMPARE(font.pointSizeF(), pointSize);
        if (!family.isEmpty())
            QCOMPARE(font.family(), family);
    }

    // LibreOffice's HTML gives its paragraphs a transparent background, which RTF cannot say.
    void aTransparentBackgroundPastedIsStoredAsNone()
    {
        open(twoCards);
        pasteOverTheText({{"text/html", "<html><head><style>p { background: transparent }</style></head>"
                                        "<body><p>Tavallinen</p></body></html>"}});
        QCOMPARE(fx->boxText(2), QString("Tavallinen"));
        // In edit mode this button saves the card. The test needs the save, because it looks at
        // the RTF written to the file.
        fx->button("UniNappi")->click();
        const QByteArray stored = storedRow(0).value(1).toUtf8();
        QCOMPARE(rtf::plainText(stored), QString("Tavallinen"));
        // \highlight is the RTF word for a background colour behind text. If it were stored, a
        // background that shows nothing on the clipboard would turn into a real colour.
        QVERIFY2(!stored.contains("\\highlight"), stored.constData());
    }

    // Development checks against a real word processor; skipped where LibreOffice is not installed.
    void aWordProcessorShowsACopyAsTheBoxDoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("format");
        // Ctrl+X is left out here; the cut's clipboard content is covered by the tests that read
        // it back without LibreOffice.
        for (const char* how : {"Ctrl+C", "Kopioi teksti (RTF)"}) {
            for (const char* format : {"text/rtf", "text/html"})
                QTest::addRow("%s, %s", how, format) << QString(how) << QString(format);
        }
    }
    void aWordProcessorShowsACopyAsTheBoxDoes()
    {
        QFETCH(QString, how);
        QFETCH(QString, format);
        if (QStandardPaths::findExecutable("soffice").isEmpty())
            QSKIP("LibreOffice (soffice) is not installed.");
        open(twoCards);
        QVERIFY(fx->session().beginEdit());
        fx->box(2)->setRtf(bodyInBoxFont);
        copyRichly(how);
        const bool html = format == "text/html";
        QTemporaryDir dir;
        // A flat document holds styles and text in one XML file, which officeTextProperties() can
        // search without unpacking. HTML is given an import filter by name, and RTF is left to
        // LibreOffice's own detection.
        const QString xml =
            convertedByOffice(dir, html ? "leike.html" : "leike.rtf", clipboardContents().value(format),
                              "fodt", html ? "HTML (StarWriter)" : QString());
        QVERIFY(!xml.contains("MS Sans Serif"));
        // A failed conversion gives an empty text, and then this map is empty and the comparisons
        // below fail.
        const QMap<QString, QString> plain = officeTextProperties(xml, "Tavallinen");
        QCOMPARE(plain.value("style:font-name"), drawnBoxFamily());
        QCOMPARE(plain.value("fo:font-size"), QString("8.5pt"));
        const QMap<QString, QString> red = officeTextProperties(xml, "Punainen");
        QCOMPARE(red.value("style:font-name"), QString("DejaVu Serif"));
        QCOMPARE(red.value("fo:font-size"), QString("20pt"));
        // The red of 200 in the RTF colour table is c8 in hexadecimal.
        QCOMPARE(red.value("fo:color"), QString("#c80000"));
        QCOMPARE(red.value("fo:font-weight"), QString("bold"));
    }

    void aPasteFromAWordProcessorKeepsItsSizesAndFamilies_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("RTF") << "text/rtf";
        QTest::newRow("HTML") << "text/html";
    }
    void aPasteFromAWordProcessorKeepsItsSizesAndFamilies()
    {
        QFETCH(QString, format);
        if (QStandardPaths::findExecutable("soffice").isEmpty())
            QSKIP("LibreOffice (soffice) is not installed.");
        QTemporaryDir dir;
        // Text in Writer's own size (12 pt), a word at 20 pt and a word in another family.
        const QByteArray source =
            "<html><body><p>Tavallinen <span style=\"font-size:20pt\">iso</span> "
            "<span style=\"font-family:'DejaVu Sans Mono'\">kiintea</span></p></body></html>";
        const bool html = format == "text/html";
        // LibreOffice reads the HTML source and writes it again as RTF or HTML, so the paste gets
        // what the word processor itself produces and not markup written by hand.
        const QString written = convertedByOffice(
            dir, "lahde.html", source, html ? "html:HTML (StarWriter)" : "rtf", "HTML (StarWriter)");
        QVERIFY(written.contains("Tavallinen"));
        open(twoCards);
        pasteOverTheText({{format, written.toUtf8()}});
        const QTextDocument& pasted = *fx->box(2)->document();
        // The word processor may put paragraph breaks around the text, and trimming drops them.
        // This check also makes sure that the words fontOf() looks up are there.
        QCOMPARE(pasted.toPlainText().trimmed(), QString("Tavallinen iso kiintea"));
        const auto fontOf = [&pasted](const QString& word) {
            // indexOf() finds the first occurrence, which is enough because none of the three
            // words appears inside another.
            return formatAt(pasted, int(pasted.toPlainText().indexOf(word)))
                .font()
                .resolve(pasted.defaultFont());
        };
        QCOMPARE(fontOf("Tavallinen").pointSizeF(), 12.0);
        QCOMPARE(fontOf("iso").pointSizeF(), 20.0);
        QCOMPARE(fontOf("kiintea").pointSizeF(), 12.0);
        QCOMPARE(fontOf("kiintea").family(), QString("DejaVu Sans Mono"));
    }

    // A development check against a real word processor; skipped where LibreOffice is not installed.
    void aWordProcessorOpensTheRichTextCopyFormatted()
    {
        const QString office = QStandardPaths::findExecutable("soffice");
        if (office.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed.");
        open(twoCards);
        QVERIFY(fx->session().beginEdit());
        fx->box(2)->setRtf(formattedBody);
        fx->action(Command::CopyTextRichText)->trigger();
        QTemporaryDir dir;
        QFile file(dir.filePath("leike.rtf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(clipboardContents().value("text/rtf"));
        file.close();
        QProcess convert;
        convert.setWorkingDirectory(dir.path());
        convert.start(office, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless",
                               "--convert-to", "fodt", "--outdir", dir.path(), file.fileName()});
        QVERIFY(convert.waitForFinished(180000));
        QFile converted(dir.filePath("leike.fodt"));
        // If there is no result file, the converter's error output is shown as the reason for the
        // failure.
        QVERIFY2(converted.open(QIODevice::ReadOnly), convert.readAllStandardError().constData());
        const QString xml = QString::fromUtf8(converted.readAll());
        QVERIFY(xml.contains("Punainen"));
        QVERIFY(xml.contains("tavallinen"));
        // \fs32 and \fs20 become 16 pt and 10 pt. These checks ask whether the values occur in the
        // document at all, not which word they belong to.
        QVERIFY(xml.contains("fo:font-size=\"16pt\""));
        QVERIFY(xml.contains("fo:font-size=\"10pt\""));
        QVERIFY(xml.contains("fo:color=\"#c80000\""));
        QVERIFY(xml.contains("fo:font-weight=\"bold\""));
        QVERIFY(xml.contains("DejaVu Sans"));
        QVERIFY(xml.contains("DejaVu Serif"));
    }

    void copyingACardOffersPasteForGoodAndTakesASnapshot()
    {
        open(twoCards);
        // The items start out disabled, so the check after the copy proves that the copy turned
        // them on.
        QVERIFY(!pasteItemsEnabled());
        fx->action(Command::CopyCard)->trigger();
        QVERIFY(pasteItemsEnabled());
        QCOMPARE(copiedKindName(store().kind()), QString("kortti"));
        // The system clipboard is left alone.
        QVERIFY(clipboardContents().isEmpty());
        // Later edits of the copied card do not reach the store.
        QVERIFY(fx->session().beginEdit());
        fx->box(1)->setText("Muutettu");
        fx->window->picturePanel().changePicture("-");
        // The change is saved to the file, and the store must still hold the title and picture
        // from the time of the copy.
        QVERIFY(fx->session().save());
        QCOMPARE(rtf::plainText(store().title()), QString("Ensimmäinen"));
        QCOMPARE(store().picture(), QString("kuvat\\talo.bmp"));
        // Copying a title later keeps the paste items on and pastes the title.
        fx->action(Command::CopyTitlePlainText)->trigger();
        QVERIFY(pasteItemsEnabled());
        // The store now holds a title instead of a card. The paste items stay on, although a title
        // copied first would not have turned them on.
        QCOMPARE(store().kind(), CopiedKind::Title);
        // Another card file does not take them away either.
        QVERIFY(fx->session().open(fx->env.makeCardFile("Toinen.crf", QStringList{"Muu"})));
        QVERIFY(pasteItemsEnabled());
    }

    void pastingACardWithoutAPictureLaysOutTheTextAlone()
    {
        open(twoCards);
        // The first card refers to kuvat\\talo.bmp. A real image is saved under the program folder
        // at that path, so the card has a picture to show before the paste takes it away.
        QVERIFY(QDir().mkpath(fx->env.programFolder() + "/kuvat"));
        QImage picture(60, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(fx->env.programFolder() + "/kuvat/talo.bmp", "BMP"));
        showSecondCard();
        fx->action(Command::CopyCard)->trigger();
        QVERIFY(fx->navigator().movePrevious());
        auto* cardPicture = fx->widget<QLabel>("k_KUVA");
        // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
        // This check makes the opposite one after the paste meaningful.
        QVERIFY(!cardPicture->isHidden());
        // The picture panel follows the card's fields, whoever changes them.
        fx->action(Command::PasteReplacingCard)->trigger();
        QCOMPARE(fx->window->picturePanel().pictureReference(), QString());
        QVERIFY(cardPicture->isHidden());
        // The expected width is given in twips, 1440 to the inch, and converted the way the
        // program does it, so the check does not depend on the screen's resolution.
        QCOMPARE(fx->box(2)->width(), Twips::toPixels(8130));
    }

    void pasteReplacingPutsTheCopiedCardIntoAnotherUnsaved()
    {
        open(twoCards);
        fx->action(Command::CopyCard)->trigger();
        showSecondCard();
        fx->action(Command::PasteReplacingCard)->trigger();
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        QCOMPARE(fx->boxText(1), QString("Ensimmäinen"));
        QCOMPARE(fx->boxText(2), QString("Teksti yksi"));
        QCOMPARE(fx->boxText(3), QString("Lähde yksi"));
        QCOMPARE(fx->window->picturePanel().pictureReference(), QString("kuvat\\talo.bmp"));
        // Nothing is stored until the card is saved.
        QCOMPARE(storedRow(1).value(0), test::TestEnvironment::rtfOf("Toinen"));
        QCOMPARE(storedRow(1).value(3), QString());
        fx->button("UniNappi")->click();
        QCOMPARE(rtf::plainText(storedRow(1).value(0).toUtf8()), QString("Ensimmäinen"));
        QCOMPARE(storedRow(1).value(3), QString("kuvat\\talo.bmp"));
    }

    void pasteIntoCardAddsACopiedTitleAfterTheCardsOwn()
    {
        open(twoCards);
        // Copying a card first turns the paste items on, which a copied title alone does not do.
        fx->action(Command::CopyCard)->trigger();
        QVERIFY(fx->session().beginEdit());
        fx->box(1)->setRtf("{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue255;}\\cf1 Sininen}");
        fx->action(Command::CopyTitleRichText)->trigger();
        // Drops the blue title from the first card. The store took it from the box while it was
        // being edited and must keep it after the edit is cancelled.
        QVERIFY(fx->session().cancelEdit());
        showSecondCard();
        fx->action(Command::PasteIntoCard)->trigger();
        QCOMPARE(fx->mode(), CardMode::EditingCard);
        // The copied title starts a paragraph of its own after the existing one, so the two
        // formats can be checked block by block.
        QCOMPARE(fx->boxText(1), QString("Toinen\nSininen"));
        // Each part keeps its formatting.
        const QTextBlock copied = fx->box(1)->document()->lastBlock();
        QCOMPARE(copied.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 255));
        QVERIFY(fx->box(1)->document()->firstBlock().begin().fragment().charFormat().foreground().color() !=
                QColor(0, 0, 255));
        // The other boxes keep theirs.
        QCOMPARE(fx->boxText(2), QString("Teksti kaksi"));
        // "Liitä ja korvaa kortti" replaces the title instead.
        fx->action(Command::PasteReplacingCard)->trigger();
        QCOMPARE(fx->boxText(1), QString("Sininen"));
        QCOMPARE(fx->boxText(2), QString("Teksti kaksi"));
    }

    void pasteIntoCardAddsACopiedText()
    {
        open(twoCards);
        fx->action(Command::CopyCard)->trigger();
        // Replaces the copied card in the store with its text alone. The paste then has to reach
        // only box 2, even though the copy was made as plain text.
        fx->action(Command::CopyTextPlainText)->trigger();
        showSecondCard();
        fx->action(Command::PasteIntoCard)->trigger();
        QCOMPARE(fx->boxText(2), QString("Teksti kaksi\nTeksti yksi"));
        QCOMPARE(fx->boxText(1), QString("Toinen"));
    }

    void aPasteTooLargeForTheBoxIsReportedAndUndone()
    {
        open(twoCards);
        fx->action(Command::CopyCard)->trigger();
        fx->action(Command::CopyTextRichText)->trigger();
        showSecondCard();
        const QByteArray before = fx->box(2)->rtf();
        // Leaves room for 10 more than the text takes now. "Teksti yksi" has 11 characters before
        // any markup, so the card as it stands fits and the joined text does not.
        commands().setLargestText(before.size() + 10);
        fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::PasteIntoCard)->trigger();
        const auto& asked = fx->prompts.asked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QString("Tietojen liittämisessä tapahtui virhe.\n"
                                        "Kokeile vähentää tekstin määrää tietoruudussa\n"
                                        "ja kokeile sitten uudestaan"));
        QCOMPARE(asked[0].title, QString("Virhe!"));
        QCOMPARE(asked[0].icon, PromptIcon::Critical);
        QCOMPARE(asked[0].buttons, PromptButtons::Ok);
        QCOMPARE(fx->boxText(2), QString("Teksti kaksi"));
        // Comparing the RTF as well shows that the undone paste leaves no empty paragraph or
        // changed formatting that the plain text would hide.
        QCOMPARE(fx->box(2)->rtf(), before);
    }

    void onACardFileWithoutCardsTheCommandsStartANewCard_data()
    {
        QTest::addColumn<Command>("command");
        // On the new card, once it is being written: what the store then holds, and the title.
        QTest::addColumn<CopiedKind>("kind");
        QTest::addColumn<QString>("storedTitle");
        QTest::addColumn<QString>("title");
        QTest::newRow("Kopioi kortti (RTF)") << Command::CopyCard << CopiedKind::Card << "Uusi"
                                             << "Uusi";
        QTest::newRow("Kopioi otsikko (RTF)") << Command::CopyTitleRichText << CopiedKind::Title << "Uusi"
                                              << "Uusi";
        // A copied text leaves the store's title empty, although the title box says "Uusi".
        QTest::newRow("Kopioi teksti (RTF)") << Command::CopyTextRichText << CopiedKind::Text << ""
                                             << "Uusi";
        QTest::newRow("Kopioi otsikko") << Command::CopyTitlePlainText << CopiedKind::Title << "Uusi"
                                        << "Uusi";
        QTest::newRow("Kopioi teksti") << Command::CopyTextPlainText << CopiedKind::Text << ""
                                       << "Uusi";
        // The store holds a whole card here, so even this command puts the copied title in place
        // of "Uusi" and does not add it below, as it does with a copied title.
        QTest::newRow("Liitä korttiin") << Command::PasteIntoCard << CopiedKind::Card << "Ensimmäinen"
                                        << "Ensimmäinen";
        QTest::newRow("Liitä ja korvaa kortti")
            << Command::PasteReplacingCard << CopiedKind::Card << "Ensimmäinen"
            << "Ensimmäinen";
    }
    void onACardFileWithoutCardsTheCommandsStartANewCard()
    {
        QFETCH(Command, command);
        QFETCH(CopiedKind, kind);
        QFETCH(QString, storedTitle);
        QFETCH(QString, title);
        open(twoCards);
        fx->action(Command::CopyCard)->trigger();
        // The store is filled from the first file and then another file without cards is opened,
        // so the paste commands have something they could paste.
        QVERIFY(fx->session().open(fx->env.makeCardFile("Tyhja.crf", QList<CardRow>{})));
        putOnClipboard({{"text/plain", "muualta"}});
        // The first trigger only starts a new card. The marker on the clipboard, the empty title
        // box and the unchanged store show that the command did nothing else.
        fx->action(command)->trigger();
        QCOMPARE(fx->mode(), CardMode::AddingCard);
        // Nothing was copied or pasted.
        QCOMPARE(fx->boxText(1), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("muualta"));
        QCOMPARE(store().kind(), CopiedKind::Card);
        QCOMPARE(rtf::plainText(store().title()), QString("Ensimmäinen"));
        // While the new card is written, the command works on it like on any card.
        fx->box(1)->setText("Uusi");
        // The same command again, now with a card being written: this time it has to copy or
        // paste.
        fx->action(command)->trigger();
        QCOMPARE(fx->mode(), CardMode::AddingCard);
        QCOMPARE(store().kind(), kind);
        QCOMPARE(rtf::plainText(store().title()), storedTitle);
        QCOMPARE(fx->boxText(1), title);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class. Without it the program would not link.
MIRVANO_TEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
