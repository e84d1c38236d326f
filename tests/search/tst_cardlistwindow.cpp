/*
 * Tests the modal window "Lista korteista" by working its real controls with simulated clicks and
 * keys. A test hands runList its titles and a script; the card file is made and loaded into a
 * navigator, and the script is queued with the scripted prompts before showCardList opens the
 * window. While the window is open the script sees it through Form9, and afterwards the test
 * checks the row id returned, the card reported as first shown and the stored order. That order is
 * the setting "onvaiei" in "Startup": "1" for alphabetical, "0" for table order.
 */
#include "cards/recordnavigator.h"
#include "platform/twips.h"
#include "scriptedprompts.h"
#include "search/cardlistwindow.h"
#include "searchfixtures.h"
#include "settings/livepreferences.h"
#include "settings/preferencesstore.h"
#include "settings/settingsstore.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace mirvano;
using test::titled;

namespace {

// The controls of an open Form9.
struct Form9 {
    // Looks the controls up by object name. A name that is not found leaves a null pointer, so
    // complete() must be checked before anything else is used.
    explicit Form9(QDialog& dialog)
        : window(dialog), frame1(dialog.findChild<QGroupBox*>("Frame1")),
          list1(dialog.findChild<QListView*>("List1")), list2(dialog.findChild<QListView*>("List2")),
          fetch(dialog.findChild<QPushButton*>("Command1(0)")),
          close(dialog.findChild<QPushButton*>("Command1(1)")), check1(dialog.findChild<QCheckBox*>("Check1"))
    {}
    bool complete() const { return frame1 && list1 && list2 && fetch && close && check1; }
    // isVisible() is false for each child of a window that is not shown, so this tells the lists
    // apart only while the dialog is open; otherwise it gives list2.
    QListView* visibleList() const { return list1->isVisible() ? list1 : list2; }
    QStringList lines(const QListView* list) const
    {
        QStringList texts;
        // A list without a model counts as having no lines, just as one with an empty model does.
        for (int row = 0; list->model() && row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, 0).data().toString();
        return texts;
    }
    void clickLine(QListView* list, int row) const
    {
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the list itself. The list must have a model, and the row must be scrolled into view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    QDialog& window;
    QGroupBox* frame1;
    QListView* list1;
    QListView* list2;
    QPushButton* fetch;
    QPushButton* close;
    QCheckBox* check1;
};

} // namespace

// Cards made from a list of titles get row ids 1, 2, 3 and so on in that order, which is what the
// expected ids in these tests count on.
class TestCardListWindow : public QObject {
    Q_OBJECT

    // Opens "Lista korteista" on a card file of these titles; script works the open window and
    // gives its result code. Returns the card to show.
    std::optional<qint64> runList(const QStringList& titles, const std::function<void(Form9&)>& script)
    {
        return runListOf(m_env->makeCardFile("lista.crf", titled(titles)), script);
    }
    // Runs the window on a file that already exists. A QVERIFY or QCOMPARE that fails inside
    // script returns from the script alone; the window call still finishes and the test goes on to
    // its own checks, with the failure recorded.
    std::optional<qint64> runListOf(const QString& cardFile, const std::function<void(Form9&)>& script)
    {
        RecordNavigator navigator;
        navigator.bind(cardFile, "tietoa");
        if (!navigator.reload())
            return std::nullopt;
        // Queued before showCardList is called, because that call does not return until the window
        // has been answered.
        m_prompts.answerDialog([&](QDialog& dialog) {
            // Shown and exposed first, since visibility checks and mouse positions mean nothing on
            // a hidden window. The result -1 marks a window that never appeared or lacks a
            // control; the script is not run then.
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return -1;
            Form9 form(dialog);
            if (!form.complete())
                return -1;
            script(form);
            return dialog.result();
        });
        // Cleared so that a value left from an earlier run in the same test cannot pass for this
        // one; it stays 0 if the window never reports a first card.
        m_firstShown = 0;
        const std::optional<qint64> shown = CardListWindow::showCardList(
            m_prompts, m_preferences, navigator, nullptr, [this](qint64 first) { m_firstShown = first; });
        // A freshly loaded navigator stands on the first card, row id 1 in these files, so another
        // id means that the list moved it.
        m_navigatorMoved = navigator.currentRowId() != 1;
        return shown;
    }

