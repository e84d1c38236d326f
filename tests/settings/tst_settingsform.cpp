/*
 * Exercises the settings form as plain data, with no window opened: how a typed folder is stored,
 * what the start password check answers, how preferences go into a form and back, and which chosen
 * file is accepted. Most tests come in pairs, where a _data slot fills a table and the slot of the
 * same name runs once per row and fetches the columns by name. SettingsForm::of makes a form from
 * Preferences, the test edits it, and applyTo writes it into a Preferences that is compared field
 * by field. Hashing is passed in as a function, so a readable fake can stand in for it.
 */
#include "settings/settingsform.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;

// Gives the enum the metatype that addColumn and QFETCH use to carry it through a table. The macro
// specialises a Qt template, so it has to stay outside any namespace and ahead of the first use in
// a column.
Q_DECLARE_METATYPE(SettingsForm::PasswordCheck)

class TestSettingsForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultFolderGetsOneTrailingSeparator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("backslashes get one more") << "C:\\Kortit"
                                                  << "C:\\Kortit\\";
        QTest::newRow("already ends in a backslash") << "C:\\Kortit\\"
                                                     << "C:\\Kortit\\";
        // The separator follows the style of the path: this one gets "/", while "C:\Kortit" above
        // gets a backslash.
        QTest::newRow("a Linux folder gets a slash") << "/home/aino/kortit"
                                                     << "/home/aino/kortit/";
        QTest::newRow("already ends in a slash") << "/home/aino/kortit/"
                                                 << "/home/aino/kortit/";
        // Trimming has to come before the separator is added. Otherwise the slash would land after
        // the trailing blank, as in "/srv/kortit /".
        QTest::newRow("blanks around are trimmed first") << "  /srv/kortit "
                                                         << "/srv/kortit/";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        // Blanks alone are neither trimmed to an empty text nor given a separator, unlike the
        // blanks around a real path.
        QTest::newRow("blanks are kept as typed") << "   "
                                                  << "   ";
    }

    void defaultFolderGetsOneTrailingSeparator()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(SettingsForm::storedFolder(typed), stored);
    }

    void passwordCheck_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("storedHash");
        QTest::addColumn<SettingsForm::PasswordCheck>("check");
        using Check = SettingsForm::PasswordCheck;
        QTest::newRow("not asked") << false << ""
                                   << "" << Check::NotAsked;
        QTest::newRow("not asked, typed") << false << "kissa"
                                          << "" << Check::NotAsked;
        QTest::newRow("asked, nothing anywhere") << true << ""
                                                 << "" << Check::Missing;
        // Blanks count as no password, so with no stored hash the result is the same as for an
        // empty box.
        QTest::newRow("asked, blanks only") << true << "   "
                                            << "" << Check::Missing;
        QTest::newRow("asked, typed") << true << "kissa"
                                      << "" << Check::Remind;
        // An empty box next to a stored hash means that the old password stays in force, so this
        // is Remind and not Missing.
        QTest::newRow("asked, stored one kept") << true << ""
                                                << "pbkdf2-sha256$3$c2FsdA==$a2V5" << Check::Remind;
    }

    void passwordCheck()
    {
        QFETCH(bool, asked);
        QFETCH(QString, typed);
        QFETCH(QString, storedHash);
        QFETCH(SettingsForm::PasswordCheck, check);
        SettingsForm form;
        form.passwordAtStart = asked;
        form.newPassword = typed;
        QCOMPARE(form.checkPassword(storedHash), check);
    }

    void applyTakesEveryFieldAndHashesOnlyANewPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hash");
        QTest::newRow("new password") << "Kissa"
                                      << "hash(Kissa)";
        QTest::newRow("none typed keeps the stored") << ""
                                                     << "vanha";
        QTest::newRow("blanks keep the stored") << "  "
                                                << "vanha";
    }

    void applyTakesEveryFieldAndHashesOnlyANewPassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, hash);
        Preferences before;
        // Stands for a hash saved earlier; the rows without a new password expect to find it
        // untouched.
        before.startPasswordHash = "vanha";
        before.windowSizeAtStart = WindowSizeAtStart::Maximised;
        before.titleStyle = TitleStyle::Unchanged;
        SettingsForm form = SettingsForm::of(before);
        form.defaultCardFile = "/k/a.crf";
        form.defaultTemplate = "Resepti";
        form.passwordAtStart = true;
        form.newPassword = typed;
        form.copyPicturesToProgramFolder = false;
        form.fullPathInTitle = false;
        form.bigBrowseButtons = true;
        form.tagTips = false;
        // Differs from the Maximised set in before, so the last check can tell a copied value from
        // one left alone.
        form.windowSizeAtStart = WindowSizeAtStart::Normal;
        form.defaultFolder = "/k";
        form.backgroundPicture = "/k/tausta.bmp";
        // Starting from a copy of before lets the fields that applyTo leaves alone show their old
        // values.
        Preferences after = before;
        // The fake wraps its argument, so the result shows both that it ran and on what: "Kissa"
        // gives "hash(Kissa)", and blanks hashed by mistake would give "hash(  )" instead of
        // "vanha".
        form.applyTo(after, [](const QString& password) { return "hash(" + password + ")"; });
        QCOMPARE(after.defaultCardFile, QString("/k/a.crf"));
        QCOMPARE(after.defaultTemplate, QString("Resepti"));
        QVERIFY(after.passwordAtStart);
        QCOMPARE(after.startPasswordHash, hash);
        QVERIFY(!after.copyPicturesToProgramFolder);
        QCOMPARE(after.titleStyle, TitleStyle::FileName);
        QVERIFY(after.bigBrowseButtons);
        QVERIFY(!after.tagTips);
        // The folder goes through the same separator rule as storedFolder: "/k" becomes "/k/".
        QCOMPARE(after.defaultFolder, QString("/k/"));
        QCOMPARE(after.backgroundPicture, QString("/k/tausta.bmp"));
        // The start window size is stored on its own, before the password is settled.
        QCOMPARE(after.windowSizeAtStart, WindowSizeAtStart::Maximised);
    }

    void formShowsThePreferences()
    {
        Preferences preferences;
        preferences.titleStyle = TitleStyle::FileName;
        preferences.windowSizeAtStart = WindowSizeAtStart::Normal;
        preferences.startPasswordHash = "salainen";
        preferences.defaultFolder = "/k/";
        const SettingsForm form = SettingsForm::of(preferences);
        QVERIFY(!form.fullPathInTitle);
        QCOMPARE(form.windowSizeAtStart, WindowSizeAtStart::Normal);
        // The hash is never shown back.
        QVERIFY(form.newPassword.isEmpty());
        QCOMPARE(form.defaultFolder, QString("/k/"));
    }

    void chosenFileRule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("existing file") << "/k/a.crf" << true << true;
        QTest::newRow("missing file") << "/k/b.crf" << false << false;
        // The file is said to exist in the pattern rows, so only the pattern rule can turn the
        // choice down.
        QTest::newRow("the pattern itself") << "*.crf" << true << false;
        QTest::newRow("the pattern in capitals") << "*.CRF" << true << false;
        // "*.*" is refused although the pattern passed in is "*.crf", and blanks around it do not
        // hide it.
        QTest::newRow("all files") << " *.* " << true << false;
    }

    void chosenFileRule()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, exists);
        QFETCH(bool, accepted);
        QCOMPARE(SettingsForm::acceptsChosenFile(chosen, "*.crf", exists), accepted);
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included after the class, or its
// meta-object code is missing.
MIRVANO_TEST_MAIN(TestSettingsForm)
#include "tst_settingsform.moc"
