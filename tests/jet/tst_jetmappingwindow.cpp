// Opening a Jet file without the older program's table: the user picks the table and the
// columns of the title, text and source in a window, by keyboard, and the file converts.
#include "jet/jetfileopening.h"
#include "jettestdata.h"
#include "scriptedprompts.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace mirvano;
using test::ScriptedPrompts;
using test::TestEnvironment;

namespace {
template <typename Widget> Widget* child(QDialog& dialog, const char* name)
{
    auto* found = dialog.findChild<Widget*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

QStringList items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A Jet file copied into a test folder, opened from a window whose questions are scripted.
struct Opening {
    TestEnvironment env;
    QString jet;
    QWidget window;
    ScriptedPrompts prompts;

    Opening(const QString& testFile, const char* name) : jet(env.path(name))
    {
        if (!QFile::copy(test::jetTestFile(testFile), jet))
            qWarning("cannot copy %s", qPrintable(testFile));
        prompts.answer(PromptAnswer::Yes);
    }
    JetFileOpening::Result offer() { return JetFileOpening(prompts, window).offer(jet, "Avaa kortisto"); }
};

// Presses a mnemonic of the shown window; the focus goes to the control it names.
void pressAlt(QDialog& dialog, Qt::Key key)
{
    QTest::keyClick(&dialog, key, Qt::AltModifier);
}
} // namespace

class TestJetMappingWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MIRVANO_VERIFY_PROMPTS_SETTLED(); }

    void theUserPicksTheTableAndColumnsByKeyboard()
    {
        Opening opening("northwind-jet3.mdb", "Kauppa.mdb");
        opening.prompts.answerDialog([](QDialog& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowActive(&dialog))
                return int(QDialog::Rejected);
            [&] {
                auto* table = child<QComboBox>(dialog, "jetTable");
                auto* title = child<QComboBox>(dialog, "jetTitleColumn");
                auto* text = child<QComboBox>(dialog, "jetTextColumn");
                auto* source = child<QComboBox>(dialog, "jetSourceColumn");
                auto* convert = child<QPushButton>(dialog, "jetConvert");
                QVERIFY(table && title && text && source && convert);
                QVERIFY(child<QLabel>(dialog, "jetExplanation")->text().contains("Kauppa.mdb"));
                // The first table has no text: nothing is proposed and nothing converts yet.
                QCOMPARE(table->currentText(), QString("Order Details"));
                QCOMPARE(items(title).constFirst(), QString("(ei mitään)"));
                QCOMPARE(title->currentIndex(), 0);
                QVERIFY(!convert->isEnabled());
                QCOMPARE(QApplication::focusWidget(), table);
                // Down to Categories: its text column is the title, its memo the text; the
                // picture is not offered.
                for (int i = 0; i < 4; ++i)
                    QTest::keyClick(table, Qt::Key_Down);
                QCOMPARE(table->currentText(), QString("Categories"));
                QCOMPARE(items(title), (QStringList{"(ei mitään)", "CategoryID (muu)",
                                                    "CategoryName (teksti)", "Description (muistio)"}));
                QCOMPARE(title->currentText(), QString("CategoryName (teksti)"));
                QCOMPARE(text->currentText(), QString("Description (muistio)"));
                QCOMPARE(source->currentText(), QString("(ei mitään)"));
                QVERIFY(convert->isEnabled());
                // Alt+L reaches the source, whose column the user picks with the arrows.
                pressAlt(dialog, Qt::Key_L);
                QCOMPARE(QApplication::focusWidget(), source);
                QTest::keyClick(source, Qt::Key_Down);
                QCOMPARE(source->currentText(), QString("CategoryID (muu)"));
                pressAlt(dialog, Qt::Key_T);
                QCOMPARE(QApplication::focusWidget(), table);
                // Every control is named for a screen reader: a button by its caption, a list by
                // the label that names it (on Linux a list's own name is its current item).
                const QList<std::pair<QWidget*, QString>> named{
                    {table, "Taulukko:"}, {title, "Otsikko:"},
                    {text, "Teksti:"},    {source, "Lähde:"},
                    {convert, "Muunna"},  {child<QPushButton>(dialog, "jetCancel"), "Peruuta"}};
                for (const auto& [control, name] : named) {
                    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
                    QVERIFY(accessible);
                    const auto labels = accessible->relations(QAccessible::Label);
                    const QString announced = labels.isEmpty()
                                                  ? accessible->text(QAccessible::Name)
                                                  : labels.constFirst().first->text(QAccessible::Name);
                    QCOMPARE(announced, name);
                }
            }();
            // Enter converts.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dialog.result();
        });
        opening.prompts.answer(PromptAnswer::Ok);
        const JetFileOpening::Result result = opening.offer();
        QCOMPARE(result.outcome, JetFileOpening::Outcome::Converted);
        QCOMPARE(result.path, opening.env.path("Kauppa (muunnettu).crf"));
        QVERIFY(opening.prompts.asked().constLast().text.contains("Kortteja: 8"));
        const QList<QStringList> rows = TestEnvironment::rowsOf(result.path);
        QCOMPARE(rows.size(), 8);
        QVERIFY(rows[0][0].contains("Beverages"));
        QVERIFY(rows[0][1].contains("Soft drinks"));
        QVERIFY(rows[0][2].startsWith("{\\rtf"));
    }

    void cancellingTheWindowConvertsNothing()
    {
        Opening opening("northwind-jet3.mdb", "Kauppa.mdb");
        opening.prompts.answerDialog([](QDialog& dialog) {
            child<QPushButton>(dialog, "jetCancel")->click();
            return dialog.result();
        });
        const JetFileOpening::Result result = opening.offer();
        QCOMPARE(result.outcome, JetFileOpening::Outcome::NotConverted);
        QVERIFY(!QFileInfo::exists(opening.env.path("Kauppa (muunnettu).crf")));
        QCOMPARE(opening.prompts.asked().size(), 2);
    }

    // The older program's table converts as before, without the window.
    void aFileWithTheOlderProgramsTableAsksNothingMore()
    {
        Opening opening("tietoa-jet3.mdb", "Vanhat.mdb");
        opening.prompts.answer(PromptAnswer::Ok);
        const JetFileOpening::Result result = opening.offer();
        QCOMPARE(result.outcome, JetFileOpening::Outcome::Converted);
        QCOMPARE(TestEnvironment::rowsOf(result.path).size(), 2);
    }

    void aDamagedFileSaysSoBeforeAnyWindow()
    {
        Opening opening("tietoa-jet3.mdb", "Rikki.mdb");
        QVERIFY(QFile::resize(opening.jet, 6000));
        opening.prompts.answer(PromptAnswer::Ok);
        const JetFileOpening::Result result = opening.offer();
        QCOMPARE(result.outcome, JetFileOpening::Outcome::NotConverted);
        const QString said = opening.prompts.asked().constLast().text;
        QVERIFY2(said.contains("vahingoittunut"), qPrintable(said));
    }
};

MIRVANO_TEST_MAIN(TestJetMappingWindow)
#include "tst_jetmappingwindow.moc"
