/*
 * Prints cards from the main window into PDF files and reads these back to check words, positions,
 * rules and page counts. Most tests follow one order: open() starts the window on a card file and
 * puts a PDF target in the printer's place, scriptPrint() or a lambda prepares the answer to the
 * print window, and only then is the PrintCard action triggered. The test keeps the target and
 * lends it to the printing, so files and document names can be read afterwards. The last test
 * calls printCard() directly, without a window.
 */
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "pdfprinttarget.h"
#include "pdfreader.h"
#include "printing/cardprinting.h"
#include "printing/printcommands.h"
#include "printing/printwindow.h"
#include "testmain.h"
#include "walkcanceller.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

using namespace mirvano;
using test::MainWindowFixture;
using test::PdfContent;
using test::PdfPrintTarget;
using test::PdfWord;

namespace {
// Points on the PDF page; one inch is 72.
constexpr qreal inch = 72;
// One millimetre is about 2.83 points, so the 12 mm left edge ends near 34 points and the 18 mm
// top edge near 51. Both are less than an inch, which leaves the body's margins inside the
// printable area.
constexpr qreal mm = 72 / 25.4;
// The printer cannot print on these edges of the sheet (left, top, right, bottom).
const QMarginsF unprintable(12, 18, 10, 15);
// How far a word's box may lie from where its line was placed (the font's own leading).
constexpr qreal slack = 4;
} // namespace

// QTest calls init() before and cleanup() after each test function, and for each row of a data
// table. A row therefore starts with no window, no target and an empty output folder.
class TestPrinting : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    QTemporaryDir output;
    // Null until open() or printToPdf() makes it. Settings such as refuseFromJob() must come after
    // open(), which replaces the target with a new one.
    std::unique_ptr<PdfPrintTarget> target;
    // How often printing looked for a printer.
    int printings = 0;

    // The fields of a row are title, body and source, followed by two that these tests leave
    // empty.
    void open(const QList<test::CardRow>& rows)
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile("Tulostus.crf", rows)));
        QApplication::setActiveWindow(fx->window.get());
        printToPdf();
    }
    void printToPdf()
    {
        target = std::make_unique<PdfPrintTarget>(output.path(), unprintable);
        // The printing owns what the finder returns, so it gets a fresh LentTarget each time. That
        // wrapper may be destroyed after a print while the PdfPrintTarget behind it keeps its list
        // of files.
        fx->window->printing().setTargetFinder([this] {
            ++printings;
            return std::make_unique<test::LentTarget>(*target);
        });
    }
    // Chooses a style in the print window, sets the copies with its buttons and presses "Tulosta".
    void scriptPrint(int style, int moreClicks = 0)
    {
        // Only prepares the answer; nothing happens until the action is triggered. The window
        // starts at one copy and each click on Command1 adds one, so moreClicks = 4 asks for five.
        fx->prompts.answerDialog([style, moreClicks](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(style))->click();
            for (int i = 0; i < moreClicks; ++i)
                dialog.findChild<QPushButton*>("Command1")->click();
            dialog.findChild<QPushButton*>("Command3")->click();
            return dialog.result();
        });
    }
    QStringList printedFiles() const { return target ? target->files() : QStringList(); }
    // QVERIFY cannot be used here, as its bare return does not fit a function that returns a
    // value. qFail() records the failure and the function goes on: no file gives an empty
    // PdfContent, several files give the first.
    PdfContent onlyJob()
    {
        const QStringList files = printedFiles();
        if (files.size() != 1)
            QTest::qFail(qPrintable(QStringLiteral("%1 jobs printed, one expected").arg(files.size())),
                         __FILE__, __LINE__);
        return files.isEmpty() ? PdfContent{} : test::readPdf(files.first());
    }

