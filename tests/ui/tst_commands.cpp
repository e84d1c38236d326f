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

#include <memory>

using namespace mirvano;

namespace {

// The main window's command surfaces, without the rest of the window.
struct Commands {
    Commands()
    {
        window.resize(640, 400);
        client = new QWidget(&window);
        window.setCentralWidget(client);
        registry = new CommandRegistry(window.menuBar(), &window);
        new Toolbar(*registry, client);
    }

    ToolbarImage* image(const char* name) const
    {
        return client->findChild<ToolbarImage*>(QString::fromLatin1(name));
    }

    QMainWindow window;
    QWidget* client = nullptr;
    CommandRegistry* registry = nullptr;
};

const CommandSpec& specNamed(const QString& objectName)
{
    for (const CommandSpec& spec : commandTable()) {
        if (QString::fromUtf8(spec.objectName) == objectName)
            return spec;
    }
    qFatal("no command named %s", qPrintable(objectName));
}

QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_commands = std::make_unique<Commands>(); }
    void cleanup() { m_commands.reset(); }

    void everyCommandHasItsOwnNamedAction()
    {
        QSet<const QAction*> distinct;
        for (const CommandSpec& spec : commandTable()) {
            const QAction* action = m_commands->registry->action(spec.command);
            QVERIFY2(action, spec.objectName);
            QCOMPARE(action->objectName(), QString::fromUtf8(spec.objectName));
            distinct.insert(action);
        }
        QCOMPARE(distinct.size(), commandCount);
    }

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
        QTest::newRow("bold") << Command::Bold << QKeySequence(Qt::CTRL | Qt::Key_B) << true << true << false;
        QTest::newRow("new card file has no key")
            << Command::NewCardFile << QKeySequence() << true << true << false;
        // Hidden actions are disabled as well, so an empty slot's item cannot run.
        QTest::newRow("recent file slot starts hidden")
            << Command::RecentFile1 << QKeySequence() << false << false << false;
        QTest::newRow("hint bar is a check item")
            << Command::HintBar << QKeySequence() << true << true << true;
        QTest::newRow("favourites image has a key")
            << Command::ToolFavourites << QKeySequence(Qt::ALT | Qt::Key_S) << true << true << false;
        QTest::newRow("edit menu starts disabled")
            << Command::EditMenu << QKeySequence() << false << true << false;
    }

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
        if (!shortcut.isEmpty())
            QVERIFY(m_commands->registry->shortcuts().contains(shortcut));
    }

    void shortcutsListEveryKeyOnce()
    {
        const QList<QKeySequence> keys = m_commands->registry->shortcuts();
        QVERIFY(!keys.contains(QKeySequence()));
        QCOMPARE(QSet<QKeySequence>(keys.cbegin(), keys.cend()).size(), keys.size());
        int withKeys = 0;
        for (const CommandSpec& spec : commandTable())
            withKeys += spec.kind != CommandKind::Submenu && !QByteArrayView(spec.shortcut).isEmpty() ? 1 : 0;
        QCOMPARE(keys.size(), withKeys);
    }

    void submenusHoldTheirItemsInTableOrder()
    {
        const CommandRegistry& registry = *m_commands->registry;
        for (const CommandSpec& spec : commandTable()) {
            QMenu* menu = registry.menu(spec.command);
            if (spec.kind != CommandKind::Submenu) {
                QVERIFY2(!menu, spec.objectName);
                continue;
            }
            QVERIFY2(menu, spec.objectName);
            QCOMPARE(menu->menuAction(), registry.action(spec.command));
            QStringList expected;
            for (const CommandSpec& child : commandTable()) {
                if (child.parent == spec.command)
                    expected << QString::fromUtf8(child.objectName);
            }
            QVERIFY2(!expected.isEmpty(), spec.objectName);
            QCOMPARE(namesOf(menu->actions()), expected);
        }
    }

    void menuBarHoldsTheMenusButNotThePopups()
    {
        const QStringList inBar = namesOf(m_commands->window.menuBar()->actions());
        QStringList expected;
        for (const CommandSpec& spec : commandTable()) {
            if (spec.kind == CommandKind::Submenu && spec.parent == Command::Count &&
                !(spec.flags & PopupOnly))
                expected << QString::fromUtf8(spec.objectName);
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(inBar, expected);
        for (const Command popup : {Command::FavouritesPopup, Command::FontSizePopup}) {
            QVERIFY(!inBar.contains(m_commands->registry->action(popup)->objectName()));
            QVERIFY(m_commands->registry->menu(popup));
            QVERIFY(!m_commands->registry->menu(popup)->actions().isEmpty());
        }
    }

    void menuBarMenusHaveDistinctMnemonicsAndTheirCaptions()
    {
        QSet<QKeySequence> mnemonics;
        const QList<QAction*> menus = m_commands->window.menuBar()->actions();
        for (const QAction* menu : menus) {
            const CommandSpec& spec = specNamed(menu->objectName());
            QString shown = menu->text();
            shown.remove(QLatin1Char('&'));
            QCOMPARE(shown, QString::fromUtf8(spec.caption));
            const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
            QVERIFY2(!mnemonic.isEmpty(), spec.objectName);
            QVERIFY2(!mnemonics.contains(mnemonic), spec.objectName);
            mnemonics.insert(mnemonic);
        }
        QCOMPARE(QKeySequence::mnemonic(m_commands->registry->action(Command::CardFileMenu)->text()),
                 QKeySequence(Qt::ALT | Qt::Key_K));
    }

    void f10OpensTheFirstMenu()
    {
        m_commands->window.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_commands->window));
        QTest::keyClick(&m_commands->window, Qt::Key_F10);
        QMenu* first = m_commands->registry->menu(Command::CardFileMenu);
        QTRY_VERIFY(first->isVisible());
        first->close();
    }

    void everyToolbarCommandHasOneImage()
    {
        const QList<ToolbarImage*> images = m_commands->client->findChildren<ToolbarImage*>();
        int toolbarCommands = 0;
        for (const CommandSpec& spec : commandTable()) {
            if (spec.kind != CommandKind::ToolbarImage)
                continue;
            ++toolbarCommands;
            const ToolbarImage* image = m_commands->image(spec.objectName);
            QVERIFY2(image, spec.objectName);
            QCOMPARE(image->action(), m_commands->registry->action(spec.command));
        }
        QCOMPARE(images.size(), toolbarCommands);
    }

    void imagesShowTheirPictureFromTheStart()
    {
        QStringList blank;
        for (const ToolbarImage* image : m_commands->client->findChildren<ToolbarImage*>()) {
            if (image->pixmap().isNull())
                blank << image->objectName();
        }
        QCOMPARE(blank, QStringList());
    }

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

    void disabledPictureFollowsTheAction()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasDisabledPicture);
        ToolbarImage* image = m_commands->image(qPrintable(name));
        QVERIFY(image);
        QCOMPARE(image->hasDisabledPicture(), hasDisabledPicture);
        QCOMPARE(image->picture(), ToolbarImage::Picture::Normal);
        // Drawn here, as images start blank (imagesShowTheirPictureFromTheStart).
        image->showPicture(ToolbarImage::Picture::Normal);
        const QImage normal = image->pixmap().toImage();
        QVERIFY(!normal.isNull());

        image->action()->setEnabled(false);
        QCOMPARE(image->showsDisabled(), hasDisabledPicture);
        QCOMPARE(image->picture(),
                 hasDisabledPicture ? ToolbarImage::Picture::Disabled : ToolbarImage::Picture::Normal);
        QCOMPARE(image->pixmap().toImage() == normal, !hasDisabledPicture);

        image->action()->setEnabled(true);
        QVERIFY(!image->showsDisabled());
        QCOMPARE(image->picture(), ToolbarImage::Picture::Normal);
        QCOMPARE(image->pixmap().toImage(), normal);
    }

    void clickRunsTheActionOnlyWhenEnabled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("triggered");
        QTest::newRow("enabled, with a disabled picture") << "iAvaa" << true << true;
        QTest::newRow("disabled, with a disabled picture") << "iAvaa" << false << false;
        QTest::newRow("enabled, without a disabled picture") << "iTulosta" << true << true;
        QTest::newRow("disabled, without a disabled picture") << "iTulosta" << false << false;
        QTest::newRow("enabled, on press") << "iKoko" << true << true;
        QTest::newRow("disabled, on press") << "iKoko" << false << false;
    }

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

        QCOMPARE(spy.count(), triggered ? 1 : 0);
    }

    void pressOrReleaseTriggers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onPress");
        QTest::newRow("font size image runs on press") << "iKoko" << true;
        QTest::newRow("favourites image runs on press") << "iSuosikit" << true;
        QTest::newRow("open image runs on release") << "iAvaa" << false;
    }

    void pressOrReleaseTriggers()
    {
        QFETCH(QString, name);
        QFETCH(bool, onPress);
        m_commands->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_commands->window));
        ToolbarImage* image = m_commands->image(qPrintable(name));
        QVERIFY(image);
        QSignalSpy spy(image->action(), &QAction::triggered);
        const QPoint centre = image->rect().center();

        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        QCOMPARE(spy.count(), onPress ? 1 : 0);
        QCOMPARE(image->picture(), ToolbarImage::Picture::Pressed);
        QTest::mouseRelease(image, Qt::LeftButton, {}, centre);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(image->picture(), ToolbarImage::Picture::Normal);

        // A release away from the image takes the click back, unless it already ran on the press.
        QTest::mousePress(image, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(spy.count(), onPress ? 2 : 1);
    }

    void accessibleAsAPushButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<bool>("enabled");
        // The key a screen reader says for the image: its command's key, where it has one.
        QTest::addColumn<QString>("key");
        QTest::newRow("open image") << "iAvaa"
                                    << "Avaa kortisto" << true << QString();
        QTest::newRow("open image disabled") << "iAvaa"
                                             << "Avaa kortisto" << false << QString();
        QTest::newRow("card list image disabled") << "iLista"
                                                  << "Lista korteista" << false << QString();
        QTest::newRow("paste image") << "iLiita"
                                     << "Liitä" << true << QString();
        // Drawn normal although its action is off: tools must see what the user sees.
        QTest::newRow("print image disabled, no disabled picture") << "iTulosta"
                                                                   << "Tulosta" << false << QString();
        QTest::newRow("favourites image with its key") << "iSuosikit"
                                                       << "Suosikit" << true << "Alt+S";
    }

    void accessibleAsAPushButton()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(bool, enabled);
        QFETCH(QString, key);
        ToolbarImage* image = m_commands->image(qPrintable(name));
        QVERIFY(image);
        image->action()->setEnabled(enabled);

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(image);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        QCOMPARE(bool(accessible->state().disabled), image->showsDisabled());
        QCOMPARE(bool(accessible->state().disabled), !enabled && image->hasDisabledPicture());
        // A screen reader says the key that runs the image's command, where it has one.
        QCOMPARE(accessible->text(QAccessible::Accelerator), key);

        // Pressing through the accessibility interface runs the action exactly when a click would.
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QSignalSpy spy(image->action(), &QAction::triggered);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(spy.count(), enabled ? 1 : 0);
    }

private:
    std::unique_ptr<Commands> m_commands;
};

MIRVANO_TEST_MAIN(TestCommands)

#include "tst_commands.moc"
