#include "mainwindowfixture.h"
#include "settings/passwordhash.h"
#include "settings/passwordprompt.h"
#include "testmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mirvano;

class TestPasswordPrompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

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
        fx.settings.write("Startup", "S_A_lasana", PasswordHash::make("Kissa", 3));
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

MIRVANO_TEST_MAIN(TestPasswordPrompt)
#include "tst_passwordprompt.moc"
