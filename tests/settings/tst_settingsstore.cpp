#include "settings/optionstate.h"
#include "settings/settingsstore.h"
#include "settings/vbcolour.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

using namespace mirvano;

class TestSettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { test::TestEnvironment::clearSettings(); }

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

    void valuesSurviveAnotherStoreAndDeleteAllRemovesEverySection()
    {
        {
            SettingsStore store;
            store.write("Startup", "Oletus", "/tmp/ä ö/kortit.crf");
            store.write("muut", "marginaali", "12000");
            store.write("Paikka", "Paikka1", "/home");
            store.sync();
        }
        SettingsStore store;
        QCOMPARE(store.read("Startup", "Oletus"), QString("/tmp/ä ö/kortit.crf"));
        QVERIFY(store.fileName().endsWith("Mirvano/Mirvano.ini"));
        store.deleteAll();
        for (const auto& [section, key] :
             {std::pair{"Startup", "Oletus"}, {"muut", "marginaali"}, {"Paikka", "Paikka1"}})
            QCOMPARE(SettingsStore().read(section, key, "x"), QString("x"));
    }

    void emptyStoreGivesTheDefaults()
    {
        OptionState state;
        state.DefaultCardFile = "jotain";
        state.readStartup(SettingsStore());
        QCOMPARE(state.TagTipsOn, QString("True"));
        QCOMPARE(state.PasswordAtStart, QString("f"));
        QCOMPARE(state.StartPassword, QString());
        QCOMPARE(state.CopyPicturesToProgramFolder, QString("t"));
        QCOMPARE(state.FullPathInTitle, QString("t"));
        QCOMPARE(state.DefaultCardFile, QString());
        QCOMPARE(state.DefaultFolder, QString());
        QCOMPARE(state.BackgroundPicture, QString());
        QCOMPARE(state.DefaultTemplate, QString());
        QCOMPARE(state.BigBrowseButtons, QString("f"));
        QCOMPARE(state.StartWindowSize, QString("kutenviimeksi"));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(state.FavouriteNames[i].isEmpty());
            QVERIFY(state.FavouriteFiles[i].isEmpty());
        }
    }

    void saveSettingGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("writtenKeys");
        const QStringList asetus = {"S_alasana", "Kuvat_k",  "koko_p",      "S_A_lasana",    "Oletus",
                                    "OletusHak", "Tausta_k", "OletusMalli", "Isommat_Napit", "TagTips"};
        QTest::newRow("asetus") << "asetus" << asetus;
        for (int n = 0; n < 5; ++n)
            QTest::addRow("pikanappi%d", n)
                << QString("pikanappi%1").arg(n)
                << QStringList{QString("Pikanimi%1").arg(n), QString("Pikakortti%1").arg(n)};
        QTest::newRow("pikanappi5") << "pikanappi5" << QStringList();
        QTest::newRow("capital Asetus") << "Asetus" << QStringList();
        QTest::newRow("pikanappi") << "pikanappi" << QStringList();
        QTest::newRow("pikanappi00") << "pikanappi00" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }

    void saveSettingGroup()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, writtenKeys);
        OptionState state;
        state.PasswordAtStart = "t";
        state.CopyPicturesToProgramFolder = "f";
        state.FullPathInTitle = "f";
        state.StartPassword = "tiiviste";
        state.DefaultCardFile = "/a/b.crf";
        state.DefaultFolder = "/a/";
        state.BackgroundPicture = "/a/tausta.bmp";
        state.DefaultTemplate = "Kirja";
        state.BigBrowseButtons = "t";
        state.TagTipsOn = "False";
        for (int i = 0; i < 5; ++i) {
            state.FavouriteNames[i] = QString("nimi%1").arg(i);
            state.FavouriteFiles[i] = QString("/f%1.crf").arg(i);
        }
        SettingsStore store;
        SaveSettingGroup(group, state, store);
        const QStringList every = {"S_alasana",     "Kuvat_k",     "koko_p",    "S_A_lasana",
                                   "Oletus",        "OletusHak",   "Tausta_k",  "OletusMalli",
                                   "Isommat_Napit", "TagTips",     "Pikanimi0", "Pikakortti0",
                                   "Pikanimi1",     "Pikakortti1", "Pikanimi2", "Pikakortti2",
                                   "Pikanimi3",     "Pikakortti3", "Pikanimi4", "Pikakortti4"};
        for (const QString& key : every)
            QCOMPARE(store.read("Startup", key, "<absent>") != "<absent>", writtenKeys.contains(key));
        if (group == "asetus") {
            OptionState back;
            back.readStartup(store);
            QCOMPARE(back.PasswordAtStart, QString("t"));
            QCOMPARE(back.StartPassword, QString("tiiviste"));
            QCOMPARE(back.DefaultCardFile, QString("/a/b.crf"));
            QCOMPARE(back.DefaultFolder, QString("/a/"));
            QCOMPARE(back.DefaultTemplate, QString("Kirja"));
            QCOMPARE(back.BigBrowseButtons, QString("t"));
            QCOMPARE(back.TagTipsOn, QString("False"));
            QCOMPARE(back.FullPathInTitle, QString("f"));
        }
        if (group == "pikanappi3") {
            QCOMPARE(store.read("Startup", "Pikanimi3"), QString("nimi3"));
            QCOMPARE(store.read("Startup", "Pikakortti3"), QString("/f3.crf"));
        }
    }

    void textConversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("boolean"); // -1: fallback
        QTest::newRow("True") << "True" << -7 << 1;
        QTest::newRow("false lower") << "false" << -7 << 0;
        QTest::newRow("one") << "1" << 1 << 1;
        QTest::newRow("zero") << "0" << 0 << 0;
        QTest::newRow("leading number") << "12000 twipsiä" << 12000 << -1;
        QTest::newRow("spaces") << "  10080 " << 10080 << 1;
        QTest::newRow("negative") << "-5" << -5 << 1;
        QTest::newRow("garbage") << "abc" << -7 << -1;
        QTest::newRow("empty") << "" << -7 << -1;
    }

    void textConversions()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(int, boolean);
        QCOMPARE(SettingsText::toInt(text, -7), number);
        QCOMPARE(SettingsText::toBool(text, true), boolean == -1 ? true : boolean == 1);
        QCOMPARE(SettingsText::toBool(text, false), boolean == -1 ? false : boolean == 1);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red in the low byte") << "255" << true << QColor(255, 0, 0);
        QTest::newRow("blue in the third byte") << QString::number(0xFF0000) << true << QColor(0, 0, 255);
        QTest::newRow("light yellow") << QString::number(0xC0FFFF) << true << QColor(0xFF, 0xFF, 0xC0);
        QTest::newRow("not a number") << "keltainen" << false << QColor();
        QTest::newRow("negative") << "-1" << false << QColor();
        QTest::newRow("too large") << "4294967296" << false << QColor();
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QColor, colour);
        const std::optional<QColor> parsed = VbColour::parse(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(*parsed, colour);
            QCOMPARE(VbColour::format(*parsed), text);
        }
    }

    void systemColourNumbersNameThePalette()
    {
        const std::optional<QColor> window = VbColour::parse(QString::number(0x80000005u));
        QVERIFY(window.has_value());
        QCOMPARE(*window, QGuiApplication::palette().color(QPalette::Base));
    }
};

MIRVANO_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
