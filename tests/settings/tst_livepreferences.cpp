/*
 * Checks how loading and changing preferences reach those who listen. The tests build a settings
 * store, a preferences store on it and the live object on that, in this order, since each is made
 * from the one before. Loading must announce the settings in turn and then that it is done, and a
 * change must announce just what came out different. A follower runs at once, then on its own
 * setting, for as long as its receiver lives.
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

// Gives the settings in the order they were announced. The spy keeps each argument as a QVariant,
// so it is read back as a Setting.
QList<Setting> announced(const QSignalSpy& spy)
{
    QList<Setting> settings;
    for (const QList<QVariant>& arguments : spy)
        settings << arguments.at(0).value<Setting>();
    return settings;
}
} // namespace

class TestLivePreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so what one test stores,
    // such as Isommat_Napit, does not change the defaults of the next.
    void init() { test::TestEnvironment::clearSettings(); }

    void loadingAnnouncesEverySettingThenThatItLoaded()
    {
        SettingsStore settings;
        settings.write("Startup", "Isommat_Napit", "t");
        PreferencesStore store(settings);
        LivePreferences live(store);
        QList<QString> events;
        // Both signals write to one list, which shows their order against each other; two separate
        // spies would not.
        connect(&live, &LivePreferences::changed, this,
                [&events](Setting s) { events << QString::number(int(s)); });
        connect(&live, &LivePreferences::loaded, this, [&events] { events << QStringLiteral("loaded"); });
        live.load();
        QVERIFY(live.value().bigBrowseButtons);
        // Relies on WelcomeAtStart being the last setting, counted from 0: its number plus 1 is
        // the count of settings, and one more is for loaded.
        QCOMPARE(events.size(), int(Setting::WelcomeAtStart) + 2);
        QCOMPARE(events.constLast(), QString("loaded"));
        for (int i = 0; i <= int(Setting::WelcomeAtStart); ++i)
            QCOMPARE(events.at(i), QString::number(i));
    }

    void aChangeAnnouncesWhatItChanged_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<Setting>>("settings");
        QTest::newRow("nothing") << Edit([](Preferences&) {}) << QList<Setting>{};
        // tagTips is on by default, so an assignment that leaves the value as it was announces
        // nothing.
        QTest::newRow("the value it had")
            << Edit([](Preferences& p) { p.tagTips = true; }) << QList<Setting>{};
        QTest::newRow("bigger browse buttons") << Edit([](Preferences& p) { p.bigBrowseButtons = true; })
                                               << QList<Setting>{Setting::BigBrowseButtons};
        // One name in the fourth entry is enough, and the announcement names the favourites as a
        // whole.
        QTest::newRow("one favourite's name") << Edit([](Preferences& p) { p.favourites[3].name = "Kirjat"; })
                                              << QList<Setting>{Setting::Favourites};
        QTest::newRow("a colour") << Edit([](Preferences& p) { p.labelColour = QColor(Qt::red); })
                                  << QList<Setting>{Setting::LabelColour};
        QTest::newRow("the welcome window turned off")
            << Edit([](Preferences& p) { p.welcomeAtStart = false; })
            << QList<Setting>{Setting::WelcomeAtStart};
        QTest::newRow("two at once, in their order") << Edit([](Preferences& p) {
            p.textMarginTwips = 5000;
            p.hintBar = true;
        }) << QList<Setting>{Setting::TextMargin, Setting::HintBar};
    }

    void aChangeAnnouncesWhatItChanged()
    {
        QFETCH(Edit, edit);
        QFETCH(QList<Setting>, settings);
        SettingsStore stored;
        PreferencesStore store(stored);
        LivePreferences live(store);
        QSignalSpy spy(&live, &LivePreferences::changed);
        live.change(edit);
        // The lists are compared in order, so a setting announced twice or out of turn fails too.
        QCOMPARE(announced(spy), settings);
        // The same edit on fresh preferences gives the expected values, as the live object has
        // loaded nothing and starts from the same defaults.
        Preferences expected;
        edit(expected);
        QCOMPARE(live.value().favourites, expected.favourites);
        QCOMPARE(live.value().textMarginTwips, expected.textMarginTwips);
        QCOMPARE(live.value().bigBrowseButtons, expected.bigBrowseButtons);
    }

    void aFollowerRunsNowAndOnItsOwnSettingOnly()
    {
        SettingsStore stored;
        PreferencesStore store(stored);
        LivePreferences live(store);
        QList<bool> seen;
        QObject receiver;
        live.follow(Setting::HintBar, &receiver, [&] { seen << live.value().hintBar; });
        QCOMPARE(seen, QList<bool>{false});
        // Had this change run the follower, seen would hold false twice before the true.
        live.change([](Preferences& p) { p.tagTips = false; });
        live.change([](Preferences& p) { p.hintBar = true; });
        // The extra parentheses keep the comma in the list from splitting the macro's arguments.
        QCOMPARE(seen, (QList<bool>{false, true}));
    }

    void aFollowerStopsWithItsReceiver()
    {
        SettingsStore stored;
        PreferencesStore store(stored);
        LivePreferences live(store);
        int runs = 0;
        {
            // The receiver ends with this block while live goes on. The one run counted is the
            // immediate one made by follow; the change afterwards must add none.
            QObject receiver;
            live.follow(Setting::HintBar, &receiver, [&runs] { ++runs; });
        }
        live.change([](Preferences& p) { p.hintBar = true; });
        QCOMPARE(runs, 1);
    }
};

MIRVANO_TEST_MAIN(TestLivePreferences)

#include "tst_livepreferences.moc"
