// "Tuo...": the window proposes a CSV file's columns from its first rows, the user changes
// them, and the new card file beside the source opens with the cards.
#include "import/importwindow.h"
#include "mainwindowfixture.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// Drives the import window through its controls, found by object name, and then through the main
// window's import command. The first tests choose a CSV source and read the proposed columns, the
// preview and the target path straight from the dialog without showing it. The later ones script
// the answers to the dialog and to the message after it, trigger the command, and look at which
// card file the session has open. Answers have to be queued before the trigger, since the command
// asks for them while it runs.
template <typename Widget> Widget* child(QDialog& dialog, const char* name)
{
    auto* found = dialog.findChild<Widget*>(QLatin1String(name));
    // The callers use the pointer without a check, so the warning puts the missing name in the log
    // before the test breaks on null.
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Three rows on four lines: the quoted field "Yksi\nkaksi" holds a line break and must not count
// as two rows. The bytes \xc3\xa4 are ä in UTF-8. The last column has a heading but no values.
const QByteArray
    exported("Otsikko;Teksti;L\xc3\xa4hde;Kuva\nEka;\"Yksi\nkaksi\";Kirja;\nToka;Kolme;Lehti;\n");
} // namespace

class TestImportWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCsvFilesColumnsAreProposedFromItsFirstRows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QStringList>("chosen"); // the titles shown by the three column boxes
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("corner"); // the preview's first field
        QTest::newRow("the program's own header")
            << exported << true << QStringList{"Otsikko (sarake 1)", "Teksti (sarake 2)", "Lähde (sarake 3)"}
            << 3 << "Otsikko";
        // With no header the boxes show bare column numbers. Four columns are present but three
        // boxes exist, and they take the first three in order.
        QTest::newRow("no header") << QByteArray("a,b,c,d\ne,f,g,h\n") << false
                                   << QStringList{"Sarake 1", "Sarake 2", "Sarake 3"} << 2 << "a";
        // With fewer columns than boxes, the last box falls back to the entry for none.
        QTest::newRow("two columns") << QByteArray("x;b\n") << false
                                     << QStringList{"Sarake 1", "Sarake 2", "(ei mitään)"} << 1 << "x";
    }

    void aCsvFilesColumnsAreProposedFromItsFirstRows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, header);
        QFETCH(QStringList, chosen);
        QFETCH(int, rows);
        QFETCH(QString, corner);
        TestEnvironment env;
        const QString path = env.makeFile("kortit.csv", bytes);
        ScriptedPrompts prompts;
        const WorkingFolder folder(env.path(QString()));
        ImportWindow window(prompts, folder);
        // Only a bare name is passed, so the check of source() below shows that it is resolved
        // against the working folder.
        window.chooseSource(ImportFormat::Csv, QStringLiteral("kortit.csv"));
        QCOMPARE(window.source(), path);
        QCOMPARE(child<QCheckBox>(window, "OtsikkoRivi")->isChecked(), header);
        // The order matches that of the chosen titles in the data rows, as both are read with the
        // same index.
        const char* const boxes[] = {"OtsikkoSarake", "TekstiSarake", "LahdeSarake"};
        for (int field = 0; field < 3; ++field)
            QCOMPARE(child<QComboBox>(window, boxes[field])->currentText(), chosen[field]);
        auto* preview = child<QTableWidget>(window, "Esikatselu");
        QCOMPARE(preview->rowCount(), rows);
        QCOMPARE(preview->item(0, 0)->text(), corner);
        QCOMPARE(child<QLabel>(window, "TuontiKohde")->text(), env.path("kortit (muunnettu).crf"));
    }

    void everyPreviewFieldFitsItsColumnWithTheHeaderRowBoldOrNot()
    {
        TestEnvironment env;
        env.makeFile("kortit.csv", "Otsikko;Teksti;Lähde\nEka;Yksi;Kirja\nToka;Kaksi;Lehti\n");
        ScriptedPrompts prompts;
        const WorkingFolder folder(env.path(QString()));
        ImportWindow window(prompts, folder);
        window.chooseSource(ImportFormat::Csv, env.path("kortit.csv"));
        auto* preview = child<QTableWidget>(window, "Esikatselu");
        auto* header = child<QCheckBox>(window, "OtsikkoRivi");
        QVERIFY(header->isChecked());
        // The margins a cell's text keeps on either side, as the style draws it.
        const int margins =
            2 * (preview->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, preview) + 1);
        // Bold text is usually wider than regular, so the widths have to hold in both states. The
        // pass with true comes first and matches the state the window starts in.
        for (const bool bold : {true, false}) {
            header->setChecked(bold);
            // The check looks at the last heading, not the first, so a bold style set on one cell
            // alone would not pass.
            QCOMPARE(preview->item(0, 2)->font().bold(), bold);
            for (int row = 0; row < preview->rowCount(); ++row) {
                for (int column = 0; column < preview->columnCount(); ++column) {
                    const QTableWidgetItem* item = preview->item(row, column);
                    // Measured in the item's own font, so header cells count at their bold width
                    // while the rest count at the regular one.
                    const int needed = QFontMetrics(item->font()).horizontalAdvance(item->text()) + margins;
                    QVERIFY2(needed <= preview->columnWidth(column), qPrintable(item->text()));
                }
            }
        }
    }

    void theUsersColumnsAreTheOnesTaken()
    {
        TestEnvironment env;
        env.makeFile("kortit.csv", exported);
        ScriptedPrompts prompts;
        const WorkingFolder folder(env.path(QString()));
        ImportWindow window(prompts, folder);
        window.chooseSource(ImportFormat::Csv, env.path("kortit.csv"));
        // The box's entry 0 stands for no column, so entry 3 is the third column, Lähde. The next
        // line picks entry 0 for the source.
        child<QComboBox>(window, "OtsikkoSarake")->setCurrentIndex(3);
        child<QComboBox>(window, "LahdeSarake")->setCurrentIndex(0);
        const CsvColumns columns = window.csvColumns();
        QVERIFY(columns.headerRow);
        // Here columns count from 0 and -1 means none. The title box at 3 gives 2, the untouched
        // text box gives 1, and the source box at 0 gives -1. The last value, 3, is the Kuva
        // column as proposed from the header.
        QCOMPARE(columns.columns, (std::array<int, 4>{2, 1, -1, 3}));
        // Without the header row, the first row is a card and its names are no column names.
        child<QCheckBox>(window, "OtsikkoRivi")->setChecked(false);
        QCOMPARE(child<QComboBox>(window, "TekstiSarake")->currentText(), QStringLiteral("Sarake 2"));
        QVERIFY(!window.csvColumns().headerRow);
    }

    void importOpensTheNewCardFileAndSaysWhatWasLeftOut()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.start());
        // The heading Muu fits no card field, so that column must be named in the message as left
        // out.
        const QString path =
            fixture.env.makeFile("kortit.csv", "Otsikko;Teksti;Muu\nEka;Yksi;x\nToka;Kaksi;y\n");
        fixture.prompts.answerDialog([&](QDialog& dialog) {
            auto* window = qobject_cast<ImportWindow*>(&dialog);
            // If some other dialog turns up it is rejected, so the test fails on its checks below
            // and not on a null pointer.
            if (!window)
                return int(QDialog::Rejected);
            window->chooseSource(ImportFormat::Csv, path);
            return int(QDialog::Accepted);
        });
        // Answers the message that follows the dialog.
        fixture.prompts.answer(PromptAnswer::Ok);
        fixture.action(Command::ImportCards)->trigger();
        const QString target = fixture.env.path("kortit (muunnettu).crf");
        const QStringList messages = fixture.prompts.messages();
        QVERIFY2(messages.size() == 1 && messages[0].contains(QStringLiteral("Kortteja: 2")) &&
                     messages[0].contains(QStringLiteral("sarakkeet Muu")),
                 qPrintable(messages.join('|')));
        QCOMPARE(fixture.session().cardFilePath(), target);
        // Two records from three lines: the header row became no card.
        QCOMPARE(fixture.navigator().recordCount(), 2);
        QCOMPARE(fixture.boxText(1), QStringLiteral("Eka"));
    }

    void aBrokenSourceIsSaidAndOpensNothing()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.start());
        // The title element is never closed, so the source is refused as broken XML.
        const QString path = fixture.env.makeFile("rikki.note", "<note><title>x");
        fixture.prompts.answerDialog([&](QDialog& dialog) {
            qobject_cast<ImportWindow*>(&dialog)->chooseSource(ImportFormat::Gnote, path);
            return int(QDialog::Accepted);
        });
        fixture.prompts.answer(PromptAnswer::Ok);
        // Taken before the trigger, so the comparison at the end shows that the open card file is
        // still the same one.
        const QString before = fixture.session().cardFilePath();
        fixture.action(Command::ImportCards)->trigger();
        const QStringList messages = fixture.prompts.messages();
        // Just one message: the refusal is told once, with no second one about a file that could
        // not be opened.
        QVERIFY2(messages.size() == 1 && messages[0].startsWith(QStringLiteral("Kortteja ei tuotu.")),
                 qPrintable(messages.join('|')));
        QCOMPARE(fixture.session().cardFilePath(), before);
        QVERIFY(!QFile::exists(fixture.env.path("rikki (muunnettu).crf")));
    }
};

MIRVANO_TEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
