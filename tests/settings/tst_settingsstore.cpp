/*
 * Checks the settings file and the way its texts become preferences and back. SettingsStore keeps
 * plain text under a section and a key; PreferencesStore reads all of it into a Preferences with
 * load() and writes one setting at a time, with SettingsText and VbColour covering numbers, truth
 * values and colours. The tests go in both directions, from a stored text to the value read and
 * from a value to the exact text written, because existing settings files have to stay readable.
 * They share one file on disk, which is emptied before each run.
 */
#include "settings/preferencesstore.h"
#include "settings/settingsstore.h"
#include "settings/vbcolour.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

using namespace mirvano;

namespace {
// The settings window's options and the favourites, each other than its default.
Preferences everyOptionChanged()
{
    // The flags copyPicturesToProgramFolder and tagTips are on by default and so are set to false
    // here; the other two flags go the opposite way.
    Preferences p;
    p.passwordAtStart = true;
    p.copyPicturesToProgramFolder = false;
    p.titleStyle = TitleStyle::FileName;
    p.startPasswordHash = "tiiviste";
    p.defaultCardFile = "/a/b.crf";
    p.defaultFolder = "/a/";
    p.backgroundPicture = "/a/tausta.bmp";
    p.defaultTemplate = "Kirja";
    p.bigBrowseButtons = true;
    p.tagTips = false;
    // Each slot carries its own number, slot 3 being "nimi3" and "/f3.crf", so slots or fields
    // that changed places would show.
    for (int i = 0; i < 5; ++i)
        p.favourites[i] = {QString("nimi%1").arg(i), QString("/f%1.crf").arg(i)};
    return p;
}
} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row as well as each test, so a row finds only the key it wrote itself.
    void init() { test::TestEnvironment::clearSettings(); }

    // The fallback is for a key that is not there. A key stored with empty text counts as present,
    // and "oletus" must not come back for it, neither from the same store nor from one opened
    // after the sync.
    void absentKeyGivesReadersDefaultPresentEmptyReadsEmpty()
    {
        SettingsStore store;
        QCOMPARE(store.read("Pikat", "Pika1", "oletus"), QString("oletus"));
        store.write("Pikat", "Pika1", "");
        QCOMPARE(store.read("Pikat", "Pika1", "oletus"), QString(""));
        store.sync();
        SettingsStore reopened;
        QCOMPARE(reopened.read("Pikat", "Pika1", "oletus"), QString(""));
    }

    // The path has a space and letters outside ASCII, which must come back from the file
    // unchanged. One key is written in each of three sections, so a deleteAll() that cleared a
    // single section would be caught.
    void valuesSurviveAnotherStoreAndDeleteAllRemovesEverySection()
    {
        {
            SettingsStore store;
            store.write("Startup", "Oletus", "/tmp/ä ö/kortit.crf");
            store.write("muut", "marginaali", "12000");
            store.write("Paikka", "Paikka1", "/home");
            store.sync();
        }
        // Opened after the writing store is gone, so the value is not read back from the object
        // that wrote it.
        SettingsStore store;
        QCOMPARE(store.read("Startup", "Oletus"), QString("/tmp/ä ö/kortit.crf"));
        QVERIFY(store.fileName().endsWith("Mirvano/Mirvano.ini"));
        store.deleteAll();
        // Each key is looked up through a fresh store while the deleting one is still open. The
        // first pair is spelled std::pair so that the type of the list can be deduced; the bare
        // braces after it could not give one.
        for (const auto& [section, key] :
             {std::pair{"Startup", "Oletus"}, {"muut", "marginaali"}, {"Paikka", "Paikka1"}})
            QCOMPARE(SettingsStore().read(section, key, "x"), QString("x"));
    }

    // A settings file that is a FIFO would block the start for good: it is not read.
    void aSettingsFileThatIsNoRegularFileIsLeftAlone()
    {
        // Built by hand and bound to match the place SettingsStore uses. If the two came apart,
        // the FIFO would lie elsewhere and the store would report itself usable.
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Mirvano/Mirvano.ini";
        // The folder may not exist yet, and mkfifo() does not create it.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // mkfifo() fails if something already has the name. The result is not checked, as there
        // may be no file to remove.
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        {
            SettingsStore store;
            // An unusable store still works within itself: it gives the fallback for a key it does
            // not hold, and what is written can be read back from it, even after a sync.
            QVERIFY(!store.isUsable());
            QCOMPARE(store.read("Startup", "Oletus", "x"), QString("x"));
            store.write("Startup", "Oletus", "y");
            store.sync();
            QCOMPARE(store.read("Startup", "Oletus", "x"), QString("y"));
        }
        // Checked once the store is destroyed: the path still exists and is still no regular file,
        // so neither sync() nor the destructor put a settings file in its place.
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        // The FIFO has to go before the next store is opened. With nothing at the path a store is
        // usable again, so a missing file is not an obstacle, only one of the wrong kind.
        QVERIFY(QFile::remove(path));
        QVERIFY(SettingsStore().isUsable());
    }

    // These are the values a first start gets. Tests that expect a text to "keep" a value, and
    // those that look for a change, lean on them, so a new default here means going through their
    // rows too.
    void emptyStoreGivesTheDefaults()
    {
        SettingsStore store;
        const Preferences p = PreferencesStore(store).load();
        QVERIFY(p.tagTips);
        QVERIFY(!p.passwordAtStart);
        QCOMPARE(p.startPasswordHash, QString());
        QVERIFY(p.copyPicturesToProgramFolder);
        QCOMPARE(p.titleStyle, TitleStyle::FullPath);
        QCOMPARE(p.defaultCardFile, QString());
        QCOMPARE(p.defaultFolder, QString());
        QCOMPARE(p.backgroundPicture, QString());
        QCOMPARE(p.defaultTemplate, QString());
        QVERIFY(!p.bigBrowseButtons);
        QCOMPARE(p.windowSizeAtStart, WindowSizeAtStart::AsLastTime);
        QCOMPARE(p.lastWindowState, LastWindowState::Normal);
        QVERIFY(!p.autoAddTemplate);
        // At 1440 twips to the inch this is 7 inches. A stored margin that is no number falls back
        // to the same value.
        QCOMPARE(p.textMarginTwips, 10080);
        QVERIFY(!p.hintBar);
        QVERIFY(!p.cardListAlphabetical);
        // No colour stored is a state of its own and not some default colour: labelColour is an
        // optional without a value.
        QVERIFY(!p.cardBackground && !p.labelColour);
        // Four empty entries, not an empty list, so a slot can be assigned by index without
        // growing the list first.
        QCOMPARE(p.recentFiles, QStringList(4));
        QVERIFY(p.welcomeAtStart);
        for (const FavouriteSlot& slot : p.favourites) {
            QVERIFY(slot.name.isEmpty());
            QVERIFY(slot.file.isEmpty());
        }
        // Reading writes nothing.
        QCOMPARE(store.read("Startup", "TagTips", "<absent>"), QString("<absent>"));
    }

    // A row stores one text and names the preference it belongs to by a short label, which
    // storedTextsReadAsTyped() looks up. The last column is the value as a whole number in text: 0
    // or 1 for a flag, the enumerator's number for a choice.
    void storedTextsReadAsTyped_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("read");
        // Blanks around the letter are ignored.
        QTest::newRow("password flag with blanks") << "Startup"
                                                   << "S_alasana"
                                                   << " t "
                                                   << "password"
                                                   << "1";
        // This flag is a letter, not a truth word: "True" does not turn it on, though the hint bar
        // is stored with exactly that word.
        QTest::newRow("password flag other") << "Startup"
                                             << "S_alasana"
                                             << "True"
                                             << "password"
                                             << "0";
        QTest::newRow("title flag f") << "Startup"
                                      << "koko_p"
                                      << "f"
                                      << "title"
                                      << "1";
        // An unknown text gives 2, not the 1 that "f" gives.
        QTest::newRow("title flag other keeps") << "Startup"
                                                << "koko_p"
                                                << "x"
                                                << "title"
                                                << "2";
        QTest::newRow("big buttons") << "Startup"
                                     << "Isommat_Napit"
                                     << "t"
                                     << "big"
                                     << "1";
        // Case counts for this flag: "t" is on and "T" is off.
        QTest::newRow("big buttons capital T") << "Startup"
                                               << "Isommat_Napit"
                                               << "T"
                                               << "big"
                                               << "0";
        // On by default, so "f" has to be recognised for this to read 0.
        QTest::newRow("pictures flag off") << "Startup"
                                           << "Kuvat_k"
                                           << "f"
                                           << "pictures"
                                           << "0";
        QTest::newRow("tag tips False") << "Startup"
                                        << "TagTips"
                                        << "False"
                                        << "tagtips"
                                        << "0";
        QTest::newRow("auto add 1") << "muut"
                                    << "autolisaa"
                                    << "1"
                                    << "autoadd"
                                    << "1";
        // Neither a number nor a truth word, so the flag stays off as by default.
        QTest::newRow("auto add text") << "muut"
                                       << "autolisaa"
                                       << "kyllä"
                                       << "autoadd"
                                       << "0";
        QTest::newRow("margin") << "muut"
                                << "marginaali"
                                << "12000"
                                << "margin"
                                << "12000";
        QTest::newRow("margin not a number") << "muut"
                                             << "marginaali"
                                             << "leveä"
                                             << "margin"
                                             << "10080";
        // Written as "True" but read in lower case too.
        QTest::newRow("hint bar") << "Pikat"
                                  << "Vihjepalkki"
                                  << "true"
                                  << "hintbar"
                                  << "1";
        QTest::newRow("window maximised") << "Startup"
                                          << "ikkunankoko"
                                          << "suurennettu"
                                          << "size"
                                          << "1";
        // A text that is present but unknown is a different case from a missing key, for which
        // emptyStoreGivesTheDefaults() expects AsLastTime.
        QTest::newRow("window unknown is normal") << "Startup"
                                                  << "ikkunankoko"
                                                  << "iso"
                                                  << "size"
                                                  << "2";
        QTest::newRow("last state minimised") << "Startup"
                                              << "viimeksiikkunankoko"
                                              << "1"
                                              << "last"
                                              << "1";
        // Here only 1 means on. The general conversion takes any number but zero as true, so
        // reading this key through it would turn "2" into the alphabetical order.
        QTest::newRow("list order other") << "Startup"
                                          << "onvaiei"
                                          << "2"
                                          << "alphabetical"
                                          << "0";
        QTest::newRow("list order 1") << "Startup"
                                      << "onvaiei"
                                      << "1"
                                      << "alphabetical"
                                      << "1";
        QTest::newRow("welcome False") << "Startup"
                                       << "tervetuloa"
                                       << "False"
                                       << "welcome"
                                       << "0";
        // "ei" is not taken as a no: the window stays on, as it is by default.
        QTest::newRow("welcome other text keeps it on") << "Startup"
                                                        << "tervetuloa"
                                                        << "ei"
                                                        << "welcome"
                                                        << "1";
    }

    // The text is written and loaded through the same store, so this is about how it is understood
    // and not about the file.
    void storedTextsReadAsTyped()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(QString, read);
        SettingsStore store;
        store.write(section, key, stored);
        const Preferences p = PreferencesStore(store).load();
        // Flags and choices are all turned into int so that one table of rows can check them. A
        // preference needs an entry here before a row can name it.
        const QHash<QString, int> values = {{"password", p.passwordAtStart},
                                            {"title", int(p.titleStyle)},
                                            {"big", p.bigBrowseButtons},
                                            {"pictures", p.copyPicturesToProgramFolder},
                                            {"tagtips", p.tagTips},
                                            {"autoadd", p.autoAddTemplate},
                                            {"margin", p.textMarginTwips},
                                            {"hintbar", p.hintBar},
                                            {"size", int(p.windowSizeAtStart)},
                                            {"last", int(p.lastWindowState)},
                                            {"alphabetical", p.cardListAlphabetical},
                                            {"welcome", p.welcomeAtStart}};
        // A label missing from the table gives -1, which no row expects, so a misspelt one fails
        // instead of passing by chance.
        QCOMPARE(QString::number(values.value(field, -1)), read);
    }

    // Each setting writes its own keys and no other.
    void eachSettingWritesItsKeysOnly_data()
    {
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<QStringList>("writtenKeys");
        // The settings that have a single key. The key also serves as the row's name, which is why
        // it is kept as const char*, the type newRow() takes.
        const std::pair<Setting, const char*> options[] = {
            {Setting::PasswordAtStart, "S_alasana"},
            {Setting::CopyPicturesToProgramFolder, "Kuvat_k"},
            {Setting::TitleStyle, "koko_p"},
            {Setting::StartPasswordHash, "S_A_lasana"},
            {Setting::DefaultCardFile, "Oletus"},
            {Setting::DefaultFolder, "OletusHak"},
            {Setting::BackgroundPicture, "Tausta_k"},
            {Setting::DefaultTemplate, "OletusMalli"},
            {Setting::BigBrowseButtons, "Isommat_Napit"},
            {Setting::TagTips, "TagTips"},
        };
        for (const auto& [setting, key] : options)
            QTest::newRow(key) << setting << QStringList{QString::fromLatin1(key)};
        // Favourites are the exception with ten keys: a name and a file for each slot from 0 to 4,
        // slot 3 giving Pikanimi3 and Pikakortti3.
        QStringList favourites;
        for (int n = 0; n < 5; ++n)
            favourites << QString("Pikanimi%1").arg(n) << QString("Pikakortti%1").arg(n);
        QTest::newRow("favourites") << Setting::Favourites << favourites;
    }

    void eachSettingWritesItsKeysOnly()
    {
        QFETCH(Setting, setting);
        QFETCH(QStringList, writtenKeys);
        // Every option differs from its default, so a write that spilled over into a neighbouring
        // setting would have something to leave behind.
        const Preferences p = everyOptionChanged();
        SettingsStore store;
        PreferencesStore preferences(store);
        preferences.write(setting, p);
        // All keys of the settings in the rows. A key left out of this list is not looked at, so a
        // new setting needs its key here as well as a row of its own.
        const QStringList every = {"S_alasana",     "Kuvat_k",     "koko_p",    "S_A_lasana",
                                   "Oletus",        "OletusHak",   "Tausta_k",  "OletusMalli",
                                   "Isommat_Napit", "TagTips",     "Pikanimi0", "Pikakortti0",
                                   "Pikanimi1",     "Pikakortti1", "Pikanimi2", "Pikakortti2",
                                   "Pikanimi3",     "Pikakortti3", "Pikanimi4", "Pikakortti4"};
        // Checked both ways. For TitleStyle, koko_p has to be present and the other 19 keys
        // absent; a missing key fails as surely as an extra one.
        for (const QString& key : every)
            QCOMPARE(store.read("Startup", key, "<absent>") != "<absent>", writtenKeys.contains(key));
    }

    // Pins the exact texts first and then loads them back. The second half alone would not do: if
    // writing and reading changed together, the round trip would still pass while files already on
    // disk were misread.
    void optionsKeepTheirStoredForms()
    {
        const Preferences p = everyOptionChanged();
        SettingsStore store;
        PreferencesStore preferences(store);
        for (const Setting setting :
             {Setting::PasswordAtStart, Setting::CopyPicturesToProgramFolder, Setting::TitleStyle,
              Setting::StartPasswordHash, Setting::DefaultCardFile, Setting::DefaultFolder,
              Setting::BackgroundPicture, Setting::DefaultTemplate, Setting::BigBrowseButtons,
              Setting::TagTips, Setting::Favourites})
            preferences.write(setting, p);
        // The stored texts are the ones the program has always written.
        QCOMPARE(store.read("Startup", "S_alasana"), QString("t"));
        // Pictures off and the file name as title are both stored as "f", each under its own key.
        QCOMPARE(store.read("Startup", "Kuvat_k"), QString("f"));
        QCOMPARE(store.read("Startup", "koko_p"), QString("f"));
        QCOMPARE(store.read("Startup", "Isommat_Napit"), QString("t"));
        // A whole word here, where the flags above use a letter. The forms are not
        // interchangeable: the big buttons flag reads "T" as off, for one.
        QCOMPARE(store.read("Startup", "TagTips"), QString("False"));
        QCOMPARE(store.read("Startup", "Pikanimi3"), QString("nimi3"));
        QCOMPARE(store.read("Startup", "Pikakortti3"), QString("/f3.crf"));
        QCOMPARE(store.read("Startup", "Tausta_k"), QString("/a/tausta.bmp"));
        const Preferences back = preferences.load();
        QVERIFY(back.passwordAtStart);
        QCOMPARE(back.startPasswordHash, QString("tiiviste"));
        QCOMPARE(back.defaultCardFile, QString("/a/b.crf"));
        QCOMPARE(back.defaultFolder, QString("/a/"));
        QCOMPARE(back.defaultTemplate, QString("Kirja"));
        QVERIFY(back.bigBrowseButtons);
        QVERIFY(!back.tagTips);
        QCOMPARE(back.titleStyle, TitleStyle::FileName);
        QCOMPARE(back.favourites, p.favourites);
    }

    // The same check for settings outside the options window, spread over the sections Pikat, muut
    // and Startup.
    void exitValuesKeepTheirStoredForms()
    {
        SettingsStore store;
        PreferencesStore preferences(store);
        Preferences p;
        // Two used and two empty slots, keeping the length of four that load() gives back and that
        // the comparison at the end includes.
        p.recentFiles = QStringList{"/a.crf", "/b.crf", "", ""};
        p.hintBar = true;
        p.autoAddTemplate = true;
        p.lastWindowState = LastWindowState::Maximised;
        p.textMarginTwips = 12000;
        p.cardListAlphabetical = true;
        p.welcomeAtStart = false;
        p.findAllForms = true;
        for (const Setting setting :
             {Setting::RecentFiles, Setting::HintBar, Setting::AutoAddTemplate, Setting::LastWindowState,
              Setting::TextMargin, Setting::CardListAlphabetical, Setting::WelcomeAtStart,
              Setting::FindAllForms})
            preferences.write(setting, p);
        QCOMPARE(store.read("Pikat", "Pika1"), QString("/a.crf"));
        // The third slot is empty but written, so the fallback does not appear. Skipping empty
        // slots would leave an older file name standing there when the list gets shorter.
        QCOMPARE(store.read("Pikat", "Pika3", "<absent>"), QString());
        QCOMPARE(store.read("Pikat", "Vihjepalkki"), QString("True"));
        // Truth values take two forms among these keys: "1" for this flag and for the list order,
        // "True" or "False" for the hint bar, the welcome window and taivutusmuodot.
        QCOMPARE(store.read("muut", "autolisaa"), QString("1"));
        // The window state is stored as a number, Maximised being 2.
        QCOMPARE(store.read("Startup", "viimeksiikkunankoko"), QString("2"));
        QCOMPARE(store.read("muut", "marginaali"), QString("12000"));
        QCOMPARE(store.read("Startup", "onvaiei"), QString("1"));
        QCOMPARE(store.read("Startup", "tervetuloa"), QString("False"));
        QCOMPARE(store.read("muut", "taivutusmuodot"), QString("True"));
        const Preferences back = preferences.load();
        QCOMPARE(back.recentFiles, p.recentFiles);
        QVERIFY(back.autoAddTemplate);
        QCOMPARE(back.lastWindowState, LastWindowState::Maximised);
        QVERIFY(!back.welcomeAtStart);
        QVERIFY(back.findAllForms);
    }

    // -7 in the number column stands for the fallback that textConversions() passes in. No text in
    // the rows contains it, so it cannot be mistaken for a parsed number.
    void textConversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("boolean"); // -1: fallback
        QTest::newRow("True") << "True" << -7 << 1;
        QTest::newRow("false lower") << "false" << -7 << 0;
        QTest::newRow("one") << "1" << 1 << 1;
        QTest::newRow("zero") << "0" << 0 << 0;
        // The two conversions part ways here: toInt() takes the number at the start and drops the
        // rest, while toBool() does not accept a number with text after it and gives the fallback.
        QTest::newRow("leading number") << "12000 twipsiä" << 12000 << -1;
        // Blanks around a number are ignored, and a number other than zero is true.
        QTest::newRow("spaces") << "  10080 " << 10080 << 1;
        QTest::newRow("negative") << "-5" << -5 << 1;
        QTest::newRow("garbage") << "abc" << -7 << -1;
        // Empty text has no value of its own: it gives the fallback, not 0 or false.
        QTest::newRow("empty") << "" << -7 << -1;
    }

    void textConversions()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(int, boolean);
        QCOMPARE(SettingsText::toInt(text, -7), number);
        // Asked with both fallbacks. "abc" has to give true here and false on the next line, while
        // "0" has to give false both times; with one fallback, a result that merely agreed with it
        // would go unnoticed.
        QCOMPARE(SettingsText::toBool(text, true), boolean == -1 ? true : boolean == 1);
        QCOMPARE(SettingsText::toBool(text, false), boolean == -1 ? false : boolean == 1);
    }

    // The numbers hold red in the lowest byte, then green, then blue, the reverse of the usual
    // RRGGBB. So 0xC0FFFF, stored as the decimal 12648447, is red FF, green FF and blue C0.
    // Reading it the usual way round would turn the light yellow into a light cyan.
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red in the low byte") << "255" << true << QColor(255, 0, 0);
        QTest::newRow("blue in the third byte") << QString::number(0xFF0000) << true << QColor(0, 0, 255);
        QTest::newRow("light yellow") << QString::number(0xC0FFFF) << true << QColor(0xFF, 0xFF, 0xC0);
        QTest::newRow("not a number") << "keltainen" << false << QColor();
        // Refused as a colour although SettingsText::toInt() reads negative numbers.
        QTest::newRow("negative") << "-1" << false << QColor();
        // 2 to the power 32, one more than 32 bits can hold. It must be refused and not wrap round
        // to 0, which would be black.
        QTest::newRow("too large") << "4294967296" << false << QColor();
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QColor, colour);
        const std::optional<QColor> parsed = VbColour::parse(text);
        // QCOMPARE leaves the test when it fails, so the value is only taken out below when there
        // is one.
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(*parsed, colour);
            // Writing the colour gives back the same decimal text, so loading and saving does not
            // alter what is stored.
            QCOMPARE(VbColour::format(*parsed), text);
        }
    }

    // With the top bit set the number names a palette colour instead of holding one. Read as
    // bytes, 0x80000005 would be nearly black, red 5 with no green or blue. It is 2147483653 in
    // decimal, beyond a signed 32-bit integer, so the parser needs the unsigned range.
    void systemColourNumbersNameThePalette()
    {
        const std::optional<QColor> window = VbColour::parse(QString::number(0x80000005u));
        QVERIFY(window.has_value());
        // Compared with the palette of the running application, as the actual colour depends on
        // the platform and its theme.
        QCOMPARE(*window, QGuiApplication::palette().color(QPalette::Base));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included after it.
MIRVANO_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
