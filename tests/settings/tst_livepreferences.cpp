/*
 * Checks the live copy of the preferences: what it announces when it changes, what it stores at
 * once and what it takes back from the settings file. A test hands LivePreferences a function that
 * edits a Preferences; the settings that came out different are announced through changed, and
 * some of them go on through PreferencesStore to SettingsStore while others wait for save. The
 * three objects are built in that order from the store upwards, since each is constructed on the
 * one below it. A second SettingsStore plays another copy of the program, reading or writing the
 * same settings behind the first one's back.
 */
#include "settings/livepreferences.h"
#include "settings/preferencesstore.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace mirvano;

namespace {
using Edit = std::function<void(Preferences&)>;

// QSignalSpy keeps one argument list per emission, in the order emitted. The setting is argument 0
// of each, so the result can be compared for order and for repeats, not just for membership.
QList<Setting> announced(const QSignalSpy& spy)
{
    QList<Setting> settings;
    for (const QList<QVariant>& arguments : spy)
        settings << arguments.at(0).value<Setting>();
    return settings;
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for its
// namesake.
class TestLivePreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Run by Qt Test before every test and every data row, so nothing stored by one row is there
    // for the next.
    void init() { test::TestEnvironment::clearSettings(); }

    // The events are the settings' numbers as text, closed by the word "loaded". Settings are
    // numbered from 0 to FindAllForms, so if that were 5 there would be 6 numbers and the word, 7
    // events, which is 5 + 2. A setting added after FindAllForms has to replace it in both places
    // here.
    void loadingAnnouncesEverySettingThenThatItLoaded()
    {
        SettingsStore settings;
        // A stored value that is not the default: with it, bigBrowseButtons shows that load() read
        // the store and did not just announce a fresh Preferences.
        settings.write("Startup", "Isommat_Napit", "t");
        PreferencesStore store(settings);
        LivePreferences live(store);
        QList<QString> events;
        connect(&live, &LivePreferences::changed, this,
                [&events](Setting s) { events << QString::number(int(s)); });
        connect(&live, &LivePreferences::loaded, this, [&events] { events << QStringLiteral("loaded"); });
        live.load();
        QVERIFY(live.value().bigBrowseButtons);
        QCOMPARE(events.size(), int(Setting::FindAllForms) + 2);
        QCOMPARE(events.constLast(), QString("loaded"));
        for (int i = 0; i <= int(Setting::FindAllForms); ++i)
            QCOMPARE(events.at(i), QString::number(i));
    }

    void aChangeAnnouncesWhatItChanged_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<Setting>>("settings");
        QTest::newRow("nothing") << Edit([](Preferences&) {}) << QList<Setting>{};
        // tagTips is already true by default, so the assignment leaves nothing different and
        // nothing may be announced.
        QTest::newRow("the value it had")
            << Edit([](Preferences& p) { p.tagTips = true; }) << QList<Setting>{};
        QTest::newRow("bigger browse buttons") << Edit([](Preferences& p) { p.bigBrowseButtons = true; })
                                               << QList<Setting>{Setting::BigBrowseButtons};
        // The five favourites are one setting: touching the name in a single slot announces
        // Favourites once, without saying which slot.
        QTest::newRow("one favourite's name") << Edit([](Preferences& p) { p.favourites[3].name = "Kirjat"; })
                                              << QList<Setting>{Setting::Favourites};
        QTest::newRow("a colour") << Edit([](Preferences& p) { p.labelColour = QColor(Qt::red); })
                                  << QList<Setting>{Setting::LabelColour};
        QTest::newRow("the welcome window turned off")
            << Edit([](Preferences& p) { p.welcomeAtStart = false; })
            << QList<Setting>{Setting::WelcomeAtStart};
        // The lists are compared in order, so TextMargin has to come before HintBar as well as
        // both being there.
        QTest::newRow("two at once, in their order") << Edit([](Preferences& p) {
            p.textMarginTwips = 5000;
            p.hintBar = true;
        }) << QList<Setting>{Setting::TextMargin, Setting::HintBar};
    }

