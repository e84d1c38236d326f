/*
 * Drives the modal prompts of QtPrompts (message, input, colour and font) and checks what they
 * give back. A prompt blocks its caller until its window closes, so each test first hands
 * whenShown() an action and only then opens the prompt. The action runs inside the prompt's event
 * loop, presses keys or buttons, and leaves what it saw in locals captured by reference. It also
 * has to get the window closed, or the prompt does not return. The answer is checked after that,
 * and data-driven tests take their rows from the _data slot of the same name.
 */
#include "platform/fontchooser.h"
#include "platform/qtprompts.h"
#include "testmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace mirvano;

namespace {
// Runs `act` on the modal dialog once it is shown.
void whenShown(std::function<void(QWidget*)> act)
{
    // A zero timer fires on the next turn of an event loop, and here that is the loop the prompt
    // starts, so this has to be called before the prompt. The action is moved into the lambda
    // because whenShown() has returned by the time it runs.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed QVERIFY leaves only this lambda: the failure is recorded and `act` is not
        // called, but the test that called whenShown() goes on.
        QVERIFY(dialog);
        act(dialog);
    });
}

// The key goes to the widget that has the focus, as a real key press would, and to the dialog
// itself if no widget has it.
void pressEnter(QWidget* dialog)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(target, Qt::Key_Return);
}

// Only visible buttons count, so this has to be called while the dialog is shown. The '&' that
// marks a shortcut letter is taken out: "&Peruuta" is listed as "Peruuta".
QStringList buttonTexts(QWidget* dialog)
{
    QStringList texts;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isVisible())
            texts << button->text().remove(QLatin1Char('&'));
    }
    return texts;
}
} // namespace

// Registers the three enums with Qt's type system, which addColumn() and QFETCH need to store and
// check the columns below.
Q_DECLARE_METATYPE(PromptButtons)
Q_DECLARE_METATYPE(PromptDefault)
Q_DECLARE_METATYPE(PromptAnswer)

