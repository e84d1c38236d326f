/*
 * Checks how CommandLine::parse turns a list of arguments into one action with its file names,
 * search word and column names, and ties the usage text and the man page to the code. The parse
 * tests run from tables whose rows give the arguments and every field expected back, also for
 * refused lines, so what a refused line leaves filled in is fixed too. The last two tests read the
 * limit and the option names from the program itself, so a change there fails until the texts
 * follow.
 */
#include "app/commandline.h"
#include "search/searchcommands.h"
#include "testisolation.h"
#include "testmain.h"

#include <QFile>
#include <QRegularExpression>

#include <QTest>

using namespace mirvano;
using Action = CommandLine::Action;

// Qt Test stores column values by their metatype, so Action must be declared as one before
// addColumn and QFETCH can use it. The macro has to stand outside any namespace or class.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        // The arguments come without the program's name. In these rows cardFile is filled only for
        // a plain run and file only for the other actions, so a name landing in the wrong field is
        // noticed.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("cardFile");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("texts");
        QTest::newRow("nothing") << QStringList{} << Action::Run << ""
                                 << ""
                                 << "" << false;
        QTest::newRow("card file") << QStringList{"/a/b.crf"} << Action::Run << "/a/b.crf"
                                   << ""
                                   << "" << false;
        // Words left over in a plain run are joined with one space, since a shell splits an
        // unquoted path at its spaces.
        QTest::newRow("unquoted spaces make one path")
            << QStringList{"/a/Oma", "kortisto.crf"} << Action::Run << "/a/Oma kortisto.crf"
            << ""
            << "" << false;
        // After the two dashes even "--help" is taken as a card file's name.
        QTest::newRow("dashes end the options") << QStringList{"--", "--help"} << Action::Run << "--help"
                                                << ""
                                                << "" << false;
        // Help wins over what follows it: the extra x is neither an error nor a card file.
        QTest::newRow("help") << QStringList{"--help", "x"} << Action::Help << ""
                              << ""
                              << "" << false;
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << ""
                                 << ""
                                 << "" << false;
        QTest::newRow("rtf to text") << QStringList{"--rtf-to-text", "a.rtf"} << Action::RtfToText << ""
                                     << "a.rtf"
                                     << "" << false;
        QTest::newRow("text to rtf") << QStringList{"--text-to-rtf", "a.txt"} << Action::TextToRtf << ""
                                     << "a.txt"
                                     << "" << false;
        QTest::newRow("list") << QStringList{"--list", "k.crf"} << Action::List << ""
                              << "k.crf"
                              << "" << false;
        QTest::newRow("search titles") << QStringList{"--search", "kissa", "k.crf"} << Action::Search << ""
                                       << "k.crf"
                                       << "kissa" << false;
        // --text is a flag here and may come after the file; in a conversion the same option takes
        // a column name.
        QTest::newRow("search texts")
            << QStringList{"--search", "kissa", "k.crf", "--text"} << Action::Search << ""
            << "k.crf"
            << "kissa" << true;
        QTest::newRow("missing value") << QStringList{"--list"} << Action::Error << ""
                                       << ""
                                       << "" << false;
        // The word is kept though the line is refused: its value had been read before the file was
        // found missing.
        QTest::newRow("search missing file") << QStringList{"--search", "w"} << Action::Error << ""
                                             << ""
                                             << "w" << false;
        QTest::newRow("unknown option") << QStringList{"--kissa"} << Action::Error << ""
                                        << ""
                                        << "" << false;
        // The flag is set and the file kept, and the line is still refused, since only a search
        // can use the flag.
        QTest::newRow("text without search")
            << QStringList{"--list", "k.crf", "--text"} << Action::Error << ""
            << "k.crf"
            << "" << true;
        QTest::newRow("short help") << QStringList{"-h"} << Action::Help << ""
                                    << ""
                                    << "" << false;
        // The file after the unknown option is not picked up as a card file.
        QTest::newRow("unknown short option") << QStringList{"-x", "k.crf"} << Action::Error << ""
                                              << ""
                                              << "" << false;
        QTest::newRow("a lone dash is a name") << QStringList{"-"} << Action::Run << "-"
                                               << ""
                                               << "" << false;
        // The second action is refused before its values are read, so the word stays empty and the
        // file is still that of the first action.
        QTest::newRow("two actions") << QStringList{"--list", "k.crf", "--search", "w", "k.crf"}
                                     << Action::Error << ""
                                     << "k.crf"
                                     << "" << false;
        // Repeating an action is refused as well, and b.crf does not take the place of a.crf.
        QTest::newRow("the same action twice")
            << QStringList{"--list", "a.crf", "--list", "b.crf"} << Action::Error << ""
            << "a.crf"
            << "" << false;
        QTest::newRow("empty search word") << QStringList{"--search", "", "k.crf"} << Action::Error << ""
                                           << "k.crf"
                                           << "" << false;
        // A word of blanks only is refused, yet the field keeps it as typed, with its space and
        // tab.
        QTest::newRow("blank search word") << QStringList{"--search", " \t", "k.crf"} << Action::Error << ""
                                           << "k.crf"
                                           << " \t" << false;
        // A tool takes exactly one file, so the extra x is an error and is not joined to the name
        // as in a plain run.
        QTest::newRow("extra argument to a tool")
            << QStringList{"--list", "k.crf", "x"} << Action::Error << ""
            << "k.crf"
            << "" << false;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, cardFile);
        QFETCH(QString, file);
        QFETCH(QString, word);
        QFETCH(bool, texts);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.cardFile, cardFile);
        QCOMPARE(line.file, file);
        QCOMPARE(line.word, word);
        QCOMPARE(line.searchTexts, texts);
        // An error text must be there exactly when the action is Error: no refusal without a
        // reason, and no reason beside a valid action.
        QCOMPARE(line.error.isEmpty(), action != Action::Error);
    }

    void parseConvert_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("names"); // file, target, table, title, text, source
        // The table and the title, text and source columns used when no option names them. Rows
        // add this list after their two file names to reach the six names the test reads.
        const QStringList defaults{"tietoa", "Sana", "Tietoa", "Tietolähde"};
        QTest::newRow("the older program's card file")
            << QStringList{"--convert", "vanha.mdb", "uusi.crf"} << Action::Convert
            << QStringList{"vanha.mdb", "uusi.crf"} + defaults;
        // --text comes before --convert here and still takes "Description" as its value, so its
        // meaning has to be settled from the whole line and not from the options read so far.
        QTest::newRow("another table, options anywhere")
            << QStringList{"--text",     "Description", "--convert",    "n.mdb",    "k.crf", "--table",
                           "Categories", "--title",     "CategoryName", "--source", "Kuvaus"}
            << Action::Convert
            << QStringList{"n.mdb", "k.crf", "Categories", "CategoryName", "Description", "Kuvaus"};
        QTest::newRow("new file missing") << QStringList{"--convert", "vanha.mdb"} << Action::Error
                                          << QStringList{"vanha.mdb", ""} + defaults;
        // The table name is stored although the line is refused, because --table belongs to a
        // conversion and the action is a list.
        QTest::newRow("column without --convert")
            << QStringList{"--table", "Categories", "--list", "k.crf"} << Action::Error
            << QStringList{"k.crf", "", "Categories", "Sana", "Tietoa", "Tietolähde"};
        // --title stands last without a value, so the title column keeps its default "Sana".
        QTest::newRow("column name missing") << QStringList{"--convert", "a.mdb", "b.crf", "--title"}
                                             << Action::Error << QStringList{"a.mdb", "b.crf"} + defaults;
    }

    void parseConvert()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QStringList, names);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.action, action);
        // The names are read by position, so a row must hold all six, with an empty string for one
        // that is not given.
        QCOMPARE(line.file, names[0]);
        QCOMPARE(line.target, names[1]);
        QCOMPARE(line.mapping.table, names[2]);
        // The columns are in the order title, text, source and start at names[3]. In the
        // Categories row, columns[0] is "CategoryName", columns[1] "Description" and columns[2]
        // "Kuvaus".
        for (int field = 0; field < 3; ++field)
            QCOMPARE(line.mapping.columns[size_t(field)], names[3 + field]);
        // In a conversion --text names a column and must not turn on the search in texts.
        QCOMPARE(line.searchTexts, false);
        QCOMPARE(line.error.isEmpty(), action != Action::Error);
    }

    // The usage names the limit the search applies to a hit's line.
    void usageTellsTheTitleLimit()
    {
        // The number is taken from the constant, so changing the limit without the usage text
        // fails here.
        QVERIFY(usageText().contains(QStringLiteral("%1 merkin").arg(searchTitleLength)));
    }

    // The man page describes every option the usage lists, so that neither falls behind the other.
    void theManPageNamesEveryOption()
    {
        QFile page(test::sourceFolder() + QStringLiteral("/data/man/mirvano.1"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString manual = QString::fromUtf8(page.readAll());
        // With the multiline option ^ matches at each line's start, so only options that open a
        // line after two spaces are caught, not those mentioned inside a sentence.
        const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"),
                                        QRegularExpression::MultilineOption);
        QStringList options;
        for (const QRegularExpressionMatch& match : option.globalMatch(usageText()))
            options << match.captured(1);
        // Guards the loop below: if the usage's layout changed and nothing matched, an empty list
        // would pass without checking anything.
        QVERIFY(options.contains(QStringLiteral("--import")));
        for (const QString& name : options) {
            // Man page source writes a hyphen as \-, so "--import" is looked for as "\-\-import".
            const QString escaped = QString(name).replace(QLatin1Char('-'), QStringLiteral("\\-"));
            QVERIFY2(manual.contains(escaped), qPrintable(name));
        }
    }
};

MIRVANO_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
