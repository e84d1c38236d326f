/*
 * Tests the dialogs of QtPrompts by answering them from inside, as a user would with the keyboard.
 * A prompt call does not return until its dialog closes, so each test first queues an action with
 * whenShown() and then makes the call. The dialog's own event loop runs that action, which presses
 * a key or reads widgets and asks the dialog to close. What the action learns reaches the test
 * through variables captured by reference, checked once the prompt has returned.
 */
#include "platform/fontchooser.h"
#include "platform/qtprompts.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace mirvano;

namespace {
// Runs `act` on the modal dialog once it is shown.
void whenShown(std::function<void(QWidget*)> act)
{
    // The zero timer fires in the next event loop to run, which is the one the dialog starts. The
    // call must therefore come before the prompt. `act` is moved into the lambda because it runs
    // after this function has returned.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        act(dialog);
    });
}

void pressEnter(QWidget* dialog)
{
    // The key goes to the widget with the focus, as from a real keyboard; the dialog itself is the
    // fallback when nothing has it.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(target, Qt::Key_Return);
}

QStringList buttonTexts(QWidget* dialog)
{
    QStringList texts;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        // Hidden buttons don't count as offered. The mnemonic mark is removed, so "&Peruuta"
        // compares equal to "Peruuta".
        if (button->isVisible())
            texts << button->text().remove(QLatin1Char('&'));
    }
    return texts;
}
} // namespace

// QFETCH and addColumn carry values by metatype, so these enums need declaring, and the macro has
// to stand outside any namespace.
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
        QTest::newRow("yes/no, harmless")
            << PromptButtons::YesNo << PromptDefault::Harmless << PromptAnswer::No;
        QTest::newRow("ok/cancel, harmless")
            << PromptButtons::OkCancel << PromptDefault::Harmless << PromptAnswer::Cancel;
        // With both No and Cancel on offer, the harmless answer is Cancel, not No.
        QTest::newRow("yes/no/cancel, harmless")
            << PromptButtons::YesNoCancel << PromptDefault::Harmless << PromptAnswer::Cancel;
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
        // Queued before message() blocks; the other way round, Enter would come too late.
        whenShown(pressEnter);
        QCOMPARE(
            prompts.message("Poistetaanko kortti?", "Huom!", PromptIcon::Question, buttons, defaultButton),
            answer);
    }

    void cancelIsPeruuta_data()
    {
        QTest::addColumn<QString>("dialog");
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
            // Queued, so the dialog closes only after this lambda has finished. The slot is called
            // by name because `shown` is a plain QWidget pointer.
            QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
        });
        // The answer is ignored here, as only the button texts matter; the other three dialogs
        // must also report that nothing was chosen.
        if (dialog == "question")
            prompts.message("Teksti", "Otsikko", PromptIcon::Question, PromptButtons::YesNoCancel);
        else if (dialog == "input")
            QVERIFY(!prompts.input("Nimi:", "Otsikko", "x"));
        else if (dialog == "colour")
            QVERIFY(!prompts.chooseColour(Qt::red));
        else
            QVERIFY(!prompts.chooseFont(FontChoice{"Sans Serif", 10.0, false, false, false, Qt::black}));
        QVERIFY2(texts.contains("Peruuta"), qPrintable(texts.join(',')));
        // A string list's contains() compares whole entries, so "Peruuta" is not mistaken for
        // "Peru".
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
        whenShown([&](QWidget* shown) {
            QFont bold = shown->font();
            // The title is measured in bold, taken from the dialog's own font, while the dialog
            // still exists.
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(shown->windowTitle());
            width = shown->width();
            QMetaObject::invokeMethod(shown, "reject", Qt::QueuedConnection);
        });
        QVERIFY(!prompts.input("Pikanäppäin korttistolle: /a.crf", title, "a"));
        QVERIFY(titleWidth > 0);
        // The window must exceed the title by more than 100 pixels: a title 250 wide needs a
        // window of at least 351.
        QVERIFY2(width > titleWidth + 100, qPrintable(QString("%1 <= %2").arg(width).arg(titleWidth)));
    }

    void fontDialogEnterConfirmsAndOffersNoStrikeOut()
    {
        QtPrompts prompts;
        // Starts as true so that the last check fails if the dialog was never inspected.
        bool strikeOutOffered = true;
        whenShown([&strikeOutOffered](QWidget* shown) {
            strikeOutOffered = false;
            for (const QCheckBox* effect : shown->findChildren<QCheckBox*>()) {
                // isVisibleTo() asks about the box in relation to the dialog, so a strike-out box
                // hidden on purpose is not counted.
                if (effect->isVisibleTo(shown) && effect->text().contains("Strike", Qt::CaseInsensitive))
                    strikeOutOffered = true;
            }
            // The focus stays where a user leaves it: in the size box.
            QLineEdit* size = shown->findChildren<QLineEdit*>().constLast();
            size->setFocus();
            // Enter goes to the line edit and not to a button, so the dialog has to accept from
            // there.
            QTest::keyClick(size, Qt::Key_Return);
        });
        const std::optional<FontChoice> chosen =
            prompts.chooseFont(FontChoice{"Sans Serif", 12.0, false, false, true, Qt::blue});
        QVERIFY(chosen);
        // An absent size becomes 0 and fails the comparison, just as an empty optional does for
        // the underline below.
        QCOMPARE(chosen->pointSize.value_or(0), 12.0);
        QCOMPARE(chosen->underline, std::optional<bool>(true));
        QCOMPARE(chosen->colour, QColor(Qt::blue));
        QVERIFY(!strikeOutOffered);
    }
};

MIRVANO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
