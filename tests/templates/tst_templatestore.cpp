// The template store's rules without windows: listing, look-ups, the active template, and what
// "Uusi malli" and "Poista malli" do to the store.
#include "cards/fieldbinding.h"
#include "cards/sqlitedatabase.h"
#include "rtf/rtf.h"
#include "templaterows.h"
#include "templates/activetemplate.h"
#include "templates/templatebook.h"
#include "templates/templatestore.h"
#include "testenvironment.h"
#include "testmain.h"

#include <memory>

#include <QFile>
#include <QFileInfo>

using namespace mirvano;
using namespace mirvano::test;

namespace {
// The binding's value is rich text, so it goes as UTF-8 bytes through the RTF reader, and the
// tests compare the visible words instead of markup.
QString plain(const FieldBinding& binding)
{
    return rtf::plainText(binding.value().toUtf8());
}

// The editor's three boxes as plain bindings, and the book over them.
struct Book {
    // The three bindings must stand before the book: members are constructed in declaration order
    // and destroyed in reverse, so the boxes exist before the book is given them and outlive it.
    // The tests write to these same bindings and read them back to see what the book stores and
    // shows.
    TextFieldBinding title, text, source;
    TemplateBook book{TemplateBook::Parts{title, text, source}};
};
} // namespace

// Most tests seed the store with TemplateRows::set, whose rows give name, title, text and source
// in that order. They then drive TemplateStore, ActiveTemplate or TemplateBook and read the result
// back through the object or from the file itself.
class TestTemplateStore : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // The path is asked from the current environment on each call, so it may be used only between
    // init() and cleanup(); outside them the pointer is null.
    QString store() const { return env->programFolder() + "/mallit.mdb"; }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so rows set by
    // one case do not reach the next.
    void init() { env = std::make_unique<TestEnvironment>(); }
    // Runs after a failed case too, so the old environment is gone before the next init() builds
    // another.
    void cleanup() { env.reset(); }

    // Of the six rows, the two-space name and the empty name drop out. The second "Kirja" stays,
    // since duplicates are not merged, and " Väli " keeps its outer blanks because names are
    // tested for blankness but not trimmed.
    void listsEveryNameButBlankOnesInTableOrder()
    {
        QVERIFY(TemplateRows::set(store(), {{"Kirja", "", "", ""},
                                            {"  ", "", "", ""},
                                            {"Osoite", "", "", ""},
                                            {"", "", "", ""},
                                            {"Kirja", "", "", ""},
                                            {" Väli ", "", "", ""}}));
        Book b;
        QVERIFY(b.book.open());
        // The outer parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as separators of macro arguments.
        QCOMPARE(b.book.names(), (QStringList{"Kirja", "Osoite", "Kirja", " Väli "}));
        // Opening the book already shows the first template; no call to show() is needed.
        QCOMPARE(b.book.shownName(), QString("Kirja"));
    }

    void chooserLooksAtTheFirstHundredTemplates()
    {
        QList<TemplateRow> rows;
        // Row 3 gets a blank name inside the first hundred, and 150 rows reach well past the
        // limit.
        for (int i = 0; i < 150; ++i)
            rows << TemplateRow{i == 3 ? QString(" ") : QStringLiteral("Malli %1").arg(i), "", "", ""};
        QVERIFY(TemplateRows::set(store(), rows));
        // An empty optional means the store could not be read, which differs from an empty list,
        // so it is checked before being dereferenced.
        const std::optional<QStringList> names = TemplateStore::chooserNames();
        QVERIFY(names);
        // The first template and 99 more; the blank one among them is not listed.
        QCOMPARE(names->size(), 99);
        QCOMPARE(names->constFirst(), QString("Malli 0"));
        // The last name shows that the limit counts rows and not listed names: rows 0 to 99 are
        // read and row 3 is dropped. Had blanks been skipped before counting, the list would end
        // at "Malli 100".
        QCOMPARE(names->constLast(), QString("Malli 99"));
    }

    void lookUpFindsTheFirstMatchWithoutRegardToCase()
    {
        // Both names match "KIRJA" when case is ignored, so only table order decides, and the
        // differing titles tell which row was taken.
        QVERIFY(TemplateRows::set(store(), {{"kirja", "pieni", "", ""}, {"Kirja", "iso", "", ""}}));
        const TemplateLookup found = TemplateStore::lookUp("KIRJA");
        QCOMPARE(int(found.status), int(TemplateLookup::Status::Found));
        QCOMPARE(found.record.name, QString("kirja"));
        QCOMPARE(rtf::plainText(found.record.title.toUtf8()), QString("pieni"));
        QCOMPARE(int(TemplateStore::lookUp("Ei ole").status), int(TemplateLookup::Status::NotFound));
    }

    void aNameWithAnApostropheIsFoundLikeAnyOther()
    {
        // The name is bound as a value, never built into a condition.
        QVERIFY(TemplateRows::set(store(),
                                  {{"Kirja", "kirja", "", ""}, {"O'Brien.crf", "irlantilainen", "", ""}}));
        // The same name is tried by both routes, the active template and the book. "Kirja" stands
        // first in the table, so a look-up that fell back on the first row would show "kirja"
        // instead.
        ActiveTemplate active;
        active.loadByName("O'Brien.crf");
        QCOMPARE(active.title().toPlainText(), QString("irlantilainen"));
        Book b;
        QVERIFY(b.book.open());
        QVERIFY(b.book.show("O'Brien.crf"));
        QCOMPARE(b.book.shownName(), QString("O'Brien.crf"));
        QCOMPARE(plain(b.title), QString("irlantilainen"));
    }

    // Each false row differs from the wanted name in one respect only: the case of a letter, the
    // case of the extension, or a trailing blank.
    void loadByNameWantsTheExactName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("active");
        QTest::newRow("same") << "Osoiterekisteri.crf"
                              << "Osoiterekisteri.crf" << true;
        QTest::newRow("small first letter in the store") << "osoiterekisteri.crf"
                                                         << "Osoiterekisteri.crf" << false;
        QTest::newRow("capital extension wanted") << "OSOITE.crf"
                                                  << "OSOITE.CRF" << false;
        QTest::newRow("blank after the name") << "Osoite.crf "
                                              << "Osoite.crf" << false;
    }

    // Stricter than TemplateStore::lookUp, which accepts "KIRJA" for "kirja": here a name that
    // differs only in case activates nothing.
    void loadByNameWantsTheExactName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, wanted);
        QFETCH(bool, active);
        QVERIFY(TemplateRows::set(store(), {{stored, "otsikko", "teksti", "lähde"}}));
        ActiveTemplate t;
        // Old text is put in first so that a failed load can be seen to clear the title; without
        // it, an untouched title would look the same as a cleared one.
        t.title().setPlainText("vanha");
        t.loadByName(wanted);
        QCOMPARE(t.isActivated(), active);
        QCOMPARE(t.title().toPlainText(), active ? QString("otsikko") : QString());
    }

    void unreadableStoreIsSaidAndNothingIsCreated_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("remove");
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("not a database") << QByteArray("ei tietokanta, vain tekstiä\n").repeated(100) << false;
        // SQLite itself accepts a zero-length file as a new, empty database, so this case checks
        // that the store still counts it as unreadable.
        QTest::newRow("empty file") << QByteArray() << false;
    }

    void unreadableStoreIsSaidAndNothingIsCreated()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, remove);
        // Clearing the path first makes the "missing" row truly missing; the other rows then write
        // their own bytes there.
        QFile::remove(store());
        if (!remove) {
            // The block's end closes the file, which flushes the bytes to disk before the store is
            // read.
            QFile file(store());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QStringList problems;
        ActiveTemplate active;
        // The handler captures the list by reference, so the list is declared before the template
        // and outlives it.
        active.setStoreProblemHandler([&](const QString& error) { problems << error; });
        active.title().setPlainText("vanha");
        active.loadByName("Kirja.crf");
        QCOMPARE(problems.size(), 1);
        QVERIFY(!active.isActivated());
        // Both ways of loading report the problem, once per call, so the count goes from one to
        // two.
        active.loadDefault("Kirja");
        QCOMPARE(problems.size(), 2);
        Book b;
        QVERIFY(!b.book.open());
        QVERIFY(!b.book.error().isEmpty());
        QVERIFY(b.book.names().isEmpty());
        QVERIFY(!TemplateStore::chooserNames());
        // No new store appears over the user's data, and a damaged one is left as it was.
        QCOMPARE(QFileInfo::exists(store()), !remove);
        if (!remove) {
            QFile file(store());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
        QVERIFY(TemplateStore::unavailableMessage().startsWith("Mallitiedostoa ei voitu lukea:\n" + store()));
        // The flag doubles as the expected answer: the "not found" sentence appears for the
        // missing file and must not appear for a file that exists but cannot be read.
        QCOMPARE(TemplateStore::unavailableMessage().contains("Tiedostoa ei löydy."), remove);
    }

    // The decoy is stored ahead of the wanted name and is chosen to be what a wrong comparison
    // would hit first. Taken as a LIKE pattern, "100%" would match "100 valmis" and "a_b" would
    // match "aXb".
    void namesAreLookedUpAsValues_data()
    {
        QTest::addColumn<QString>("decoy");
        QTest::addColumn<QString>("wanted");
        QTest::newRow("quotes") << "Kirja lainattu"
                                << "Kirja \"lainattu\" 'näin'";
        QTest::newRow("percent is no wildcard") << "100 valmis"
                                                << "100%";
        QTest::newRow("underscore is no wildcard") << "aXb"
                                                   << "a_b";
        // Pasted into a condition, the quote after the "a" would end the string there, so the
        // decoy "a" would match and the rest would run as a statement of its own.
        QTest::newRow("semicolons and SQL") << "a"
                                            << "a'; DROP TABLE Mallit; --";
        // A name cut short by one character would equal the decoy.
        QTest::newRow("10,000 characters")
            << QString(9999, QLatin1Char('m')) << QString(10000, QLatin1Char('m'));
    }
    void namesAreLookedUpAsValues()
    {
        QFETCH(QString, decoy);
        QFETCH(QString, wanted);
        QVERIFY(TemplateRows::set(
            store(), {{decoy, "väärä", "väärä", "väärä"}, {wanted, "oikea", "teksti", "lähde"}}));
        const TemplateLookup found = TemplateStore::lookUp(wanted);
        QCOMPARE(found.status, TemplateLookup::Status::Found);
        QCOMPARE(found.record.name, wanted);
        // Two rows remaining shows that the look-up ran nothing hidden in the name.
        QCOMPARE(TemplateRows::of(store()).size(), 2);
        QCOMPARE(TemplateStore::chooserNames().value_or(QStringList()), (QStringList{decoy, wanted}));
    }

    void theChooserLooksAtTheFirstTemplatesOfAHugeStore()
    {
        QList<TemplateRow> rows;
        for (int i = 0; i < 10000; ++i)
            rows.append({QStringLiteral("Malli %1").arg(i), "otsikko", "teksti", ""});
        QVERIFY(TemplateRows::set(store(), rows));
        const QStringList names = TemplateStore::chooserNames().value_or(QStringList());
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(names.size(), qsizetype(TemplateStore::chooserLimit));
        // Numbering starts at 0, so with a limit of 100 the last listed name is "Malli 99".
        QCOMPARE(names.constLast(), QStringLiteral("Malli %1").arg(TemplateStore::chooserLimit - 1));
        // A template past the chooser's reach is still found by its name.
        QCOMPARE(TemplateStore::lookUp("Malli 9999").status, TemplateLookup::Status::Found);
    }

    void aStoreLockedByAnotherProgramIsSaidToBeInUse()
    {
        QVERIFY(TemplateRows::set(store(), {{"Kirja", "otsikko", "teksti", "lähde"}}));
        QString error;
        // This second connection plays the other program. Its exclusive transaction keeps the
        // store's own connection from reading until the rollback.
        const auto lockHolder = SqliteDatabase::open(store(), &error);
        QVERIFY2(lockHolder && lockHolder->exec("BEGIN EXCLUSIVE"), qPrintable(error));
        QVERIFY(!TemplateStore::chooserNames());
        // The message is fetched while the lock is still held, since after the rollback the store
        // is readable again.
        const QString message = TemplateStore::unavailableMessage();
        QVERIFY(message.contains("Tiedosto on toisen ohjelman käytössä. Yritä myöhemmin uudelleen."));
        // A locked store must not be described as damaged, as the user only has to wait.
        QVERIFY(!message.contains("vioittunut"));
        QVERIFY(lockHolder->exec("ROLLBACK"));
        QVERIFY(TemplateStore::chooserNames());
    }

    void defaultTemplateIgnoresCaseAndANameFoundNowhereKeepsTheActive()
    {
        ActiveTemplate t;
        // No rows are set here, so the template comes from what is there without the test's doing.
        t.loadDefault("KIRJA");
        QCOMPARE(t.title().toPlainText(), QString("Kirjan nimi"));
        // Unlike loadByName, which clears the title when the name is not found, a default that is
        // missing or has an empty name leaves the active template in place.
        t.loadDefault("Ei tällaista");
        QCOMPARE(t.title().toPlainText(), QString("Kirjan nimi"));
        t.loadDefault("");
        QCOMPARE(t.title().toPlainText(), QString("Kirjan nimi"));
    }

    void activationCopiesEveryPartBlankOnesToo()
    {
        ActiveTemplate t;
        t.title().setPlainText("vanha otsikko");
        t.text().setPlainText("vanha teksti");
        t.source().setPlainText("vanha lähde");
        // Blank text still counts as a part: the two spaces and the empty document both replace
        // the old words, because each arrives as rich text.
        t.activateEditorParts({TestEnvironment::rtfOf("  ").toUtf8(),
                               TestEnvironment::rtfOf("uusi teksti").toUtf8(),
                               TestEnvironment::rtfOf("").toUtf8()});
        QCOMPARE(t.title().toPlainText(), QString("  "));
        QCOMPARE(t.text().toPlainText(), QString("uusi teksti"));
        QCOMPARE(t.source().toPlainText(), QString());
        // No rich text at all is no part given.
        t.activateEditorParts({QByteArray(), TestEnvironment::rtfOf("").toUtf8(), QByteArray()});
        QCOMPARE(t.title().toPlainText(), QString("  "));
        QCOMPARE(t.text().toPlainText(), QString());
    }

    // A dash goes into an empty part only when the other part has text. Blanks count as empty, so
    // "Otsikko" with three spaces fills the text, while two empty parts are left alone.
    void dashFill_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fillTitle");
        QTest::addColumn<bool>("fillText");
        QTest::newRow("both empty") << ""
                                    << "" << false << false;
        QTest::newRow("title only") << "Otsikko"
                                    << "" << false << true;
        QTest::newRow("title only, text blanks") << "Otsikko"
                                                 << "   " << false << true;
        QTest::newRow("text only") << ""
                                   << "Teksti" << true << false;
        QTest::newRow("both") << "Otsikko"
                              << "Teksti" << false << false;
    }

    void dashFill()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, fillTitle);
        QFETCH(bool, fillText);
        QCOMPARE(TemplateBook::dashFill(title, text), (TemplateBook::DashFill{fillTitle, fillText}));
    }

    void newTemplateKeepsItsNameAsTypedAndStoresTheShownOnesEdits()
    {
        QVERIFY(TemplateRows::set(store(), {{"Eka", "", "", ""}}));
        Book b;
        QVERIFY(b.book.open());
        QVERIFY(!TemplateBook::isAcceptableName("   "));
        QVERIFY(TemplateBook::isAcceptableName(" Uusi "));
        b.title.setText(TestEnvironment::rtfOf("Otsikko"));
        // Starting a new template first stores the edits of the one shown, here "Eka" with its new
        // title, and then empties the boxes. The title typed above therefore lands in the first
        // row and not in the new one.
        b.book.startNew(" Uusi ");
        QCOMPARE(b.book.names(), (QStringList{"Eka", " Uusi "}));
        QCOMPARE(b.book.shownName(), QString(" Uusi "));
        QCOMPARE(plain(b.title), QString());
        b.text.setText(TestEnvironment::rtfOf("Uuden teksti"));
        QVERIFY(b.book.storeEdits());
        const QList<TemplateRow> rows = TemplateRows::of(store());
        QCOMPARE(rows.size(), 2);
        // The shown template got "-" for its empty text before the new one started.
        QCOMPARE(rows[0].title, QString("Otsikko"));
        QCOMPARE(rows[0].text, QString("-"));
        QCOMPARE(rows[1].name, QString(" Uusi "));
        QCOMPARE(rows[1].text, QString("Uuden teksti"));
    }

    void newTemplateInAnEmptyStore()
    {
        // A store with no rows is still readable: open() succeeds with an empty list, unlike the
        // missing or damaged file.
        QVERIFY(TemplateRows::set(store(), {}));
        Book b;
        QVERIFY(b.book.open());
        QVERIFY(b.book.names().isEmpty());
        b.book.startNew("Ensimmäinen");
        // The name given to startNew is enough for a row to be stored, even though the three boxes
        // were left empty.
        QVERIFY(b.book.storeEdits());
        QCOMPARE(TemplateRows::namesOf(store()), QStringList{"Ensimmäinen"});
    }

    void deleteAnsweredNoStoresEditsAndShowsTheFirst()
    {
        QVERIFY(TemplateRows::set(store(), {{"A", "a", "", ""}, {"B", "b", "", ""}, {"C", "c", "", ""}}));
        Book b;
        QVERIFY(b.book.open());
        QVERIFY(b.book.show("B"));
        b.text.setText(TestEnvironment::rtfOf("muokattu"));
        // With false the row stays in the store, but the pending edit to "B" is written and the
        // view still moves to the first template.
        b.book.remove(false);
        QCOMPARE(b.book.shownName(), QString("A"));
        QCOMPARE(TemplateRows::namesOf(store()), (QStringList{"A", "B", "C"}));
        QCOMPARE(TemplateRows::of(store())[1].text, QString("muokattu"));
    }

    void deleteLeavesTheListOfTheNamesThatRemain()
    {
        QVERIFY(TemplateRows::set(store(), {{"A", "", "", ""}, {"B", "", "", ""}, {"C", "", "", ""}}));
        Book b;
        QVERIFY(b.book.open());
        // The last template is deleted so that the jump to "A" can be told from a move to the
        // neighbour, which would be "B".
        QVERIFY(b.book.navigator().moveLast());
        b.book.remove(true);
        QCOMPARE(TemplateRows::namesOf(store()), (QStringList{"A", "B"}));
        QCOMPARE(b.book.names(), (QStringList{"A", "B"}));
        QCOMPARE(b.book.shownName(), QString("A"));
    }

    void deletingTheLastTemplateStartsAnEmptyOne()
    {
        QVERIFY(TemplateRows::set(store(), {{"Ainoa", "x", "y", ""}}));
        Book b;
        QVERIFY(b.book.open());
        // With no template left to show, the book goes over to adding a new one with empty boxes.
        b.book.remove(true);
        QVERIFY(TemplateRows::namesOf(store()).isEmpty());
        QVERIFY(b.book.names().isEmpty());
        QVERIFY(b.book.navigator().isAdding());
        QCOMPARE(plain(b.title), QString());
        // Nothing typed into it: closing adds nothing.
        QVERIFY(b.book.storeEdits());
        QVERIFY(TemplateRows::namesOf(store()).isEmpty());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included here, after the class it refers to.
MIRVANO_TEST_MAIN(TestTemplateStore)
#include "tst_templatestore.moc"