private Q_SLOTS:
    void init() { QVERIFY(output.isValid()); }
    void cleanup()
    {
        // The window goes before the target, because the finder installed in it captures this
        // object and dereferences target.
        fx.reset();
        target.reset();
        printings = 0;
        // The folder is emptied and made again at the same path, so output stays usable and the
        // next target can start from job-1.pdf.
        QDir(output.path()).removeRecursively();
        QDir().mkpath(output.path());
        MIRVANO_VERIFY_PROMPTS_SETTLED();
    }

    // The card printed has a title, a body and a source in each row; the words column says which
    // of them the style lets through.
    void eachStylePrintsItsItemsInOrder_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("rules");
        QTest::newRow("1: title, rule, text") << 1 << QStringList{"Otsikkorivi", "Leipäteksti"} << 1;
        QTest::newRow("2: title, source, rule, text")
            << 2 << QStringList{"Otsikkorivi", "Lähderivi", "Leipäteksti"} << 1;
        QTest::newRow("3: title, text") << 3 << QStringList{"Otsikkorivi", "Leipäteksti"} << 0;
        QTest::newRow("4: text only") << 4 << QStringList{"Leipäteksti"} << 0;
    }
    void eachStylePrintsItsItemsInOrder()
    {
        QFETCH(int, style);
        QFETCH(QStringList, words);
        QFETCH(int, rules);
        open({{"Otsikkorivi", "Leipäteksti", "Lähderivi", "", ""}});
        scriptPrint(style);
        fx->action(Command::PrintCard)->trigger();
        const PdfContent pdf = onlyJob();
        QCOMPARE(pdf.pageCount, 1);
        // The whole list is compared, so an item the style should leave out, such as the source in
        // style 1, fails the test too.
        QCOMPARE(pdf.textOf(1), words);
        // Top to bottom, each below the one before.
        for (qsizetype i = 1; i < words.size(); ++i)
            QVERIFY(pdf.find(words[i])->box.top() > pdf.find(words[i - 1])->box.top());
        // The plain lines start at the printable area's top left corner.
        if (const PdfWord* title = pdf.find("Otsikkorivi")) {
            // Style 4 prints no title: find() then returns nullptr and this block is skipped.
            // Otherwise the title's left edge must lie within 4 points of about 34, and its top
            // within 4 points of about 51.
            QVERIFY(qAbs(title->box.left() - unprintable.left() * mm) < slack);
            QVERIFY(qAbs(title->box.top() - unprintable.top() * mm) < slack);
        }
        // The body starts one inch from the left and the top edge of the sheet, whatever the style
        // printed above it.
        const PdfWord* body = pdf.find("Leipäteksti");
        QVERIFY(qAbs(body->box.left() - inch) < slack);
        QVERIFY(qAbs(body->box.top() - inch) < slack);
        // The rule is a drawn line, not text, so pdftotext cannot report it; it is counted in an
        // image of the page.
        QCOMPARE(test::horizontalRules(test::renderPdfPage(printedFiles().first(), 1)), rules);
    }

    void aLongBodyContinuesOnFurtherPagesInsideTheMargins()
    {
        // The number is joined to "Rivi", so each line yields one word that tells which line it
        // is, such as "Rivi7". The word "jatkuu" is passed over below.
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("Rivi%1 jatkuu").arg(i);
        open({{"Otsikkorivi", lines.join('\n'), "Lähderivi", "", ""}});
        scriptPrint(2);
        fx->action(Command::PrintCard)->trigger();
        const PdfContent pdf = onlyJob();
        // With three pages there is at least one that is neither first nor last, so both kinds of
        // page break are covered.
        QVERIFY2(pdf.pageCount >= 3, qPrintable(QString::number(pdf.pageCount)));
        QStringList bodyWords;
        for (int page = 1; page <= pdf.pageCount; ++page) {
            const QStringList words = pdf.textOf(page);
            QCOMPARE(words.contains("Otsikkorivi"), page == 1);
            QCOMPARE(words.contains("Lähderivi"), page == 1);
            QCOMPARE(test::horizontalRules(test::renderPdfPage(printedFiles().first(), page)),
                     page == 1 ? 1 : 0);
            for (const PdfWord& word : pdf.words) {
                if (word.page != page || !word.text.startsWith("Rivi"))
                    continue;
                bodyWords << word.text;
                QVERIFY(word.box.left() >= inch - slack);
                QVERIFY(word.box.top() >= inch - slack);
                // The body keeps an inch free at the bottom as well. On A4, about 842 points high,
                // a word may reach down to about 774 with the slack.
                QVERIFY(word.box.bottom() <= pdf.pageSize.height() - inch + slack);
            }
        }
        // Every line once, in order: nothing lost or repeated at a page break.
        QStringList expected;
        for (int i = 1; i <= 150; ++i)
            expected << QStringLiteral("Rivi%1").arg(i);
        QCOMPARE(bodyWords, expected);
    }

    void anEmptyBodyStillPrintsOnePage()
    {
        open({{"Otsikkorivi", "", "Lähderivi", "", ""}});
        scriptPrint(2);
        fx->action(Command::PrintCard)->trigger();
        const PdfContent pdf = onlyJob();
        QCOMPARE(pdf.pageCount, 1);
        // With no body to lay out, the title and source must still reach the paper.
        QCOMPARE(pdf.textOf(1), QStringList({"Otsikkorivi", "Lähderivi"}));
    }

    void theBodyKeepsItsFormattingOnPaper()
    {
        open({{"Otsikkorivi", "", "", "", ""}});
        QVERIFY(fx->session().beginEdit());
        // RTF counts font sizes in half points: \fs48 is 24 points and \fs20 is 10. Of the two
        // spaces after \fs20 the first ends the control word and the second is text, which keeps
        // "Iso" and "pieni" apart as two words.
        fx->box(2)->setRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs48 Iso\\fs20  pieni}");
        // The edit must be saved before printing, since the print window does not open while a
        // card is being edited.
        QVERIFY(fx->session().save());
        scriptPrint(4);
        fx->action(Command::PrintCard)->trigger();
        const PdfContent pdf = onlyJob();
        const PdfWord* big = pdf.find("Iso");
        const PdfWord* small = pdf.find("pieni");
        QVERIFY(big && small);
        // 24 points against 10: the printer measures the text in points, not in screen pixels.
        QVERIFY2(big->box.height() > 2 * small->box.height(),
                 qPrintable(QStringLiteral("%1 %2").arg(big->box.height()).arg(small->box.height())));
        // The ratio above would also hold if both sizes were scaled wrongly by the same factor;
        // this range pins the size itself to about 24 points.
        QVERIFY(big->box.height() > 20 && big->box.height() < 32);
    }

    void copiesCountFromOneUpwardsAndEachIsAJob()
    {
        open({{"Otsikkorivi", "Leipäteksti", "", "", ""}});
        QStringList shown;
        fx->prompts.answerDialog([&shown](QDialog& dialog) {
            auto* count = dialog.findChild<QLineEdit*>("Text1");
            auto* fewer = dialog.findChild<QPushButton*>("Command2");
            auto* more = dialog.findChild<QPushButton*>("Command1");
            shown << count->text();
            // The count is already one, so this click must leave it there. The three clicks on the
            // other button then give 1 + 3 = 4.
            fewer->click();
            shown << count->text();
            for (int i = 0; i < 3; ++i)
                more->click();
            shown << count->text();
            dialog.findChild<QPushButton*>("Command3")->click();
            return dialog.result();
        });
        fx->action(Command::PrintCard)->trigger();
        QCOMPARE(shown, QStringList({"1", "1", "4"}));
        QCOMPARE(printedFiles().size(), 4);
        for (const QString& file : printedFiles())
            QCOMPARE(test::readPdf(file).textOf(1), QStringList({"Otsikkorivi", "Leipäteksti"}));
        // The job carries the card's title after the program's name; this is the name a print
        // queue would show.
        QCOMPARE(target->documentNames().value(0), QString("Mirvano - Otsikkorivi"));
    }

    void theWindowOpensWithStyleOneAndCancelPrintsNothing()
    {
        open({{"Otsikkorivi", "Leipäteksti", "", "", ""}});
        fx->prompts.answerDialog([](QDialog& dialog) {
            auto& window = dynamic_cast<PrintWindow&>(dialog);
            if (window.windowTitle() != "Tulosta" || window.style() != PrintStyle::TitleRuleText ||
                window.copies() != 1)
                return -1;
            window.findChild<QPushButton*>("Command4")->click();
            return window.result();
        });
        fx->action(Command::PrintCard)->trigger();
        QVERIFY(printedFiles().isEmpty());
        // Cancelling must end the matter before a printer is even looked for, not just before a
        // job is begun.
        QCOMPARE(printings, 0);
    }

    // "Tulosta" is the window's default button: Enter on a style prints.
    void enterPrints()
    {
        open({{"Otsikkorivi", "Leipäteksti", "", "", ""}});
        fx->prompts.answerDialog([](QDialog& dialog) {
            // QDialog passes Enter on to its default button only when that button is visible, so
            // the window has to be shown first.
            dialog.show();
            auto* style = dialog.findChild<QRadioButton*>("Option2");
            style->click();
            style->setFocus();
            // The key goes to the radio button and not to "Tulosta", so a printed file proves that
            // the dialog handed it on.
            QTest::keyClick(style, Qt::Key_Return);
            return dialog.result();
        });
        fx->action(Command::PrintCard)->trigger();
        QCOMPARE(printedFiles().size(), 1);
    }

    void nothingOpensWhileACardIsEdited()
    {
        open({{"Otsikkorivi", "Leipäteksti", "", "", ""}});
        QVERIFY(fx->session().beginEdit());
        QVERIFY(!fx->action(Command::CardFileMenu)->isEnabled());
        // An unscripted window would be recorded as unexpected by the prompts.
        fx->action(Command::PrintCard)->trigger();
        // This call goes past the menu action, so the printing itself has to refuse while an edit
        // is open.
        fx->window->printing().openPrintWindow();
        QVERIFY(fx->prompts.asked().isEmpty());
    }

    void aMissingPrinterIsReported()
    {
        open({{"Otsikkorivi", "Leipäteksti", "", "", ""}});
        // Takes the place of the finder that open() installed; a null target means that no printer
        // was found.
        fx->window->printing().setTargetFinder([] { return nullptr; });
        scriptPrint(1);
        fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::PrintCard)->trigger();
        const auto& asked = fx->prompts.asked();
        // The print window is the first prompt and the message the second, in the order their
        // answers were prepared.
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked[1].text.startsWith("Tulostinta ei löytynyt."));
        QCOMPARE(asked[1].icon, PromptIcon::Exclamation);
    }

    void aRefusedJobStopsTheCopiesAndIsReported()
    {
        open({{"Otsikkorivi", "Leipäteksti", "", "", ""}});
        // Jobs 1 and 2 succeed and the third is refused. Of the five copies asked for, two files
        // remain, and the message must say "2/5".
        target->refuseFromJob(3);
        scriptPrint(1, 4);
        fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::PrintCard)->trigger();
        QCOMPARE(printedFiles().size(), 2);
        QVERIFY(fx->prompts.asked().value(1).text.contains("2/5"));
    }

    void theQueuesStateIsSaid_data()
    {
        QTest::addColumn<QueueState>("state");
        QTest::addColumn<int>("printed");
        QTest::addColumn<QString>("message");
        QTest::newRow("ready") << QueueState::Ready << 2 << QString();
        // A stopped queue still takes jobs, so both copies are sent and the user is told that they
        // wait. A rejecting one takes none, hence 0 in the next row.
        QTest::newRow("stopped: the jobs wait in the queue")
            << QueueState::Stopped << 2
            << "Tulostin PDF-testi on pysäytetty. Kortti jäi tulostusjonoon ja tulostuu, kun tulostin "
               "otetaan "
               "taas käyttöön.";
        QTest::newRow("rejecting: nothing is sent") << QueueState::Rejecting << 0
                                                    << "Tulostin PDF-testi ei ota nyt töitä vastaan. Korttia "
                                                       "ei tulostettu.\nTarkista tulostimen tila "
                                                       "järjestelmän tulostinasetuksista ja yritä uudelleen.";
    }
    void theQueuesStateIsSaid()
    {
        QFETCH(QueueState, state);
        QFETCH(int, printed);
        QFETCH(QString, message);
        open({{"Otsikkorivi", "Leipäteksti", "", "", ""}});
        target->setQueueState(state);
        scriptPrint(1, 1);
        // An answer is prepared only where a message is expected, so that none is left over in the
        // ready row.
        if (!message.isEmpty())
            fx->prompts.answer(PromptAnswer::Ok);
        fx->action(Command::PrintCard)->trigger();
        QCOMPARE(printedFiles().size(), printed);
        QCOMPARE(fx->prompts.asked().size(), message.isEmpty() ? 1 : 2);
        // In the ready row there is no second prompt; value(1) then gives a default one instead of
        // reading past the end, and its text equals the empty message.
        QCOMPARE(fx->prompts.asked().value(1).text, message);
    }

    void aLongCardShowsItsProgress_data()
    {
        QTest::addColumn<qint64>("escapeAtLook");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("printed");
        QTest::addColumn<bool>("escapeWaits");
        // The progress looks every few steps: each of the 3,001 paragraphs laid out, then each
        // page after the first printed (some fifty).
        const qint64 layoutLooks = 3001 / progressStepsPerLook;
        // Look 0 means that Escape is not pressed at all, so both copies must come out.
        QTest::newRow("printed whole") << qint64(0) << 2 << 2 << false;
        QTest::newRow("Escape while laying out throws the copy away") << qint64(3) << 1 << 0 << false;
        // Two looks past the end of the layout, the printing has moved on to drawing pages.
        QTest::newRow("Escape while printing pages throws the copy away")
            << layoutLooks + 2 << 1 << 0 << false;
        // A copy takes about 3,001 layout steps and far fewer page steps. Twice the layout looks
        // therefore falls after the first copy has ended and before the second one has.
        QTest::newRow("Escape in the second copy keeps the first") << 2 * layoutLooks << 2 << 1 << false;
        // Pressed as the last pages are drawn, the key is read only once the copy is whole.
        QTest::newRow("Escape read after the last page throws the copy away")
            << layoutLooks + 2 << 1 << 0 << true;
    }
    void aLongCardShowsItsProgress()
    {
        QFETCH(qint64, escapeAtLook);
        QFETCH(int, copies);
        QFETCH(int, printed);
        QFETCH(bool, escapeWaits);
        // Some hundred pages: enough looks of the progress to stop within a copy.
        QString body;
        // Each line ends in a line break, so an empty paragraph follows the last one: 3,000 + 1 =
        // 3,001, the number used for layoutLooks.
        for (int i = 1; i <= 3000; ++i)
            body += QStringLiteral("Kappale %1 pitkästä kortista, joka tulostuu monelle sivulle.\n").arg(i);
        open({{"Pitkä kortti", body, "", "", ""}});
        QApplication::setActiveWindow(fx->window.get());
        scriptPrint(1, copies - 1);
        // Made before the trigger and alive throughout it, because the whole print runs inside
        // that call.
        test::WalkCanceller canceller(*fx->window, escapeAtLook,
                                      escapeWaits ? test::WalkCanceller::Escape::Waits
                                                  : test::WalkCanceller::Escape::Read);
        fx->action(Command::PrintCard)->trigger();
        QVERIFY(canceller.progressShown());
        // A cancel is the user's own: nothing more is said.
        QCOMPARE(fx->prompts.asked().size(), 1);
        // Only finished copies may leave a file; the one under way when Escape is read must leave
        // none.
        QCOMPARE(printedFiles().size(), printed);
        for (const QString& file : printedFiles()) {
            const PdfContent pdf = test::readPdf(file);
            QVERIFY(pdf.pageCount > 20);
            // The last paragraph on the last page shows that a kept file is a whole copy and was
            // not cut short by the cancel.
            QVERIFY(pdf.textOf(pdf.pageCount).join(' ').contains("Kappale 3000"));
        }
    }

    void aLineTallerThanAPageIsCutAndTheTextGoesOn()
    {
        // No main window: the page loop alone, on a body whose first line cannot fit on any page.
        QTextDocument body;
        QTextCursor cursor(&body);
        QTextCharFormat huge;
        // A 1000-point line is taller than an A4 sheet of about 842 points, so moving it to a new
        // page can never make it fit.
        huge.setFontPointSize(1000);
        cursor.insertText(QStringLiteral("A"), huge);
        cursor.insertBlock();
        // insertBlock() carries the huge character format over to the new paragraph; the empty
        // format brings "Loppu" back to normal size.
        cursor.insertText(QStringLiteral("Loppu"), QTextCharFormat());
        PdfPrintTarget pdfTarget(output.path(), unprintable);
        const PrintOutcome outcome = printCard(PrintedCard{QStringLiteral("Otsikkorivi"), QString(), body},
                                               PrintStyle::TitleText, 1, pdfTarget);
        // An oversized line counts as printed, not as a failure: the one copy is sent as one job.
        QCOMPARE(outcome.jobsSent, 1);
        QVERIFY(!outcome.failed);
        const PdfContent pdf = test::readPdf(pdfTarget.files().value(0));
        // The huge line takes up what is left of page 1 and is cut there. It must not be repeated
        // or hold up the loop, so page 2 has "Loppu" alone.
        QCOMPARE(pdf.pageCount, 2);
        QVERIFY(pdf.textOf(1).contains("Otsikkorivi"));
        QCOMPARE(pdf.textOf(2), QStringList{"Loppu"});
    }
};

MIRVANO_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
