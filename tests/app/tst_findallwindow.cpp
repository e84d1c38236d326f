// "Etsi kaikki" as the user meets it: the command builds the index, the list follows the typing
// with its count, Enter and a double click show the card with the hit selected, and a screen
// reader hears what is shown.
#include "editing/richtextbox.h"
#include "language/voikko.h"
#include "mainwindowfixture.h"
#include "search/findallcommand.h"
#include "search/findallwindow.h"
#include "searchindex/searchindex.h"
#include "searchindex/wordforms.h"
#include "testmain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

using namespace mirvano;
using test::CardRow;
using test::MainWindowFixture;

// The tests work on a window over four known cards, or on a fixture of their own. Results may
// arrive after the key press has returned, so the tests wait with QTRY_COMPARE, which lets events
// run until the value fits or time runs out. Once the count is there, the rows are compared
// directly.
class TestFindAllWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> fx;
    // Kept so that a test can open the index of the same card file a second time.
    QString m_file;

    // Starts the program on the four cards, gives the command and returns the window, or null if
    // any step fails. QVERIFY cannot be used here, since it returns without a value, so each
    // caller checks the pointer before going on.
    FindAllWindow* openFindAll()
    {
        fx = std::make_unique<MainWindowFixture>();
        // The cards get the row ids 1 to 4 in this order. The word "hauki" is in the text of card
        // 1, in capitals in the text of card 3 and in the source of card 4; the title of card 3
        // has only the form "Hauen", and card 2 has neither.
        m_file =
            fx->env.makeCardFile("Etsi.crf", QList<CardRow>{{"Kalat", "hauki ja ahven", "Kalakirja", "", ""},
                                                            {"Linnut", "harakka", "Lintukirja", "", ""},
                                                            {"Hauen pyynti", "uistin ja HAUKI", "", "", ""},
                                                            {"Puut", "koivu", "Hauki-lehti", "", ""}});
        if (!fx->start(m_file))
            return nullptr;
        QAction* command = fx->action(Command::FindAll);
        if (!command->isEnabled())
            return nullptr;
        command->trigger();
        FindAllWindow* window = fx->window->findAll().openWindow();
        // Key presses and focus checks need the window to be the active one.
        if (window)
            QApplication::setActiveWindow(window);
        return window;
    }

    // Finds a control by its object name. The result is null when no child has that name or the
    // child is of another type.
    template <class T> static T* part(FindAllWindow* window, const char* name)
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // Reads the texts from the model rather than from the screen, so rows scrolled out of sight
    // are included.
    static QStringList column(FindAllWindow* window, int column)
    {
        QStringList shown;
        const QAbstractItemModel* model = part<QTreeView>(window, "etsiKaikkiLista")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, column).data().toString();
        return shown;
    }

    static QString count(FindAllWindow* window) { return part<QLabel>(window, "etsiKaikkiMaara")->text(); }

