#include "mainwindowfixture.h"
#include "settings/passwordhash.h"
#include "settings/passwordprompt.h"
#include "testmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mirvano;

class TestPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pbkdf2KnownAnswers_data()
    {
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("1") << 1
                           << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("2") << 2
                           << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096") << 4096
                              << QByteArray(
                                     "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    }

    void pbkdf2KnownAnswers()
    {
        QFETCH(int, iterations);
        QFETCH(QByteArray, key);
        QCOMPARE(PasswordHash::pbkdf2("password", "salt", iterations, 32).toHex(), key);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "Sala Sana"
                              << "Sala Sana" << true;
        QTest::newRow("other case and blanks") << "Sala Sana"
                                               << "  sALA sana " << true;
        QTest::newRow("Finnish letters") << "Ääkkönen"
                                         << "ääKKÖNEN" << true;
        QTest::newRow("wrong") << "Sala Sana"
                               << "salasana" << false;
        QTest::newRow("empty stored, empty typed") << ""
                                                   << "" << true;
        QTest::newRow("empty typed") << "salainen"
                                     << "" << false;
    }

    void matching()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const QString hash = PasswordHash::make(stored);
        QVERIFY(PasswordHash::isHash(hash));
        QVERIFY(!hash.contains(stored.trimmed().toLower()) || stored.trimmed().isEmpty());
        QCOMPARE(PasswordHash::matches(typed, hash), accepted);
        // A store written before hashing keeps working by the same rule.
        QCOMPARE(PasswordHash::matches(typed, stored), accepted);
    }

    void saltMakesEveryHashDifferent() { QVERIFY(PasswordHash::make("a") != PasswordHash::make("a")); }

    void startUpAsksAndGoesOnOnlyWithTheRightPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<bool>("started");
        QTest::newRow("right, OK") << " KISSA " << true << true;
        QTest::newRow("right, close box") << "kissa" << false << true;
        QTest::newRow("wrong") << "koira" << true << false;
    }

    void startUpAsksAndGoesOnOnlyWithTheRightPassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressOk);
        QFETCH(bool, started);
        test::MainWindowFixture fx;
        fx.settings.write("Startup", "S_alasana", "t");
        fx.settings.write("Startup", "S_A_lasana", PasswordHash::make("Kissa"));
        fx.prompts.answerDialog([&](QDialog& dialog) {
            auto* prompt = dynamic_cast<PasswordPrompt*>(&dialog);
            if (!prompt)
                return int(QDialog::Rejected);
            prompt->passwordBox()->setText(typed);
            if (pressOk)
                dialog.findChild<QPushButton*>("Command1")->click();
            else
                dialog.close();
            return dialog.result();
        });
        QCOMPARE(fx.start(), started);
        QCOMPARE(fx.prompts.asked().constFirst().text, QString("Salasana suojaus"));
        QCOMPARE(fx.prompts.unexpected(), 0);
    }

    void noPasswordAskedWhenItIsOff()
    {
        test::MainWindowFixture fx;
        fx.settings.write("Startup", "S_alasana", "f");
        QVERIFY(fx.start());
        QVERIFY(fx.prompts.asked().isEmpty());
    }
};

MIRVANO_TEST_MAIN(TestPassword)
#include "tst_password.moc"
