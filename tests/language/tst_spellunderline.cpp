#include "editing/richtextbox.h"
#include "language/spellchecker.h"
#include "language/spellunderline.h"
#include "rtf/rtf.h"
#include "testmain.h"
#include "underlinedwords.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace mirvano;
using test::underlinedWords;

// The red wavy line under misspelt words, and what it must never touch.
class TestSpellUnderline : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<SpellChecker> m_checker;
    std::unique_ptr<RichTextBox> m_box;
    SpellUnderline* m_underline = nullptr;

    // Lets the box paint and the passes it starts run out.
    void settle()
    {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!m_underline->hasPendingWords());
    }
    // Shows the text as a card field is shown (a fresh document).
    void show(const QString& text)
    {
        m_box->showValue(QString::fromLatin1(rtf::fromPlainText(text.toUtf8())));
    }

private Q_SLOTS:
    void init()
    {
        m_checker = std::make_unique<SpellChecker>(m_folder.filePath("sanasto.txt"));
        m_box = std::make_unique<RichTextBox>();
        m_box->resize(400, 200);
        m_underline = new SpellUnderline(*m_box, *m_checker);
        m_box->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
    }
    void cleanup()
    {
        m_box.reset();
        m_checker.reset();
    }

    void underlinesTheMisspeltWordsOfAShownText()
    {
        show("Kirjastoissa on kirjstoissa kirjoja.\nToinen kappale ilman virhettä. kävleyllä");
        settle();
        QCOMPARE(underlinedWords(*m_box), (QStringList{"kirjstoissa", "kävleyllä"}));
        const std::optional<CheckedWords::Word> word = m_underline->misspeltWordAt(20);
        QVERIFY(word);
        QCOMPARE(*word, (CheckedWords::Word{16, 11}));
        QCOMPARE(m_underline->misspeltWordAt(27), word);
        QCOMPARE(m_underline->misspeltWordAt(3), std::nullopt);
    }

    void theUnderlineIsNoChangeOfTheText()
    {
        // A locked box (browsing) takes back any change of its text; the underline is none.
        m_box->setLocked(true);
        show("kirjstoissa ja kävleyllä");
        const QByteArray written = m_box->rtf();
        const int undoSteps = m_box->document()->availableUndoSteps();
        QSignalSpy textChanges(m_box.get(), &QTextEdit::textChanged);
        QSignalSpy contentChanges(m_box->document(), &QTextDocument::contentsChange);
        const QTextDocument* shown = m_box->document();
        settle();
        QCOMPARE(underlinedWords(*m_box), (QStringList{"kirjstoissa", "kävleyllä"}));
        QCOMPARE(textChanges.size(), 0);
        QCOMPARE(contentChanges.size(), 0);
        QCOMPARE(m_box->document(), shown);
        QVERIFY(!m_box->isModified());
        QCOMPARE(m_box->document()->availableUndoSteps(), undoSteps);
        QCOMPARE(m_box->rtf(), written);
        QVERIFY(!m_box->rtf().contains("\\ulwave"));
    }

    void typingJudgesTheParagraphAtOnce()
    {
        QTest::keyClicks(m_box.get(), "kirjstoissa kirjastoissa");
        // No event has run since the keys: the paragraph was judged as it changed.
        QCOMPARE(underlinedWords(*m_box), QStringList{"kirjstoissa"});
        QTest::keyClick(m_box.get(), Qt::Key_Home);
        QTest::keyClicks(m_box.get(), "talo on kaunis ");
        QCOMPARE(underlinedWords(*m_box), QStringList{"kirjstoissa"});
        QCOMPARE(m_underline->misspeltWordAt(15), (CheckedWords::Word{15, 11}));
        // The undo steps are the typing's alone, and undoing them leaves no underline behind.
        while (m_box->document()->isUndoAvailable())
            m_box->undo();
        QCOMPARE(m_box->toPlainText(), QString());
        QCOMPARE(underlinedWords(*m_box), QStringList{});
        m_box->redo();
        QVERIFY(!m_box->toPlainText().isEmpty());
    }

    void aCorrectedWordLosesItsUnderline()
    {
        QTest::keyClicks(m_box.get(), "kirjstoissa");
        QCOMPARE(underlinedWords(*m_box), QStringList{"kirjstoissa"});
        QTest::keyClick(m_box.get(), Qt::Key_Home);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(m_box.get(), Qt::Key_Right);
        QTest::keyClicks(m_box.get(), "a");
        QCOMPARE(m_box->toPlainText(), QString("kirjastoissa"));
        QCOMPARE(underlinedWords(*m_box), QStringList{});
    }

    void aShownTextsBeginningIsUnderlinedAsItIsFirstLaidOut()
    {
        const QString paragraph = QStringList(40, QStringLiteral("hyvää päivää")).join(u' ');
        QStringList text(500, paragraph);
        text[0] += QStringLiteral(" kirjstoissa");
        show(text.join(u'\n'));
        // No event has run: the first paragraph was judged before the box laid it out at its width,
        // and that layout holds all of its text.
        QCOMPARE(underlinedWords(*m_box), QStringList{"kirjstoissa"});
        const QTextLayout* layout = m_box->document()->begin().layout();
        QVERIFY(layout->lineCount() > 1);
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        QCOMPARE(last.textStart() + last.textLength(), int(text[0].size()));
        QVERIFY(layout->lineAt(0).naturalTextWidth() <= m_box->viewport()->width());
    }

    void theTextInViewIsJudgedFirst_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("wordsInParagraph");
        QTest::newRow("short lines") << 300 << 2;
        // A large text is laid out in steps after it shows, while the first passes look for what is in view.
        QTest::newRow("a large text of long paragraphs") << 2000 << 90;
    }
    void theTextInViewIsJudgedFirst()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, wordsInParagraph);
        QStringList paragraph;
        for (int i = 0; i < wordsInParagraph; ++i)
            paragraph << (i % 2 ? QStringLiteral("päivää") : QStringLiteral("hyvää"));
        QStringList text(paragraphs, paragraph.join(u' '));
        // Misspelt words far below the view, and at the very end.
        for (int i = 150; i < paragraphs; i += 150)
            text[i] += QStringLiteral(" kävleyllä");
        text.append(QStringLiteral("kirjstoissa"));
        show(text.join(u'\n'));
        settle();
        QCOMPARE(underlinedWords(*m_box), QStringList{});
        // To the end, which a text still being laid out has not reached yet.
        QTest::keyClick(m_box.get(), Qt::Key_End, Qt::ControlModifier);
        settle();
        QCOMPARE(underlinedWords(*m_box), QStringList{"kirjstoissa"});
    }

    void aPassAsksAboutABoundedNumberOfNewWords()
    {
        // Words Voikko has not seen, in one paragraph: each asks it once.
        QStringList words;
        for (int i = 0; i < 1000; ++i) {
            QString word = QStringLiteral("qz");
            for (int n = i; n > 0 || word.size() == 2; n /= 26)
                word += QChar(u'a' + n % 26);
            words << word;
        }
        m_box->setPlainText(words.join(u' '));
        QCOMPARE(underlinedWords(*m_box).size(), SpellUnderline::NewWordsPerPass);
        settle();
        QCOMPARE(underlinedWords(*m_box), words);
    }

    void turnedOffEveryUnderlineGoesAndOnItComesBack()
    {
        show("kirjstoissa\nkävleyllä ja hyvää");
        settle();
        QCOMPARE(underlinedWords(*m_box).size(), 2);
        m_underline->setActive(false);
        QCOMPARE(underlinedWords(*m_box), QStringList{});
        QCOMPARE(m_underline->misspeltWordAt(3), std::nullopt);
        // Typing while off underlines nothing.
        QTest::keyClicks(m_box.get(), "kirjstossa ");
        settle();
        QCOMPARE(underlinedWords(*m_box), QStringList{});
        m_underline->setActive(true);
        settle();
        QCOMPARE(underlinedWords(*m_box), (QStringList{"kirjstossa", "kirjstoissa", "kävleyllä"}));
    }

    void anAcceptedWordLosesItsUnderlineEverywhere()
    {
        show("kirjstoissa ja kävleyllä\nvielä kirjstoissa");
        settle();
        QCOMPARE(underlinedWords(*m_box), (QStringList{"kirjstoissa", "kävleyllä", "kirjstoissa"}));
        m_checker->ignoreAll("kirjstoissa");
        QCOMPARE(underlinedWords(*m_box), QStringList{"kävleyllä"});
    }

    void aNewTextIsFollowed()
    {
        show("kirjstoissa");
        settle();
        show("hyvää ja kävleyllä");
        settle();
        QCOMPARE(underlinedWords(*m_box), QStringList{"kävleyllä"});
        QTest::keyClick(m_box.get(), Qt::Key_End);
        QTest::keyClicks(m_box.get(), " kirjstossa");
        QCOMPARE(underlinedWords(*m_box), (QStringList{"kävleyllä", "kirjstossa"}));
    }
};

MIRVANO_TEST_MAIN(TestSpellUnderline)
#include "tst_spellunderline.moc"