    std::unique_ptr<test::TestEnvironment> m_env;
    test::ScriptedPrompts m_prompts;
    // The next three are built in this order, each from the one before, so their declarations must
    // not be rearranged.
    SettingsStore m_settings;
    PreferencesStore m_store{m_settings};
    LivePreferences m_preferences{m_store};
    qint64 m_firstShown = 0;
    bool m_navigatorMoved = false;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<test::TestEnvironment>();
        // Drops answers and records a failed test may have left, which would otherwise count
        // against the next one.
        m_prompts.clear();
    }
    void cleanup()
    {
        // No prompt may have come without a queued answer, and no queued answer may be left over:
        // a window or message that failed to appear shows up here.
        QCOMPARE(m_prompts.unexpected(), 0);
        QCOMPARE(m_prompts.pending(), 0);
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                             [](const QWidget* w) { return w->isVisible(); }));
        m_env.reset();
    }

    void anEmptyCardFileGivesTheMessageAndNoWindow()
    {
        RecordNavigator navigator;
        navigator.bind(m_env->makeCardFile("tyhja.crf", QStringList{}), "tietoa");
        QVERIFY(navigator.reload());
        m_prompts.answer(PromptAnswer::Ok);
        // Set only by the callback that reports the first card shown, so it stays false when the
        // message takes the place of the window.
        bool built = false;
        QCOMPARE(CardListWindow::showCardList(m_prompts, m_preferences, navigator, nullptr,
                                              [&](qint64) { built = true; }),
                 std::nullopt);
        QVERIFY(!built);
        QCOMPARE(m_prompts.asked().size(), 1);
        const auto& question = m_prompts.asked().constFirst();
        QCOMPARE(question.kind, test::ScriptedPrompts::Kind::Message);
        QCOMPARE(question.text, QString("Ei kortteja kortistossa."));
        QCOMPARE(question.title, QString("Tiedotus"));
        QCOMPARE(question.icon, PromptIcon::Information);
        QCOMPARE(question.buttons, PromptButtons::Ok);
    }

    // A title nested deeper than the reader reads is listed with its readable part, and said so.
    void aPartlyReadTitleIsNotedBeforeTheList()
    {
        const QString file = m_env->makeCardFile("syva.crf", titled({"tilalle", "kissa"}));
        // Replaces the title "tilalle" of card 1; only "koira " lies shallow enough to be read,
        // and its trailing blank is kept in the list.
        QVERIFY(test::storeRawTitleAndText(file, 1, test::nestedTooDeep("koira ", "piilossa")));
        // Queued ahead of the window's script, as the message comes before the list.
        m_prompts.answer(PromptAnswer::Ok);
        QStringList listed;
        runListOf(file, [&](Form9& form) {
            listed = form.lines(form.visibleList());
            form.close->click();
        });
        QCOMPARE(m_prompts.messages(),
                 QStringList{"Huom: 1 kortin otsikkoa ei voitu lukea kokonaan; listassa "
                             "on niistä vain luettava osa."});
        // Sorted so that the check does not depend on which order the window shows.
        listed.sort();
        QCOMPARE(listed, (QStringList{"kissa", "koira "}));
    }

    void theWindowAsDesigned()
    {
        const auto shown = runList({"Omena", "", "banaani", "Appelsiini"}, [](Form9& form) {
            QDialog& w = form.window;
            QCOMPARE(w.objectName(), QString("Form9"));
            QCOMPARE(w.windowTitle(), QString("Lista korteista"));
            QVERIFY(w.isModal());
            const qreal dpi = w.logicalDpiX();
            // As designed, or wider where the check box's caption needs it.
            QVERIFY(w.width() >= Twips::toPixels(4830, dpi));
            // At 96 dpi a pixel is 15 twips, so 4125 twips make 275 pixels.
            QCOMPARE(w.height(), Twips::toPixels(4125, dpi));
            QVERIFY(form.check1->geometry().right() < w.width());
            QVERIFY(form.check1->width() >= form.check1->sizeHint().width());
            // The frame and the lists grow with it.
            QVERIFY(qAbs(form.frame1->geometry().right() - form.list2->geometry().right() -
                         (Twips::toPixels(4770, dpi) - Twips::toPixels(4650, dpi))) <= 1);
            // Equal limits mean that the user cannot resize the window.
            QCOMPARE(w.minimumSize(), w.maximumSize());
            QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            // The count includes the card with an empty title, though the lists below leave it out
            // and show three lines.
            QCOMPARE(form.frame1->title(), QString("Kortteja on 4 kappaletta."));
            // Only the corner is compared, because the list's width may have grown with the
            // window.
            QCOMPARE(form.list2->geometry().topLeft(),
                     Twips::toPixels(QRect(165, 300, 4485, 2985), dpi).topLeft());
            QCOMPARE(form.list1->geometry(), form.list2->geometry());
            QCOMPARE(form.fetch->geometry(), Twips::toPixels(QRect(210, 3555, 1485, 435), dpi));
            QVERIFY(form.list2->isVisible());
            QVERIFY(!form.list1->isVisible());
            QCOMPARE(form.lines(form.list2), (QStringList{"Omena", "banaani", "Appelsiini"}));
            // A hidden list has no lines for a screen reader to announce as showing.
            QCOMPARE(form.lines(form.list1), QStringList());
            form.check1->click();
            // "banaani" between the two capitalised titles shows that case is ignored; by
            // character code it would come last.
            QCOMPARE(form.lines(form.list1), (QStringList{"Appelsiini", "banaani", "Omena"}));
            QCOMPARE(form.lines(form.list2), QStringList());
            // Back to table order, which the check further down that the box is clear relies on.
            form.check1->click();
            QCOMPARE(form.fetch->text(), QString("Hae kortti"));
            QVERIFY(form.fetch->isDefault());
            QVERIFY(!form.fetch->isEnabled());
            QCOMPARE(form.close->text(), QString("Sulje"));
            QCOMPARE(form.check1->text(), QString("Aakkosjärjestys"));
            QVERIFY(!form.check1->isChecked());
            for (QWidget* control : std::initializer_list<QWidget*>{form.frame1, form.list1, form.list2,
                                                                    form.fetch, form.close, form.check1})
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            form.close->click();
        });
        // Closed without a pick, the window gives back the card that was showing, here card 1.
        QCOMPARE(shown, std::optional<qint64>(1));
        QCOMPARE(m_firstShown, 1);
        QVERIFY(!m_navigatorMoved);
    }

    void thePickedLineFetchesItsOwnCard_data()
    {
        QTest::addColumn<bool>("alphabetical");
        QTest::addColumn<int>("line");
        QTest::addColumn<qint64>("card");
        QTest::newRow("table order, second of two equal titles") << false << 2 << qint64(4);
        QTest::newRow("table order, first of two equal titles") << false << 0 << qint64(2);
        QTest::newRow("alphabetical, second of two equal titles") << true << 1 << qint64(4);
        QTest::newRow("alphabetical, a card after them") << true << 2 << qint64(3);
    }

    void thePickedLineFetchesItsOwnCard()
    {
        QFETCH(bool, alphabetical);
        QFETCH(int, line);
        QFETCH(qint64, card);
        // Written before the window opens, which takes its starting order from it.
        m_settings.write("Startup", "onvaiei", alphabetical ? "1" : "0");
        const auto shown = runList({"", "Kissa", "Koira", "KISSA"}, [&](Form9& form) {
            QCOMPARE(form.check1->isChecked(), alphabetical);
            QListView* list = form.visibleList();
            QCOMPARE(list, alphabetical ? form.list1 : form.list2);
            form.clickLine(list, line);
            QVERIFY(form.fetch->isEnabled());
            form.fetch->click();
        });
        QCOMPARE(shown, std::optional<qint64>(card));
        QCOMPARE(m_settings.read("Startup", "onvaiei"), QString(alphabetical ? "1" : "0"));
    }

    void aDoubleClickFetchesAtOnce()
    {
        const auto shown = runList({"Yksi", "Kaksi", "Kolme"}, [](Form9& form) {
            const QModelIndex third = form.list2->model()->index(2, 0);
            const QPoint at = form.list2->visualRect(third).center();
            // The single click selects the line first, as a user's double click would; both use
            // the same point.
            QTest::mouseClick(form.list2->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(form.list2->viewport(), Qt::LeftButton, {}, at);
        });
        QCOMPARE(shown, std::optional<qint64>(3));
        QCOMPARE(m_settings.read("Startup", "onvaiei"), QString("0"));
    }

    void enterPressesHaeKorttiOnlyOnceATitleIsSelected()
    {
        const auto shown = runList({"Yksi", "Kaksi"}, [](Form9& form) {
            form.list2->setFocus();
            // Nothing is selected yet, so the default button is disabled and Return must leave the
            // window open.
            QTest::keyClick(form.list2, Qt::Key_Return);
            QVERIFY(form.window.isVisible());
            form.clickLine(form.list2, 1);
            QTest::keyClick(form.list2, Qt::Key_Return);
            // The dialog object still exists while the script runs, so it can be asked whether it
            // has closed.
            QVERIFY(!form.window.isVisible());
        });
        QCOMPARE(shown, std::optional<qint64>(2));
    }

    void switchingTheListsKeepsHaeKorttiInStep()
    {
        const auto shown = runList({"Yksi", "Kaksi", "Kolme"}, [](Form9& form) {
            form.clickLine(form.list2, 0);
            QVERIFY(form.fetch->isEnabled());
            // The alphabetical list has no selection yet.
            form.check1->click();
            QVERIFY(form.list1->isVisible());
            QVERIFY(!form.list2->isVisible());
            QVERIFY(!form.fetch->isEnabled());
            form.clickLine(form.list1, 2);
            QVERIFY(form.fetch->isEnabled());
            // Back to the table order, whose selection is still there: the button stays as it was.
            form.check1->click();
            QVERIFY(form.list2->isVisible());
            QVERIFY(form.fetch->isEnabled());
            form.fetch->click();
        });
        QCOMPARE(shown, std::optional<qint64>(1));
        QCOMPARE(m_settings.read("Startup", "onvaiei"), QString("0"));
    }

    void aClickOnTheTitleStillSelectedAfterSwitchingListsEnablesHaeKortti()
    {
        const auto shown = runList({"Yksi", "Kaksi", "Kolme"}, [](Form9& form) {
            form.clickLine(form.list2, 1);
            form.check1->click();
            form.check1->click();
            QVERIFY(form.list2->isVisible());
            // The first switch disabled the button, as the alphabetical list had no selection, and
            // switching back does not enable it although Kaksi is still selected.
            QVERIFY(!form.fetch->isEnabled());
            // This click changes no selection, so the button has to react to the click itself and
            // not just to a change of selection.
            form.clickLine(form.list2, 1);
            QVERIFY(form.fetch->isEnabled());
            form.fetch->click();
        });
        QCOMPARE(shown, std::optional<qint64>(2));
    }

    void suljeStoresTheOrderAndTheCloseBoxDoesNot()
    {
        auto shown = runList({"Yksi", "Kaksi"}, [](Form9& form) {
            form.check1->click();
            form.close->click();
        });
        QCOMPARE(shown, std::optional<qint64>(1));
        QCOMPARE(m_settings.read("Startup", "onvaiei"), QString("1"));

        shown = runList({"Yksi", "Kaksi"}, [](Form9& form) {
            QVERIFY(form.check1->isChecked());
            QVERIFY(form.list1->isVisible());
            // Both the order and the selection are changed before the window is closed by its
            // close box; neither may have an effect.
            form.check1->click();
            form.clickLine(form.list2, 1);
            form.window.close();
        });
        // Card 1 and not the selected card 2: closing this way fetches nothing.
        QCOMPARE(shown, std::optional<qint64>(1));
        QCOMPARE(m_settings.read("Startup", "onvaiei"), QString("1"));
    }

    void anUnknownStoredOrderShowsTheTableOrder()
    {
        // Neither "0" nor "1", so the window falls back to table order.
        m_settings.write("Startup", "onvaiei", "kyllä");
        runList({"B", "A"}, [](Form9& form) {
            QVERIFY(!form.check1->isChecked());
            QVERIFY(form.list2->isVisible());
            form.window.close();
        });
        // Opening the window and closing it by the close box must not replace the unknown value
        // with a known one.
        QCOMPARE(m_settings.read("Startup", "onvaiei"), QString("kyllä"));
    }
};

MIRVANO_TEST_MAIN(TestCardListWindow)
#include "tst_cardlistwindow.moc"