class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterOnAQuestion_data()
    {
        QTest::addColumn<PromptButtons>("buttons");
        QTest::addColumn<PromptDefault>("defaultButton");
        QTest::addColumn<PromptAnswer>("answer");
        // The harmless default is the button that refuses: No where there is no Cancel, and Cancel
        // where there is one, even beside No.
        QTest::newRow("yes/no, harmless")
            << PromptButtons::YesNo << PromptDefault::Harmless << PromptAnswer::No;
        QTest::newRow("ok/cancel, harmless")
            << PromptButtons::OkCancel << PromptDefault::Harmless << PromptAnswer::Cancel;
        QTest::newRow("yes/no/cancel, harmless")
            << PromptButtons::YesNoCancel << PromptDefault::Harmless << PromptAnswer::Cancel;
        // First makes the agreeing button the default, so Enter means Yes or Ok.
        QTest::newRow("yes/no, first") << PromptButtons::YesNo << PromptDefault::First << PromptAnswer::Yes;
        QTest::newRow("ok/cancel, first")
            << PromptButtons::OkCancel << PromptDefault::First << PromptAnswer::Ok;
    }

    void enterOnAQuestion()
    {
        QFETCH(PromptButtons, buttons);
        QFETCH(PromptDefault, defaultButton);
        QFETCH(PromptAnswer, answer);
        QtPrompts prompts;
        // Enter presses the default button, so the answer that comes back tells which button
        // message() made the default.
        whenShown(pressEnter);
        QCOMPARE(
            prompts.message("Poistetaanko kortti?", "Huom!", PromptIcon::Question, buttons, defaultButton),
            answer);
    }

    void cancelIsPeruuta_data()
    {
        QTest::addColumn<QString>("dialog");
        // The names are compared as text in the test below, where a name other than question,
        // input or colour opens the font window.
        QTest::newRow("question") << "question";
        QTest::newRow("input") << "input";
        QTest::newRow("colour") << "colour";
        QTest::newRow("font") << "font";
    }

    void cancelIsPeruuta()
    {
        QFETCH(QString, dialog);
        QtPrompts prompts;
        QStringList texts;
        whenShown([&texts](QWidget* shown) {
            texts = buttonTexts(shown);
            // The slot is called by name because `shown` is a plain QWidget pointer, and queued so
            // that the window closes after this lambda has returned, not in the middle of it.
            QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
        });
        // A rejected input, colour or font prompt has to come back empty; for the message only the
        // button texts matter here.
        if (dialog == "question")
            prompts.message("Teksti", "Otsikko", PromptIcon::Question, PromptButtons::YesNoCancel);
        else if (dialog == "input")
            QVERIFY(!prompts.input("Nimi:", "Otsikko", "x"));
        else if (dialog == "colour")
            QVERIFY(!prompts.chooseColour(Qt::red));
        else
            QVERIFY(!prompts.chooseFont(FontChoice{"Sans Serif", 10.0, false, false, false, Qt::black}));
        // The list is searched for whole entries, so "Peruuta" does not count as "Peru" in the
        // next check. If the action did not run, the list is empty and this check fails.
        QVERIFY2(texts.contains("Peruuta"), qPrintable(texts.join(',')));
        QVERIFY2(!texts.contains("Peru") && !texts.contains("Cancel"), qPrintable(texts.join(',')));
    }

    // A long title is not cut short by the window manager: the input window is wider than its
    // title, in the title bar's bold font.
    void anInputWindowIsWideEnoughForItsTitle()
    {
        QtPrompts prompts;
        const QString title = QStringLiteral("Anna nimi suosikkien paikalle 1:");
        int width = 0;
        int titleWidth = 0;
        // Both widths are measured while the window is open. They stay 0 if the action does not
        // run, and the checks below then fail.
        whenShown([&](QWidget* shown) {
            QFont bold = shown->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(shown->windowTitle());
            width = shown->width();
            QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
        });
        QVERIFY(!prompts.input("Pikanäppäin korttistolle: /a.crf", title, "a"));
        // An empty window title would measure 0 and let the next check pass for any window wider
        // than 100 pixels.
        QVERIFY(titleWidth > 0);
        // The window has to leave more than 100 pixels beyond the title: a title 300 pixels wide
        // needs a window of at least 401.
        QVERIFY2(width > titleWidth + 100, qPrintable(QString("%1 <= %2").arg(width).arg(titleWidth)));
    }

    void fontDialogEnterConfirmsAndOffersNoStrikeOut()
    {
        QtPrompts prompts;
        // Starts as true so that the test fails if the action does not run.
        bool strikeOutOffered = true;
        whenShown([&strikeOutOffered](QWidget* shown) {
            strikeOutOffered = false;
            for (const QCheckBox* effect : shown->findChildren<QCheckBox*>()) {
                // isVisibleTo() asks whether the box would show along with its window, so a box
                // that the font window has hidden does not count as offered.
                if (effect->isVisibleTo(shown) && effect->text().contains("Strike", Qt::CaseInsensitive))
                    strikeOutOffered = true;
            }
            // The focus stays where a user leaves it: in the size box.
            QLineEdit* size = shown->findChildren<QLineEdit*>().constLast();
            // The size box is found as the last line edit among the window's children; a line edit
            // added after it would get the key instead.
            size->setFocus();
            QTest::keyClick(size, Qt::Key_Return);
        });
        const std::optional<FontChoice> chosen =
            prompts.chooseFont(FontChoice{"Sans Serif", 12.0, false, false, true, Qt::blue});
        // Enter in the size box has to accept the window. A rejected one gives no value, and the
        // lines below would read an empty optional.
        QVERIFY(chosen);
        // A missing size counts as 0, which fails the comparison.
        QCOMPARE(chosen->pointSize.value_or(0), 12.0);
        QCOMPARE(chosen->underline, std::optional<bool>(true));
        QCOMPARE(chosen->colour, QColor(Qt::blue));
        QVERIFY(!strikeOutOffered);
    }

    // The window opens on the style it is given, also where the family's plain style is not
    // called "Regular" (DejaVu's is "Book") or the family has no bold style (fontconfig's "Sans
    // Serif", the system font here), and OK gives it back.
    void fontDialogKeepsTheStyleItIsGiven_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Two families by four styles make eight rows, with names like "DejaVu Sans bold italic".
        for (const char* family : {"DejaVu Sans", "Sans Serif"}) {
            QTest::addRow("%s plain", family) << family << false << false;
            QTest::addRow("%s bold", family) << family << true << false;
            QTest::addRow("%s italic", family) << family << false << true;
            QTest::addRow("%s bold italic", family) << family << true << true;
        }
    }

    void fontDialogKeepsTheStyleItIsGiven()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QtPrompts prompts;
        whenShown([](QWidget* shown) {
            const auto buttons = shown->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            // OK is found by its standard button, so the test does not depend on the button's
            // text.
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        const std::optional<FontChoice> chosen =
            prompts.chooseFont(FontChoice{family, 10.0, bold, italic, false, Qt::black});
        QVERIFY(chosen);
        // The family must come back under the name it went in with, so "Sans Serif" may not turn
        // into the font that stands for it.
        QCOMPARE(chosen->family, family);
        QCOMPARE(chosen->bold, std::optional<bool>(bold));
        QCOMPARE(chosen->italic, std::optional<bool>(italic));
    }

    // Bold text in a family without a bold style shows as "Normal"; a click on it makes it plain.
    void fontDialogTakesAClickOnTheStyleShown()
    {
        QtPrompts prompts;
        QString clicked;
        whenShown([&clicked](QWidget* shown) {
            // Runs however the lambda is left, also by a failed QVERIFY or QCOMPARE, which return
            // early. Without it the prompt would go on waiting and the test would hang. Once OK
            // has closed the window there is nothing left to reject.
            const auto closeIfOpen = qScopeGuard([shown] {
                if (shown->isVisible())
                    QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
            });
            QList<QLineEdit*> readOnly = shown->findChildren<QLineEdit*>();
            // The size box can be typed in and drops out here; the family and style lines are
            // left, in that order.
            readOnly.removeIf([](const QLineEdit* edit) { return !edit->isReadOnly(); });
            QCOMPARE(readOnly.size(), 2);
            // The style line passes its focus on to the style list, so its focus proxy leads to
            // the list. The cast gives null for another kind of widget.
            auto* styles = qobject_cast<QAbstractItemView*>(readOnly[1]->focusProxy());
            QVERIFY(styles);
            clicked = styles->currentIndex().data().toString();
            // The row clicked is already the current one, so the current index does not change;
            // the click alone has to be enough for the style to be taken.
            QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                              styles->visualRect(styles->currentIndex()).center());
            shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        const std::optional<FontChoice> chosen =
            prompts.chooseFont(FontChoice{"Sans Serif", 10.0, true, false, false, Qt::black});
        QVERIFY(chosen);
        // A missing bold value counts as bold and fails. The style name that was clicked is
        // printed with the failure.
        QVERIFY2(!chosen->bold.value_or(true), qPrintable(clicked));
        QCOMPARE(chosen->italic, std::optional<bool>(false));
    }

    // Alt+F and a typed family name, as a keyboard user picks a font (each letter highlights
    // another family on the way); Enter then confirms the window with that family and the style
    // the user had, given or picked in the style list first (Alt+Y and a click on its name).
    void fontDialogEnterInTheFamilyBoxTakesTheTypedFamily_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Where pickedStyle is empty the style list is left alone, and the given style has to
        // survive the change of family.
        QTest::addColumn<QString>("pickedStyle");
        QTest::addColumn<bool>("boldChosen");
        QTest::addColumn<bool>("italicChosen");
        QTest::addColumn<QString>("styleShown");
        // DejaVu Serif has "Condensed" before "Book" and "Condensed Italic" before "Italic".
        QTest::newRow("plain") << false << false << "" << false << false << "Book";
        QTest::newRow("bold") << true << false << "" << true << false << "Bold";
        QTest::newRow("italic") << false << true << "" << false << true << "Italic";
        QTest::newRow("bold picked") << false << false << "Bold" << true << false << "Bold";
        // The window starts bold and italic, and picking "Book" has to clear both.
        QTest::newRow("plain picked") << true << true << "Book" << false << false << "Book";
    }

    void fontDialogEnterInTheFamilyBoxTakesTheTypedFamily()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, pickedStyle);
        QFETCH(bool, boldChosen);
        QFETCH(bool, italicChosen);
        QFETCH(QString, styleShown);
        QtPrompts prompts;
        bool fontsHidden = false;
        QString styleBeforeEnter;
        whenShown([&fontsHidden, &styleBeforeEnter, pickedStyle](QWidget* shown) {
            // Whatever happens, the window is not left open.
            const auto closeIfOpen = qScopeGuard([shown] {
                if (shown->isVisible())
                    QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
            });
            // Alt+Y and Alt+F are shortcuts, which Qt matches in the active window only.
            QVERIFY(QTest::qWaitForWindowActive(shown));
            if (!pickedStyle.isEmpty()) {
                QTest::keyClick(shown, Qt::Key_Y, Qt::AltModifier);
                auto* styles = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
                QVERIFY(styles);
                // Looks from the first row for one whole name, so that "Bold" does not stop at a
                // longer name that begins with it.
                const QModelIndexList named = styles->model()->match(
                    styles->model()->index(0, 0), Qt::DisplayRole, pickedStyle, 1, Qt::MatchExactly);
                QVERIFY(!named.isEmpty());
                // A row outside the visible part of the list can't be clicked, so it is scrolled
                // into view before its rectangle is asked for.
                styles->scrollTo(named.constFirst());
                QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                                  styles->visualRect(named.constFirst()).center());
                QCOMPARE(styles->currentIndex().data().toString(), pickedStyle);
            }
            QTest::keyClick(shown, Qt::Key_F, Qt::AltModifier);
            QWidget* family = QApplication::focusWidget();
            QVERIFY(family);
            QTest::keyClicks(family, QStringLiteral("DejaVu Serif"));
            // The family and style boxes are the read-only lines, in this order.
            QList<QLineEdit*> readOnly = shown->findChildren<QLineEdit*>();
            readOnly.removeIf([](const QLineEdit* edit) { return !edit->isReadOnly(); });
            QCOMPARE(readOnly.size(), 2);
            // Read before Enter, because this is the style the window shows for the typed family
            // while it is still open.
            styleBeforeEnter = readOnly[1]->text();
            QTest::keyClick(family, Qt::Key_Return);
            // Still open: Enter did not confirm it. See what is left of it.
            if (shown->isVisible()) {
                const QList<QLineEdit*> edits = shown->findChildren<QLineEdit*>();
                fontsHidden = std::none_of(edits.begin(), edits.end(),
                                           [](const QLineEdit* edit) { return edit->isVisible(); });
            }
        });
        const std::optional<FontChoice> chosen =
            prompts.chooseFont(FontChoice{"DejaVu Sans", 12.0, bold, italic, false, Qt::black});
        // Checked before `chosen`: an emptied window is rejected by the guard and gives no value
        // either, and this message says more.
        QVERIFY2(!fontsHidden, "Enter emptied the font window");
        QVERIFY2(chosen, "Enter did not confirm the font window");
        QCOMPARE(chosen->family, QStringLiteral("DejaVu Serif"));
        QCOMPARE(chosen->bold, std::optional<bool>(boldChosen));
        QCOMPARE(chosen->italic, std::optional<bool>(italicChosen));
        QCOMPARE(chosen->pointSize.value_or(0), 12.0);
        QCOMPARE(styleBeforeEnter, styleShown);
    }
};

// The .moc include has to stay below: the class with Q_OBJECT is declared in a .cpp file, and its
// generated code is compiled only through that include.
MIRVANO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