private Q_SLOTS:
    // The fixture is a member and would otherwise live on into the next test. Qt Test calls this
    // also when a test has stopped at a failed check.
    void cleanup() { fx.reset(); }

    void theCommandAsDesigned()
    {
        fx = std::make_unique<MainWindowFixture>();
        QVERIFY(fx->start(fx->env.makeCardFile("Yksi.crf", QStringList{"kala"})));
        QAction* command = fx->action(Command::FindAll);
        QCOMPARE(command->text(), QString("Etsi kaikki"));
        QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(command->isEnabled());
        // The action is looked for beneath the menu bar, so having only the shortcut would not be
        // enough.
        QVERIFY(fx->window->menuBar()->findChild<QAction*>("mEtsiKaikki"));
    }

    // Finnish has "kortti" after one and "korttia" after other numbers, and zero is told in words
    // without a number.
    void theCountReadsAsFinnish_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0 << "Ei osumia";
        QTest::newRow("one") << 1 << "1 kortti";
        QTest::newRow("two") << 2 << "2 korttia";
        // The thousands are set apart by a no-break space. The escape takes exactly four hex
        // digits, so the 555 after it is plain text.
        QTest::newRow("thousands") << 92555 << QString("92\u00A0555 korttia");
    }
    void theCountReadsAsFinnish()
    {
        QFETCH(int, cards);
        QFETCH(QString, shown);
        QCOMPARE(FindAllWindow::countText(cards), shown);
    }

    // Typing lists every card whose fields hold the word, with the field and the hit's
    // surroundings; each key abandons the query before.
    void theListFollowsTheTyping()
    {
        FindAllWindow* window = openFindAll();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Etsi kaikki"));
        // The first use built the index inside the card file.
        QCOMPARE(SearchIndex::open(m_file)->state(), SearchIndex::State::Ready);
        auto* word = part<QLineEdit>(window, "etsiKaikkiSana");
        // The word field has the focus at once, so the user can type without a click.
        QCOMPARE(QApplication::focusWidget(), word);
        QTest::keyClicks(word, "hau");
        QTRY_COMPARE(count(window), QString("3 korttia"));
        QTest::keyClicks(word, "ki");
        QTRY_COMPARE(count(window), QString("3 korttia"));
        QCOMPARE(column(window, 0), (QStringList{"Kalat", "Hauen pyynti", "Puut"}));
        // Card 3 is listed by its text, since its title has "Hauen" and not "hauki". Card 4 has
        // the word only in its source.
        QCOMPARE(column(window, 1), (QStringList{"Teksti", "Teksti", "Tietolähde"}));
        // Upper and lower case match each other, but each row shows the text as the card has it.
        QCOMPARE(column(window, 2), (QStringList{"hauki ja ahven", "uistin ja HAUKI", "Hauki-lehti"}));
        // The word becomes "haukin", which no card holds; the Backspace below brings "hauki" back
        // and the same three cards with it.
        QTest::keyClick(word, Qt::Key_N);
        QTRY_COMPARE(count(window), QString("Ei osumia"));
        QCOMPARE(column(window, 0), QStringList());
        QTest::keyClick(word, Qt::Key_Backspace);
        QTRY_COMPARE(count(window), QString("3 korttia"));
        // Only the titles.
        auto* fields = part<QComboBox>(window, "etsiKaikkiKentat");
        QCOMPARE(fields->currentText(), QString("Kaikki kentät"));
        // Limits the search to titles. "hauki" is in none of them, while "hauen" further down is
        // in the title of card 3.
        fields->setCurrentIndex(1);
        QTRY_COMPARE(count(window), QString("Ei osumia"));
        word->clear();
        QTest::keyClicks(word, "hauen");
        QTRY_COMPARE(count(window), QString("1 kortti"));
        QCOMPARE(column(window, 0), QStringList{"Hauen pyynti"});
    }

    // "Kaikki taivutusmuodot" finds the forms of the word, builds the base-form lists, is
    // remembered as a setting and shows the form found as the row's hit.
    void theFormsChoiceFindsEveryForm()
    {
        FindAllWindow* window = openFindAll();
        QVERIFY(window);
        auto* forms = part<QCheckBox>(window, "etsiKaikkiMuodot");
        QVERIFY(forms);
        QVERIFY(forms->isEnabled());
        QVERIFY(!forms->isChecked());
        QCOMPARE(forms->text(), QString("Kaikki &taivutusmuodot"));
        auto* word = part<QLineEdit>(window, "etsiKaikkiSana");
        QTest::keyClicks(word, "hauki");
        QTRY_COMPARE(count(window), QString("3 korttia"));
        // The next stop after the field choice, turned on with Space.
        auto* fields = part<QComboBox>(window, "etsiKaikkiKentat");
        fields->setFocus();
        // Tab must lead straight from the field choice to the check box, and Space turn it on, so
        // the choice works without a mouse.
        QTest::keyClick(fields, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), forms);
        QTest::keyClick(forms, Qt::Key_Space);
        QVERIFY(forms->isChecked());
        // The setting follows the check box at once, without the window being closed.
        QVERIFY(fx->window->preferences().value().findAllForms);
        // "Hauen" in a title is a form of "hauki"; "Hauki-lehti" holds it as a part.
        QTRY_COMPARE(count(window), QString("3 korttia"));
        QCOMPARE(column(window, 0), (QStringList{"Kalat", "Hauen pyynti", "Puut"}));
        // The count is three as before, so the change shows in the fields: card 3 is now listed by
        // its title, where "Hauen" counts as a hit.
        QCOMPARE(column(window, 1), (QStringList{"Teksti", "Otsikko", "Tietolähde"}));
        // A second index object on the same card file shows that the base-form lists are stored in
        // the file and not only held by the window.
        const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_file);
        auto table = std::make_shared<const WordForms>();
        index->useForms(table, false);
        QVERIFY(index->formsReady());
        word->clear();
        QTest::keyClicks(word, "lintu");
        QTRY_COMPARE(count(window), QString("1 kortti"));
        // "Linnut" is a form of "lintu", so the title is the hit shown, although the source
        // "Lintukirja" holds the letters themselves.
        QCOMPARE(column(window, 2), QStringList{"Linnut"});
        forms->click();
        QVERIFY(!fx->window->preferences().value().findAllForms);
        QTRY_COMPARE(count(window), QString("1 kortti"));
        // The count is one with or without the forms, so it cannot tell when the new query is
        // done. The test waits for the row itself to change: without forms only "Lintukirja" holds
        // the typed letters.
        QTRY_COMPARE(column(window, 2), QStringList{"Lintukirja"});
    }

    // Without the dictionary the choice is greyed out and the window says why in Finnish.
    void withoutTheDictionaryTheChoiceIsGreyedOut()
    {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        const QString empty =
            QDir::tempPath() + QStringLiteral("/ei-sanastoa-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(QDir().mkpath(empty));
        Voikko::setDictionaryFolder(empty);
        FindAllWindow* window = openFindAll();
        // Put back before the first check that could end the test, or the tests after this one
        // would also run without a dictionary.
        Voikko::setDictionaryFolder(QString());
        QDir(empty).removeRecursively();
        QVERIFY(window);
        auto* forms = part<QCheckBox>(window, "etsiKaikkiMuodot");
        // The box stays greyed out although the folder setting has been put back by now.
        QVERIFY(!forms->isEnabled());
        auto* note = part<QLabel>(window, "etsiKaikkiMuodotHuom");
        QVERIFY(note);
        QVERIFY(note->text().contains(QStringLiteral("sanasto")));
        // The reason is also the box's accessible description, so a screen reader user gets it
        // too.
        QCOMPARE(forms->accessibleDescription(), note->text());
        QTest::keyClicks(part<QLineEdit>(window, "etsiKaikkiSana"), "hauki");
        // The ordinary search works without the dictionary.
        QTRY_COMPARE(count(window), QString("3 korttia"));
    }

    // A list longer than the rows kept whole: a row far down reads its title and context again when
    // shown, as the query found them, and Enter on it shows its card.
    void rowsFarDownAreReadAgainWhenShown()
    {
        fx = std::make_unique<MainWindowFixture>();
        QList<CardRow> cards;
        for (int i = 0; i < 1300; ++i)
            cards.append(
                {QStringLiteral("Kortti %1").arg(i), QStringLiteral("sana lahna %1").arg(i), "", "", ""});
        m_file = fx->env.makeCardFile("Pitka.crf", cards);
        QVERIFY(fx->start(m_file));
        fx->action(Command::FindAll)->trigger();
        FindAllWindow* window = fx->window->findAll().openWindow();
        QVERIFY(window);
        QTest::keyClicks(part<QLineEdit>(window, "etsiKaikkiSana"), "lahna");
        // The count covers all 1300 cards, also those whose rows are not kept whole.
        QTRY_COMPARE(count(window), QString("1\u00A0300 korttia"));
        auto* list = part<QTreeView>(window, "etsiKaikkiLista");
        const QAbstractItemModel* model = list->model();
        // The first and the last row, and the two on either side of the thousandth.
        for (const int row : {0, 999, 1000, 1299}) {
            // A row's title may come only after it has been asked for, so this line waits; the
            // other columns are compared once it is there.
            QTRY_COMPARE(model->index(row, 0).data().toString(), QStringLiteral("Kortti %1").arg(row));
            QCOMPARE(model->index(row, 1).data().toString(), QString("Teksti"));
            QCOMPARE(model->index(row, 2).data().toString(), QStringLiteral("sana lahna %1").arg(row));
            // The place in the shown context where the hit begins: "sana " is five characters
            // long, so "lahna" starts at 5.
            QCOMPARE(model->index(row, 2).data(Qt::UserRole + 1).toLongLong(), 5);
        }
        list->setCurrentIndex(model->index(1250, 0));
        QTest::keyClick(list, Qt::Key_Return);
        // Rows count from 0 and row ids from 1, so row 1250 is the card with id 1251.
        QCOMPARE(fx->navigator().currentRowId(), 1251);
        QCOMPARE(fx->box(2)->textCursor().selectedText(), QString("lahna"));
    }

    // Enter shows the chosen card in the main window with the hit selected, and the window stays
    // open; the arrows choose, a double click shows too.
    void enterShowsTheCardWithTheHitSelected()
    {
        FindAllWindow* window = openFindAll();
        QVERIFY(window);
        auto* word = part<QLineEdit>(window, "etsiKaikkiSana");
        QTest::keyClicks(word, "hauki");
        QTRY_COMPARE(count(window), QString("3 korttia"));
        // The keys go to the word field, yet they move the choice in the list. One step down leads
        // to the second row, card 3, so the first row was already chosen when the results came.
        QTest::keyClick(word, Qt::Key_Down);
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(fx->navigator().currentRowId(), 3);
        // Box 2 holds the text. The selection has the card's own capitals, not the letters typed.
        QCOMPARE(fx->box(2)->textCursor().selectedText(), QString("HAUKI"));
        QVERIFY(window->isVisible());
        QTest::keyClick(word, Qt::Key_Down);
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(fx->navigator().currentRowId(), 4);
        // The hit of card 4 is in its source, so the selection must be in box 3 and not in the
        // text.
        QCOMPARE(fx->box(3)->textCursor().selectedText(), QString("Hauki"));
        auto* list = part<QTreeView>(window, "etsiKaikkiLista");
        // visualRect gives a place within the viewport, so the clicks are sent to the viewport and
        // not to the list itself.
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
        // The arrows had left card 4 shown, so card 1 here comes from the row under the mouse.
        QCOMPARE(fx->navigator().currentRowId(), 1);
        QCOMPARE(fx->box(2)->textCursor().selectedText(), QString("hauki"));
        QVERIFY(window->isVisible());
    }

    // A card saved in the main window is found by the next query.
    void aSavedEditIsFound()
    {
        FindAllWindow* window = openFindAll();
        QVERIFY(window);
        QVERIFY(fx->navigator().moveToRowId(2));
        // textCursor returns a copy, so moving it has no effect on the box until it is set back.
        QTextCursor end = fx->box(2)->textCursor();
        end.movePosition(QTextCursor::End);
        fx->box(2)->setTextCursor(end);
        fx->box(2)->setFocus();
        QTest::keyClicks(fx->box(2), " ja hauki");
        // Saved before the search, because the query reads the card file and its index, not the
        // text in the box.
        QVERIFY(fx->session().save());
        auto* word = part<QLineEdit>(window, "etsiKaikkiSana");
        QTest::keyClicks(word, "hauki");
        QTRY_COMPARE(count(window), QString("4 korttia"));
        // The edited card comes in its place among the others, second by card order, and not at
        // the end.
        QCOMPARE(column(window, 0), (QStringList{"Kalat", "Linnut", "Hauen pyynti", "Puut"}));
    }

    // Each control's accessible name is what its label shows; the count and the rows read as shown.
    void aScreenReaderHearsWhatIsShown()
    {
        FindAllWindow* window = openFindAll();
        QVERIFY(window);
        // The control's object name and the accessible name it must have. The loop asks both the
        // widget and the accessibility interface, since a reader uses the second.
        const QList<std::pair<const char*, QString>> named{{"etsiKaikkiSana", "Etsittävä sana"},
                                                           {"etsiKaikkiKentat", "Kentät"},
                                                           {"etsiKaikkiLista", "Löydetyt kortit"},
                                                           {"etsiKaikkiNayta", "Näytä kortti"},
                                                           {"etsiKaikkiSulje", "Sulje"}};
        for (const auto& [name, accessibleName] : named) {
            QWidget* control = part<QWidget>(window, name);
            QVERIFY2(control, name);
            QCOMPARE(control->accessibleName(), accessibleName);
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(control);
            QVERIFY(shown);
            // On Linux a choice box is heard by its label and its value.
            if (shown->role() == QAccessible::ComboBox) {
                const auto labels = shown->relations(QAccessible::Label);
                QCOMPARE(labels.size(), 1);
                // The label's text has an & for its shortcut key and ends in a colon; the
                // accessible name has neither.
                QCOMPARE(labels.constFirst().first->text(QAccessible::Name).remove(u'&'),
                         accessibleName + u':');
                QCOMPARE(shown->text(QAccessible::Value), QString("Kaikki kentät"));
                continue;
            }
            QCOMPARE(shown->text(QAccessible::Name), accessibleName);
        }
        // The labels name the boxes they stand by.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // A label without a buddy names no control and is passed over.
            if (!label->buddy())
                continue;
            QString caption = label->text().remove(u'&');
            // Drops the colon at the end, so "Kentät:" is compared as "Kentät".
            caption.chop(1);
            QCOMPARE(label->buddy()->accessibleName(), caption);
        }
        auto* word = part<QLineEdit>(window, "etsiKaikkiSana");
        QTest::keyClicks(word, "kirja");
        // "kirja" is found inside "Kalakirja" and "Lintukirja", so a hit need not begin a word.
        QTRY_COMPARE(count(window), QString("2 korttia"));
        QCOMPARE(part<QLabel>(window, "etsiKaikkiMaara")->accessibleName(), QString("2 korttia"));
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(part<QTreeView>(window, "etsiKaikkiLista"));
        QVERIFY(list && list->tableInterface());
        QCOMPARE(list->tableInterface()->rowCount(), 2);
        // Row 1 and column 2 count from 0: the second card found and its context.
        QAccessibleInterface* cell = list->tableInterface()->cellAt(1, 2);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QString("Lintukirja"));
        QCOMPARE(list->tableInterface()->columnDescription(1), QString("Kenttä"));
    }

    // Another card file closes the window: it lists only the cards of its own file.
    void anotherCardFileClosesTheWindow()
    {
        // A QPointer turns null when its window is destroyed, so it can be tested afterwards where
        // a plain pointer would dangle.
        QPointer<FindAllWindow> window = openFindAll();
        QVERIFY(window);
        QVERIFY(fx->session().open(fx->env.makeCardFile("Toinen.crf", QStringList{"muu"})));
        // No events are run between the open and this line, so the window must be gone when open
        // returns and not merely be marked for deletion later.
        QVERIFY(!window);
        QVERIFY(!fx->window->findAll().openWindow());
    }
};

MIRVANO_TEST_MAIN(TestFindAllWindow)
#include "tst_findallwindow.moc"
