/*
 * Checks the password question at start-up, using a main window fixture that answers dialogs from
 * the test. The settings are written first and, where a prompt is expected, its answer is set
 * next; both must be in place before start, since the prompt opens and closes within that call.
 * The outcome is read from what start returns, from the prompts recorded and from the settings
 * left behind.
 */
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
    // Runs after each test function and each data row, so an unsettled prompt fails the test that
    // left it.
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void startUpAsksAndGoesOnOnlyWithTheRightPassword_data()
    {
        QTest::addColumn<QString>("typed");
        // How the prompt is left: "ok", Enter in the box, the close box, or "peruuta".
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("started");
        QTest::newRow("right, OK") << " KISSA "
                                   << "ok" << true;
        QTest::newRow("right, Enter") << "kissa"
                                      << "enter" << true;
        // Closing the box counts as giving the answer, so the typed text decides here as it does
        // with OK. Only Peruuta refuses even the right password.
        QTest::newRow("right, close box") << "kissa"
                                          << "close" << true;
        QTest::newRow("wrong, OK") << "koira"
                                   << "ok" << false;
        QTest::newRow("wrong, Enter") << "koira"
                                      << "enter" << false;
        QTest::newRow("wrong, close box") << "koira"
                                          << "close" << false;
        QTest::newRow("right, but Peruuta") << "kissa"
                                            << "peruuta" << false;
    }

    void startUpAsksAndGoesOnOnlyWithTheRightPassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(bool, started);
        test::MainWindowFixture fx;
        // The two keys look alike: S_alasana is the switch, t or f, and S_A_lasana holds the
        // password. Three iterations are enough, since a hash verifies with the count it stores.
        fx.settings.write("Startup", "S_alasana", "t");
        fx.settings.write("Startup", "S_A_lasana", PasswordHash::make("Kissa", 3));
        fx.prompts.answerDialog([&](QDialog& dialog) {
            auto* prompt = dynamic_cast<PasswordPrompt*>(&dialog);
            // Another kind of dialog is turned down, as there is no password box to fill. The int
            // makes this return agree with the type of dialog.result(), which the lambda needs.
            if (!prompt)
                return int(QDialog::Rejected);
            prompt->passwordBox()->setText(typed);
            if (how == "ok")
                dialog.findChild<QPushButton*>("Command1")->click();
            else if (how == "enter")
                QTest::keyClick(prompt->passwordBox(), Qt::Key_Return);
            else if (how == "peruuta")
                dialog.findChild<QPushButton*>("Command2")->click();
            else
                dialog.close();
            // The click, key or close has already ended the dialog, so its own result is passed
            // on.
            return dialog.result();
        });
        QCOMPARE(fx.start(), started);
        QCOMPARE(fx.prompts.asked().constFirst().text, QString("Salasana suojaus"));
        QCOMPARE(fx.prompts.unexpected(), 0);
    }

    void anOlderPlainPasswordIsReplacedByItsHashOnceAccepted()
    {
        test::MainWindowFixture fx;
        fx.settings.write("Startup", "S_alasana", "t");
        fx.settings.write("Startup", "S_A_lasana", "Kissa");
        fx.prompts.answerDialog([](QDialog& dialog) {
            // The cast to a reference throws if another dialog comes up, so the test cannot go on
            // with the wrong one.
            dynamic_cast<PasswordPrompt&>(dialog).passwordBox()->setText("kissa ");
            dialog.findChild<QPushButton*>("Command1")->click();
            return dialog.result();
        });
        QVERIFY(fx.start());
        // The plain Kissa was accepted for the typed text under the same rule as a hash, and start
        // must then have written the hash over it.
        const QString stored = fx.settings.read("Startup", "S_A_lasana");
        QVERIFY(PasswordHash::isHash(stored));
        // The new hash still ignores case, whatever form was typed when it was made.
        QVERIFY(PasswordHash::matches("KISSA", stored));
        QVERIFY(!fx.settings.read("Startup", "S_A_lasana").contains("Kissa", Qt::CaseInsensitive));
    }

    void noPasswordAskedWhenItIsOff()
    {
        test::MainWindowFixture fx;
        fx.settings.write("Startup", "S_alasana", "f");
        QVERIFY(fx.start());
        // No answer was set, and none may be needed: start has to succeed without asking anything.
        QVERIFY(fx.prompts.asked().isEmpty());
    }
};

MIRVANO_TEST_MAIN(TestPasswordPrompt)
#include "tst_passwordprompt.moc"
