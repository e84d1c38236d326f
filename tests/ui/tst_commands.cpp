/*
 * Checks the command table, the registry that turns it into actions and menus, and the toolbar
 * images that show the same actions, all in a bare main window. init() builds a fresh Commands
 * before each test and each data row, so a test meets the state left by construction and nothing
 * carries over. A slot ending in _data fills a table, and Qt Test runs the slot of the same name
 * once for each of its rows. The expected menus, keys and picture states are written out here, so
 * a change to a menu or a key needs a matching change in these rows.
 */
#include "testmain.h"
#include "ui/commandregistry.h"
#include "ui/commandtable.h"
#include "ui/toolbar.h"
#include "ui/toolbarimage.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace mirvano;

namespace {

// The main window's command surfaces, without the rest of the window.
struct Commands {
    // The order matters: the registry takes the window's menu bar, which QMainWindow creates on
    // the first call of menuBar(), and the toolbar takes a reference to the finished registry.
    Commands()
    {
        window.resize(640, 400);
        client = new QWidget(&window);
        window.setCentralWidget(client);
        registry = new CommandRegistry(window.menuBar(), &window);
        // The pointer is not kept. The tests reach the toolbar through the images that image()
        // finds below client.
        new Toolbar(*registry, client);
    }

    // Searches client and everything below it, and gives nullptr when no image has the name, so
    // callers check the result before using it. The name is read as Latin-1, which suits the plain
    // ASCII names of the images.
    ToolbarImage* image(const char* name) const
    {
        return client->findChild<ToolbarImage*>(QString::fromLatin1(name));
    }

    // Held by value: when Commands goes, the window goes too and deletes its child widgets, client
    // among them. That is why the pointers below are never deleted here.
    QMainWindow window;
    QWidget* client = nullptr;
    CommandRegistry* registry = nullptr;
};

// Finds the table row behind an action, going from the object name back to the spec. The search is
// linear and returns the first match, so it relies on object names being unique among the rows it
// is asked for.
const CommandSpec& specNamed(const QString& objectName)
{
    for (const CommandSpec& spec : commandTable()) {
        if (QString::fromUtf8(spec.objectName) == objectName)
            return spec;
    }
    // qFatal() ends the whole run and does not return, so the function needs no value for an
    // unknown name.
    qFatal("no command named %s", qPrintable(objectName));
}

// Keeps the order of the actions and adds one entry per action, so comparing two such lists also
// shows a missing, extra or moved item.
QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

} // namespace

// Lets a picture state be stored in a QVariant, which a test data column needs; see the "released"
// column of pressOrReleaseTriggers_data().
Q_DECLARE_METATYPE(mirvano::ToolbarImage::Picture)

class TestCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so a test may
    // turn actions on and off without putting them back.
    void init() { m_commands = std::make_unique<Commands>(); }
    // Runs after a failed test as well, so the next one still starts without the old window.
    void cleanup() { m_commands.reset(); }

    // Looks up every command of the table in the registry and checks that no two of them share an
    // action.
    void everyCommandHasItsOwnNamedAction()
    {
        // A set of pointers drops repeats: if two commands were given the same action, its size
        // would come out below commandCount even though every single lookup had succeeded.
        QSet<const QAction*> distinct;
        for (const CommandSpec& spec : commandTable()) {
            const QAction* action = m_commands->registry->action(spec.command);
            // The object name is the failure message, since the loop would otherwise not tell
            // which command lacks an action.
            QVERIFY2(action, spec.objectName);
            QCOMPARE(action->objectName(), QString::fromUtf8(spec.objectName));
            distinct.insert(action);
        }
        QCOMPARE(distinct.size(), commandCount);
    }

    // Each row gives the state of one command right after construction, before anything has
    // enabled or disabled it. The values of a row are matched to the columns by position, so they
    // must follow the order of the addColumn() calls.
    void itemState_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("checkable");

        QTest::newRow("open") << Command::OpenCardFile << QKeySequence(Qt::CTRL | Qt::Key_A) << true << true
                              << false;
        QTest::newRow("quit") << Command::Quit << QKeySequence(Qt::CTRL | Qt::Key_Q) << true << true << false;
        QTest::newRow("card list starts disabled")
            << Command::CardList << QKeySequence(Qt::CTRL | Qt::Key_L) << false << true << false;
        QTest::newRow("find all starts disabled")
            << Command::FindAll << QKeySequence(Qt::CTRL | Qt::Key_E) << false << true << false;
        QTest::newRow("bold") << Command::Bold << QKeySequence(Qt::CTRL | Qt::Key_B) << true << true << false;
        // An empty sequence stands for a command without a key; itemState() then expects the
        // action to have none and skips the lookup in the key list.
        QTest::newRow("new card file has no key")
            << Command::NewCardFile << QKeySequence() << true << true << false;
        // Hidden actions are disabled as well, so an empty slot's item cannot run.
        QTest::newRow("recent file slot starts hidden")
            << Command::RecentFile1 << QKeySequence() << false << false << false;
        QTest::newRow("hint bar is a check item")
            << Command::HintBar << QKeySequence() << true << true << true;
        // This command has no item in any menu, only its toolbar image, yet its key belongs to the
        // same kind of action as the others.
        QTest::newRow("favourites image has a key")
            << Command::ShowFavourites << QKeySequence(Qt::ALT | Qt::Key_S) << true << true << false;
        QTest::newRow("edit menu starts disabled")
            << Command::EditMenu << QKeySequence() << false << true << false;
        QTest::newRow("undo waits for an edit")
            << Command::Undo << QKeySequence(Qt::CTRL | Qt::Key_Z) << false << true << false;
        QTest::newRow("redo waits for an undo")
            << Command::Redo << QKeySequence(Qt::CTRL | Qt::Key_Y) << false << true << false;
    }

    // Reads the action through the registry and compares its four properties with the row. The
    // action's own key must also be known to the registry, which keeps a separate list that could
    // drift from the actions.
    void itemState()
    {
        QFETCH(Command, command);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(bool, checkable);
        const QAction* action = m_commands->registry->action(command);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(action->isVisible(), visible);
        QCOMPARE(action->isCheckable(), checkable);
        // Commands without a key are left out, because the list of keys holds no empty entry.
        if (!shortcut.isEmpty())
            QVERIFY(m_commands->registry->shortcuts().contains(shortcut));
    }

    // Compares whole lists, so the order counts and a key listed twice fails. Bold, for instance,
    // is both a menu item and a toolbar image, but Ctrl+B may stand here once.
    void shortcutsAreTheMenuItemsAndImagesKeysOnce()
    {
        const QList<QKeySequence> keys = m_commands->registry->shortcuts();
        // The list has 16 keys. Those of the menu items come first, and Alt+S of the favourites
        // image, which no menu item carries, is the last.
        const QList<QKeySequence> expected = {QKeySequence(Qt::CTRL | Qt::Key_A),
                                              QKeySequence(Qt::CTRL | Qt::Key_T),
                                              QKeySequence(Qt::CTRL | Qt::Key_Q),
                                              QKeySequence(Qt::CTRL | Qt::Key_Z),
                                              QKeySequence(Qt::CTRL | Qt::Key_Y),
                                              QKeySequence(Qt::CTRL | Qt::Key_F),
                                              QKeySequence(Qt::CTRL | Qt::Key_B),
                                              QKeySequence(Qt::CTRL | Qt::Key_I),
                                              QKeySequence(Qt::CTRL | Qt::Key_U),
                                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
                                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
                                              QKeySequence(Qt::CTRL | Qt::Key_P),
                                              QKeySequence(Qt::CTRL | Qt::Key_S),
                                              QKeySequence(Qt::CTRL | Qt::Key_L),
                                              QKeySequence(Qt::CTRL | Qt::Key_E),
                                              QKeySequence(Qt::ALT | Qt::Key_S)};
        QCOMPARE(keys, expected);
    }

    // Every row lists the object names of one menu from top to bottom. A menu's actions() also
    // returns its separators, hidden items and submenu entries, so these have to be listed along
    // with the items a user sees.
    void menusHoldTheirItemsInOrder_data()
    {
        QTest::addColumn<Command>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Kortisto") << Command::CardFileMenu
                                  << QStringList{"mUusi",
                                                 "mAvaa",
                                                 "mTiedostonhallinta",
                                                 "mVarmuuskopiot",
                                                 "mTuo",
                                                 "mVie",
                                                 "viivaa",
                                                 "mTulostakok",
                                                 "l",
                                                 "mPika1",
                                                 "mPika2",
                                                 "mPika3",
                                                 "mPika4",
                                                 "viiva2184694821",
                                                 "mLopeta"};
        QTest::newRow("Muokkaa") << Command::EditMenu
                                 << QStringList{"mKumoa",
                                                "mTeeUudelleen",
                                                "mViivaKumoa",
                                                "mMFontti",
                                                "mMViiva21",
                                                "mLihavoi",
                                                "mKursivoi",
                                                "mAlleviivaa",
                                                "mVari",
                                                "mKoko",
                                                "mPienKir",
                                                "mIsotKir",
                                                "mviivamuokkaa",
                                                "mKopioiK",
                                                "mKopioiRTF",
                                                "mKopioiNormal",
                                                "viiva",
                                                "mLiitä",
                                                "mLiitäkorvaa",
                                                "mViivaPalauta",
                                                "mPalautaPoistettu",
                                                "mViivaOikeinkirjoitus",
                                                "mOikeinkirjoitus"};
        QTest::newRow("Kopioi RTF") << Command::CopyRichTextMenu << QStringList{"mKopioiO", "mKopioiT"};
        QTest::newRow("Kopioi PlainText")
            << Command::CopyPlainTextMenu << QStringList{"mKopioiO_normal", "mKopioiT_normal"};
        QTest::newRow("Asetukset") << Command::SettingsMenu
                                   << QStringList{
                                          "mAsetukset",        "mVarit",          "mAMarginaali", "viiva2334",
                                          "mpikanappieditori", "mSuosikitpoista", "mPikapalkki"};
        QTest::newRow("Poista suosikeista")
            << Command::RemoveFavouriteMenu
            << QStringList{"mpoistakaikki", "iuiui",        "mPikanappi1p", "mPikanappi2p",
                           "mPikanappi3p",  "mPikanappi4p", "mPikanappi5p"};
        QTest::newRow("Lisää suosikkeihin")
            << Command::AddFavouriteMenu
            << QStringList{"mPikanappi1", "mPikanappi2", "mPikanappi3", "mPikanappi4", "mPikanappi5"};
        QTest::newRow("Erikoistoiminnot")
            << Command::SpecialMenu
            << QStringList{"mValmiitMallit",  "mLisaamalli", "mviivamalli",    "mLasteK",
                           "mListakorteista", "mEtsiKaikki", "viiva214974194", "mTyökaluvihje"};
        QTest::newRow("Kuva") << Command::PictureMenu
                              << QStringList{"m_KuvanJ", "mviivatiesmika", "mlisäävaihdabrowse",
                                             "mPoistaKuva"};
        QTest::newRow("Jaotus") << Command::DivisionMenu
                                << QStringList{"m_eij", "m_viivarttre", "m_11", "m_12", "m_13"};
        QTest::newRow("Ohje") << Command::HelpMenu << QStringList{"mOhjeet", "mTervetuloa", "w", "mTietoja"};
        // The two pop-ups are fetched from the registry like the other menus, although
        // menuBarHoldsTheMenusButNotThePopups() shows that they are not on the bar.
        QTest::newRow("Suosikit pop-up")
            << Command::FavouritesPopup << QStringList{"mSMuokkaa", "mSviiva",  "mSNappi1", "mSNappi2",
                                                       "mSNappi3",  "mSNappi4", "mSNappi5", "msuosikkiviiva"};
        QTest::newRow("Koko pop-up") << Command::FontSizePopup
                                     << QStringList{"mF8", "mF10", "mF12", "mF14", "mF18", "mF24"};
    }

    // Checks one menu against its row, and that the registry's two views of a menu command agree.
    void menusHoldTheirItemsInOrder()
    {
        QFETCH(Command, menu);
        QFETCH(QStringList, items);
        const QMenu* shown = m_commands->registry->menu(menu);
        QVERIFY(shown);
        // A menu is itself represented by an action, and the registry must hand out that very one.
        // Otherwise disabling the command's action, as for the Muokkaa menu at the start, would
        // leave the menu usable.
        QCOMPARE(shown->menuAction(), m_commands->registry->action(menu));
        QCOMPARE(namesOf(shown->actions()), items);
    }

    // The colour and the size, once only toolbar images, stand in the Muokkaa menu beside the
    // other formatting of the toolbar, with their keys.
    void colourAndSizeStandInTheEditMenu()
    {
        // Captions are compared here instead of object names, so this test also fixes the texts
        // that the user reads.
        const QMenu* edit = m_commands->registry->menu(Command::EditMenu);
        QStringList captions;
        for (const QAction* item : edit->actions())
            captions << item->text();
        // By the Muokkaa row of menusHoldTheirItemsInOrder_data() the underline item is at index
        // 7, so mid(8, 2) takes the items at 8 and 9. The check for a negative index comes first
        // because a missing caption gives -1, and mid(0, 2) would then compare the first two items
        // of the menu.
        const qsizetype underline = captions.indexOf("Alleviivaa");
        QVERIFY(underline >= 0);
        QCOMPARE(captions.mid(underline + 1, 2), (QStringList{"Väri...", "Koko..."}));
        QCOMPARE(m_commands->registry->action(Command::SelectionColour)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
        QCOMPARE(m_commands->registry->action(Command::ChooseFontSize)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    }

    // The bar must hold exactly these six menus in this order. A pop-up or submenu added to the
    // bar by mistake would show up as an extra name.
    void menuBarHoldsTheMenusButNotThePopups()
    {
        QCOMPARE(
            namesOf(m_commands->window.menuBar()->actions()),
            (QStringList{"mKortisto", "mMuokkaa", "mAsetuksetjapikapalkki", "mErikois", "mLkuva", "mOhje"}));
    }

    // Walks the menus on the bar and checks that the text of each is its table caption plus one
    // marked letter, and that no two menus answer to the same Alt key.
    void menuBarMenusHaveDistinctMnemonicsAndTheirCaptions()
    {
        QSet<QKeySequence> mnemonics;
        const QList<QAction*> menus = m_commands->window.menuBar()->actions();
        for (const QAction* menu : menus) {
            const CommandSpec& spec = specNamed(menu->objectName());
            // The registry puts an ampersand into the text to mark the mnemonic letter. A text
            // like "&Kortisto" turns into "Kortisto" once it is removed, and that must equal the
            // caption in the table.
            QString shown = menu->text();
            shown.remove(QLatin1Char('&'));
            QCOMPARE(shown, QString::fromUtf8(spec.caption));
            // Gives Alt plus the marked letter, or an empty sequence when the text marks none. The
            // empty case is refused first, since an empty sequence in the set would be reported as
            // a clash by the next menu without a letter.
            const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
            QVERIFY2(!mnemonic.isEmpty(), spec.objectName);
            QVERIFY2(!mnemonics.contains(mnemonic), spec.objectName);
            mnemonics.insert(mnemonic);
        }
        QCOMPARE(QKeySequence::mnemonic(m_commands->registry->action(Command::CardFileMenu)->text()),
                 QKeySequence(Qt::ALT | Qt::Key_K));
    }

    // Sends F10 to the window and waits for the first menu to open. Unlike the checks above it,
    // this needs a window that is shown and active, because menus open only where the keyboard is.
    void f10OpensTheFirstMenu()
    {
        m_commands->window.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_commands->window));
        QTest::keyClick(&m_commands->window, Qt::Key_F10);
        QMenu* first = m_commands->registry->menu(Command::CardFileMenu);
        // Polls for a while instead of checking once, as the menu may open only after further
        // events have been handled.
        QTRY_VERIFY(first->isVisible());
        // Closed before cleanup() destroys the window, so that no open menu still holds the input.
        first->close();
    }

    // Pairs all sixteen images with the object name of the menu item that must share their action.
    void toolbarImagesShowTheirMenuItemsAction_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("menuItem"); // "" for an image without a menu item
        // Four images have an empty second name: iLeikkaa, iKopioi, iLiita and iSuosikit. For them
        // the test demands the opposite, that no menu holds the action.
        const std::pair<const char*, const char*> images[] = {{"iUusi", "mUusi"},
                                                              {"iAvaa", "mAvaa"},
                                                              {"iTulosta", "mTulostakok"},
                                                              {"iLeikkaa", ""},
                                                              {"iKopioi", ""},
                                                              {"iLiita", ""},
                                                              {"iMuotoile", "mLihavoi"},
                                                              {"iItalic", "mKursivoi"},
                                                              {"iUnderline", "mAlleviivaa"},
                                                              {"iVari", "mVari"},
                                                              {"iKoko", "mKoko"},
                                                              {"iSuosikit", ""},
                                                              {"iLista", "mListakorteista"},
                                                              {"iMallit", "mValmiitMallit"},
                                                              {"iAsetukset", "mAsetukset"},
                                                              {"iOhje", "mOhjeet"}};
        for (const auto& [image, item] : images)
            QTest::newRow(image) << image << item;
    }

    // Shows that an image and its menu item are one QAction and not two that are kept in step,
    // which is why enabling, disabling or triggering either affects both.
    void toolbarImagesShowTheirMenuItemsAction()
    {
        QFETCH(QString, image);
        QFETCH(QString, menuItem);
        const ToolbarImage* shown = m_commands->image(qPrintable(image));
        QVERIFY(shown);
        QAction* action = shown->action();
        QVERIFY(action);
        // An action knows the widgets it was added to. For an image without a menu item, none of
        // these may be a QMenu.
        if (menuItem.isEmpty()) {
            for (const QObject* holder : action->associatedObjects())
                QVERIFY(!qobject_cast<const QMenu*>(holder));
            return;
        }
        // Looks the item up by name below the menu bar and compares pointers, so a second action
        // with the same name and caption would not pass.
        QAction* item = m_commands->window.menuBar()->findChild<QAction*>(menuItem);
        QCOMPARE(item, action);
        QCOMPARE(action->objectName(), menuItem);
        QVERIFY(std::any_of(action->associatedObjects().cbegin(), action->associatedObjects().cend(),
                            [](const QObject* holder) { return qobject_cast<const QMenu*>(holder); }));
        // One action: turning it off turns off the menu item and the image alike.
        action->setEnabled(false);
        // Only an image with a disabled picture changes its look when its action goes off: iAvaa
        // gives true on both sides, iTulosta false on both.
        QCOMPARE(shown->showsDisabled(), shown->hasDisabledPicture());
        action->setEnabled(true);
        QVERIFY(!shown->showsDisabled());
    }

    // Fails for a missing image as well as for an extra one, since the full lists of names are
    // compared.
    void theToolbarHasItsSixteenImagesOnly()
    {
        QStringList names;
        for (const ToolbarImage* image : m_commands->client->findChildren<ToolbarImage*>())
            names << image->objectName();
        // findChildren() returns the images in the order of the object tree, which is not what
        // this test is about, so both lists are sorted before they are compared.
        names.sort();
        QStringList expected{"iUusi",     "iAvaa",   "iTulosta",   "iLeikkaa", "iKopioi", "iLiita",
                             "iMuotoile", "iItalic", "iUnderline", "iVari",    "iKoko",   "iSuosikit",
                             "iLista",    "iMallit", "iAsetukset", "iOhje"};
        expected.sort();
        QCOMPARE(names, expected);
    }

    // The window is not shown and no picture is asked for, so an image passes only if building the
    // toolbar was enough to give it a pixmap.
    void imagesShowTheirPictureFromTheStart()
    {
        // The names of blank images are collected first and compared with an empty list at the
        // end, so the loop looks at all images instead of stopping at the first blank one.
        QStringList blank;
        for (const ToolbarImage* image : m_commands->client->findChildren<ToolbarImage*>()) {
            if (image->pixmap().isNull())
                blank << image->objectName();
        }
        QCOMPARE(blank, QStringList());
    }

    // Holds images of both kinds: three that change to a disabled picture with their action, and
    // two that go on looking usable.
    void disabledPictureFollowsTheAction_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasDisabledPicture");
        QTest::newRow("open image") << "iAvaa" << true;
        QTest::newRow("card list image") << "iLista" << true;
        QTest::newRow("bold letter image") << "iMuotoile" << true;
        QTest::newRow("print image has none") << "iTulosta" << false;
        QTest::newRow("templates image has none") << "iMallit" << false;
    }

    // Takes an image from enabled to disabled and back, checking both the state it reports and the
    // pixels it draws.
    void disabledPictureFollowsTheAction()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasDisabledPicture);
        ToolbarImage* image = m_commands->image(qPrintable(name));
        QVERIFY(image);
        QCOMPARE(image->hasDisabledPicture(), hasDisabledPicture);
        // Sets a common starting point, as itemState_data() has the card list command disabled
        // after construction.
        image->action()->setEnabled(true);
        QCOMPARE(image->picture(), ToolbarImage::Picture::Normal);
        // Drawn here, as images start blank (imagesShowTheirPictureFromTheStart).
        image->showPicture(ToolbarImage::Picture::Normal);
        // Kept as a QImage because images can be compared pixel by pixel, while QPixmap has no
        // such comparison.
        const QImage normal = image->pixmap().toImage();
        QVERIFY(!normal.isNull());

        image->action()->setEnabled(false);
        QCOMPARE(image->showsDisabled(), hasDisabledPicture);
        QCOMPARE(image->picture(),
                 hasDisabledPicture ? ToolbarImage::Picture::Disabled : ToolbarImage::Picture::Normal);
        // The pixels must change exactly when there is a disabled picture. For iTulosta both sides
        // are false: the image is still equal to normal.
        QCOMPARE(image->pixmap().toImage() == normal, !hasDisabledPicture);

        image->action()->setEnabled(true);
        QVERIFY(!image->showsDisabled());
        QCOMPARE(image->picture(), ToolbarImage::Picture::Normal);
        // Enabling must bring back the very same pixels, so nothing of the disabled look may stay
        // behind in the stored pixmap.
        QCOMPARE(image->pixmap().toImage(), normal);
    }

    // Crosses the action's state with the kinds of image: with and without a disabled picture, and
    // one that runs on the press.
    void clickRunsTheActionOnlyWhenEnabled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("triggered");
        QTest::newRow("enabled, with a disabled picture") << "iAvaa" << true << true;
        QTest::newRow("disabled, with a disabled picture") << "iAvaa" << false << false;
        QTest::newRow("enabled, without a disabled picture") << "iTulosta" << true << true;
        QTest::newRow("disabled, without a disabled picture") << "iTulosta" << false << false;
        // A full click is a press and a release. This row therefore also shows that an image that
        // runs on the press does not run again on the release.
        QTest::newRow("enabled, on press") << "iKoko" << true << true;
        QTest::newRow("disabled, on press") << "iKoko" << false << false;
    }

    // Clicks the middle of an image and counts how often its action was triggered.
    void clickRunsTheActionOnlyWhenEnabled()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(bool, triggered);
        m_commands->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_commands->window));
        ToolbarImage* image = m_commands->image(qPrintable(name));
        QVERIFY(image);
        image->action()->setEnabled(enabled);
        QSignalSpy spy(image->action(), &QAction::triggered);

        QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());

        // An image such as iTulosta looks usable while its action is off, but the click must still
        // run nothing: what counts is the action's state, not the picture.
        QCOMPARE(spy.count(), triggered ? 1 : 0);
    }

    // Two images run their command as soon as the button goes down, and two wait for the release.
    // The third column gives the picture after a complete click.
    void pressOrReleaseTriggers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onPress");
        // What the release leaves: raised, unless the click that follows returned every image to normal.
        QTest::addColumn<ToolbarImage::Picture>("released");
        QTest::newRow("font size image runs on press") << "iKoko" << true << ToolbarImage::Picture::Raised;
        QTest::newRow("favourites image runs on press")
            << "iSuosikit" << true << ToolbarImage::Picture::Raised;
        QTest::newRow("open image runs on release") << "iAvaa" << false << ToolbarImage::Picture::Normal;
        QTest::newRow("bold image runs on release") << "iMuotoile" << false << ToolbarImage::Picture::Raised;
    }

    // Splits a click into its press and release, to see at which of the two the action runs and
    // which picture each leaves.
    void pressOrReleaseTriggers()
    {
        QFETCH(QString, name);
        QFETCH(bool, onPress);
        QFETCH(ToolbarImage::Picture, released);
        m_commands->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_commands->window));
        ToolbarImage* image = m_commands->image(qPrintable(name));
        QVERIFY(image);
        QSignalSpy spy(image->action(), &QAction::triggered);
        const QPoint centre = image->rect().center();

        // The trigger count after each of the four steps (press, release, press, release outside)
        // is 1, 1, 2, 2 for an image that runs on the press and 0, 1, 1, 1 for one that runs on
        // the release.
        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        QCOMPARE(spy.count(), onPress ? 1 : 0);
        // Holds for both kinds: an image whose command has already run on the press still shows
        // itself pressed until the button is let go.
        QCOMPARE(image->picture(), ToolbarImage::Picture::Pressed);
        QTest::mouseRelease(image, Qt::LeftButton, {}, centre);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(image->picture(), released);

        // A release away from the image takes the click back, unless it already ran on the press.
        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        // The point (-5, -5) lies left of and above the image, whose own coordinates start at (0,
        // 0). The image receives the release all the same and has to tell by the position that it
        // is outside.
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(spy.count(), onPress ? 2 : 1);
    }

    // Gives the name, state and key that assistive tools should be told for an image. An empty key
    // means that the command has none.
    void accessibleAsAPushButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<bool>("enabled");
        // The key a screen reader says for the image: its command's key, where it has one.
        QTest::addColumn<QString>("key");
        QTest::newRow("open image") << "iAvaa"
                                    << "Avaa kortisto" << true << "Ctrl+A";
        QTest::newRow("open image disabled") << "iAvaa"
                                             << "Avaa kortisto" << false << "Ctrl+A";
        QTest::newRow("card list image disabled") << "iLista"
                                                  << "Lista korteista" << false << "Ctrl+L";
        QTest::newRow("paste image") << "iLiita"
                                     << "Liitä" << true << QString();
        // Drawn normal although its action is off: tools must see what the user sees.
        QTest::newRow("print image disabled, no disabled picture") << "iTulosta"
                                                                   << "Tulosta" << false << QString();
        QTest::newRow("favourites image with its key") << "iSuosikit"
                                                       << "Suosikit" << true << "Alt+S";
    }

    // Reads an image the way a screen reader does, through its accessible interface, and then
    // presses it through the same interface.
    void accessibleAsAPushButton()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(bool, enabled);
        QFETCH(QString, key);
        ToolbarImage* image = m_commands->image(qPrintable(name));
        QVERIFY(image);
        image->action()->setEnabled(enabled);

        // Qt keeps the interface in its own cache and deletes it with the widget, so the test must
        // not delete it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(image);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        // The disabled flag is a one-bit field in the state, and the cast turns it into a bool
        // that QCOMPARE can set against another bool.
        QCOMPARE(bool(accessible->state().disabled), image->showsDisabled());
        // Spells out the rule with the row's own values. For iTulosta with its action off,
        // !enabled is true but hasDisabledPicture() is false, so the tool is told that the button
        // is enabled, just as it is drawn.
        QCOMPARE(bool(accessible->state().disabled), !enabled && image->hasDisabledPicture());
        // A screen reader says the key that runs the image's command, where it has one.
        QCOMPARE(accessible->text(QAccessible::Accelerator), key);

        // Pressing through the accessibility interface runs the action exactly when a click would.
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Created after the action's state is set and before the press, so it counts that press
        // alone.
        QSignalSpy spy(image->action(), &QAction::triggered);
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Even where the button was reported as enabled, as for iTulosta, a disabled action must
        // not run.
        QCOMPARE(spy.count(), enabled ? 1 : 0);
    }

private:
    // Filled only between init() and cleanup(); a test slot may therefore use it without a check.
    std::unique_ptr<Commands> m_commands;
};

// The test class with Q_OBJECT is defined in this .cpp and not in a header, so moc's output for it
// has to be included at the end of the same file.
MIRVANO_TEST_MAIN(TestCommands)

#include "tst_commands.moc"