    // The copy is never loaded here, so it starts from the defaults. That is why the same edit on
    // a fresh Preferences gives the values to expect.
    void aChangeAnnouncesWhatItChanged()
    {
        QFETCH(Edit, edit);
        QFETCH(QList<Setting>, settings);
        SettingsStore stored;
        PreferencesStore store(stored);
        LivePreferences live(store);
        QSignalSpy spy(&live, &LivePreferences::changed);
        live.change(edit);
        // Read straight after change() with no event loop run in between, so the announcements
        // have to be made before change() returns.
        QCOMPARE(announced(spy), settings);
        Preferences expected;
        edit(expected);
        QCOMPARE(live.value().favourites, expected.favourites);
        QCOMPARE(live.value().textMarginTwips, expected.textMarginTwips);
        QCOMPARE(live.value().bigBrowseButtons, expected.bigBrowseButtons);
    }

    // What a change stores at once, as another copy of the program reading the settings file sees it.
    void aChangeStoresWhatIsStoredAsItChanges_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // "<absent>": not stored by the change
        QTest::newRow("text margin") << Edit([](Preferences& p) { p.textMarginTwips = 5000; }) << "muut"
                                     << "marginaali"
                                     << "5000";
        // The keys do not number alike. Favourites count from 0, so slot 2 is Pikakortti2, while
        // folder slots and recent files count from 1: folderSlots[4] is Paikka5 and recentFiles[0]
        // is Pika1.
        QTest::newRow("favourite") << Edit([](Preferences& p) {
            p.favourites[2] = {"Kirjat", "/k.crf"};
        }) << "Startup"
                                   << "Pikakortti2"
                                   << "/k.crf";
        QTest::newRow("folder slot") << Edit([](Preferences& p) { p.folderSlots[4] = "/kansio"; }) << "Paikka"
                                     << "Paikka5"
                                     << "/kansio";
        // Stored as its window closes, whether it changed or not.
        QTest::newRow("card list order")
            << Edit([](Preferences& p) { p.cardListAlphabetical = true; }) << "Startup"
            << "onvaiei"
            << "<absent>";
        QTest::newRow("welcome window") << Edit([](Preferences& p) { p.welcomeAtStart = false; }) << "Startup"
                                        << "tervetuloa"
                                        << "False";
        QTest::newRow("password hash")
            << Edit([](Preferences& p) { p.startPasswordHash = "tiiviste"; }) << "Startup"
            << "S_A_lasana"
            << "tiiviste";
        QTest::newRow("window size at start")
            << Edit([](Preferences& p) { p.windowSizeAtStart = WindowSizeAtStart::Normal; }) << "Startup"
            << "ikkunankoko"
            << "normaali";
        // The card file named on the command line is shown as the default but never stored by it.
        QTest::newRow("default card file")
            << Edit([](Preferences& p) { p.defaultCardFile = "/a.crf"; }) << "Startup"
            << "Oletus"
            << "<absent>";
        // The colours are tried live in their window and stored by its "Tallenna".
        QTest::newRow("label colour")
            << Edit([](Preferences& p) { p.labelColour = QColor(Qt::red); }) << "Startup"
            << "Vari"
            << "<absent>";
        // Kept for the close.
        QTest::newRow("recent files") << Edit([](Preferences& p) { p.recentFiles[0] = "/r.crf"; }) << "Pikat"
                                      << "Pika1"
                                      << "<absent>";
        QTest::newRow("hint bar") << Edit([](Preferences& p) { p.hintBar = true; }) << "Pikat"
                                  << "Vihjepalkki"
                                  << "<absent>";
    }

    // The inner block ends the writing copy before the reading one opens. No save or sync is
    // called, so a stored value got there through change() and the going of these objects alone.
    // The "<absent>" rows show the other half: neither of the two stores a setting that waits for
    // its window or for the close.
    void aChangeStoresWhatIsStoredAsItChanges()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        {
            SettingsStore settings;
            PreferencesStore store(settings);
            LivePreferences live(store);
            live.change(edit);
        }
        SettingsStore another;
        // "<absent>" is also the fallback given to read(), so a key that was never written
        // compares equal to the rows that expect it.
        QCOMPARE(another.read(section, key, "<absent>"), stored);
    }

    // None of the three edits is stored by change(). save() names two of them, and the card file
    // has to stay out of the store although it differs from its default too.
    void saveStoresTheNamedSettingsAsTheyAre()
    {
        SettingsStore settings;
        PreferencesStore store(settings);
        LivePreferences live(store);
        live.change([](Preferences& p) {
            p.labelColour = QColor(Qt::red);
            p.hintBar = true;
            p.defaultCardFile = "/komentorivi.crf";
        });
        live.save({Setting::LabelColour, Setting::HintBar});
        SettingsStore another;
        PreferencesStore anotherStore(another);
        const Preferences back = anotherStore.load();
        QCOMPARE(back.labelColour, std::optional<QColor>(QColor(Qt::red)));
        QVERIFY(back.hintBar);
        QCOMPARE(another.read("Startup", "Oletus", "<absent>"), QString("<absent>"));
    }

    void rereadTakesWhatAnotherCopyStored()
    {
        SettingsStore settings;
        PreferencesStore store(settings);
        LivePreferences live(store);
        // Loaded before the other copy writes, so the live values are still the defaults when
        // reread() is called.
        live.load();
        {
            SettingsStore another;
            another.write("Paikka", "Paikka2", "/toinen");
            another.write("Startup", "onvaiei", "1");
            another.write("Startup", "tervetuloa", "False");
            another.sync();
        }
        // Made after load(), which announces every setting and would otherwise fill the list.
        QSignalSpy spy(&live, &LivePreferences::changed);
        live.reread(Setting::FolderSlots);
        live.reread(Setting::CardListAlphabetical);
        QCOMPARE(announced(spy), (QList<Setting>{Setting::FolderSlots, Setting::CardListAlphabetical}));
        // Index 1 is the key Paikka2, as these keys count from 1.
        QCOMPARE(live.value().folderSlots[1], QString("/toinen"));
        QVERIFY(live.value().cardListAlphabetical);
        // Only the setting named is read again.
        QVERIFY(live.value().welcomeAtStart);
    }

    void aStoredOrderThatIsNeitherOneNorZeroIsTheTableOrder()
    {
        SettingsStore settings;
        PreferencesStore store(settings);
        LivePreferences live(store);
        // Turned on first, so that the false at the end comes from rereading the text and not from
        // the default.
        live.change([](Preferences& p) { p.cardListAlphabetical = true; });
        {
            SettingsStore another;
            another.write("Startup", "onvaiei", "kyllä");
            another.sync();
        }
        live.reread(Setting::CardListAlphabetical);
        QVERIFY(!live.value().cardListAlphabetical);
    }

    // follow() runs the function once at once, which gives the first false. The tagTips change
    // adds nothing; the hintBar change adds true, so the new value is already in place when a
    // follower runs.
    void aFollowerRunsNowAndOnItsOwnSettingOnly()
    {
        SettingsStore stored;
        PreferencesStore store(stored);
        LivePreferences live(store);
        QList<bool> seen;
        QObject receiver;
        live.follow(Setting::HintBar, &receiver, [&] { seen << live.value().hintBar; });
        QCOMPARE(seen, QList<bool>{false});
        live.change([](Preferences& p) { p.tagTips = false; });
        live.change([](Preferences& p) { p.hintBar = true; });
        QCOMPARE(seen, (QList<bool>{false, true}));
    }

    void aFollowerStopsWithItsReceiver()
    {
        SettingsStore stored;
        PreferencesStore store(stored);
        LivePreferences live(store);
        int runs = 0;
        {
            QObject receiver;
            live.follow(Setting::HintBar, &receiver, [&runs] { ++runs; });
        }
        live.change([](Preferences& p) { p.hintBar = true; });
        // The one run is the immediate one inside follow(). Had the connection outlived the
        // receiver, the change would have made it 2.
        QCOMPARE(runs, 1);
    }
};

MIRVANO_TEST_MAIN(TestLivePreferences)

#include "tst_livepreferences.moc"
