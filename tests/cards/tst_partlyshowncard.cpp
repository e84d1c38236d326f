/*
 * Stores a text larger than a card can show, opens it in the main window, types into the shown
 * part and checks that a save is refused while the stored bytes stay the same. The helpers write
 * and read the text through their own connections to the card file, so the comparison rests on the
 * file and not on what the window holds. The oversized text has to be in the file before the
 * window starts, and the reference bytes are taken before the first edit.
 */
#include "cards/sqlitedatabase.h"
#include "editing/richtextbox.h"
#include "mainwindowfixture.h"
#include "rtf/rtf.h"
#include "testmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mirvano;
using test::MainWindowFixture;

namespace {

// The text of the card file's only card: RTF past what a card shows whole.
bool storeLargeText(const QString& file)
{
    QByteArray rtf = "{\\rtf1\\ansi alku";
    // The loop ends only once the size is past the limit, so the closing word lies outside the
    // part that fits.
    while (rtf.size() <= RecordNavigator::MaxShownFieldBytes)
        rtf += " kortisto ja tietokanta";
    rtf += " loppu}";
    auto db = SqliteDatabase::open(file, nullptr);
    if (!db)
        return false;
    SqliteStatement update(*db, "UPDATE tietoa SET Tietoa = ? WHERE rowid = 1");
    update.bind(1, QString::fromLatin1(rtf));
    // An UPDATE gives no row, so step() is false on success too and the error flag alone tells the
    // outcome.
    update.step();
    return !update.hasError();
}

QByteArray storedText(const QString& file)
{
    auto db = SqliteDatabase::open(file, nullptr);
    if (!db)
        return "<no file>";
    SqliteStatement read(*db, "SELECT Tietoa FROM tietoa WHERE rowid = 1");
    return read.step() ? read.columnBytes(0).toByteArray() : "<no row>";
}

void typeInto(RichTextBox* box, const QString& letters)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (const QChar c : letters) {
        // The key code counts on from Key_A, so the letters must be lower-case a to z: 'l' is 11
        // past 'a' and gives Key_L.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c.unicode() - 'a'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

class TestPartlyShownCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The box shows the readable part with the notice of a text too large; an edit of it is not
    // saved, with a message that says why, and the card stays in edit mode until the user cancels.
    void aTextShownInPartIsNotSavedCut()
    {
        MainWindowFixture fx;
        const QString file = fx.env.makeCardFile(QStringLiteral("Kortit.crf"), QStringList{"Kissa"});
        QVERIFY(storeLargeText(file));
        const QByteArray stored = storedText(file);
        QVERIFY(fx.start(file));
        QApplication::setActiveWindow(fx.window.get());
        RichTextBox* text = fx.box(2);
        QCOMPARE(text->readNotice(), rtf::errorText(rtf::ReadError::TooLarge));
        QVERIFY(text->findChild<QLabel*>(QStringLiteral("readNotice"))->isVisible());
        QVERIFY(fx.boxText(2).startsWith(QStringLiteral("alku kortisto")));

        typeInto(text, QStringLiteral("lisays"));
        QVERIFY(fx.session().isEditing());
        fx.button("UniNappi")->click();
        QCOMPARE(fx.prompts.messages().size(), 1);
        QVERIFY(fx.prompts.messages().constFirst().startsWith(
            QStringLiteral("Kortilla on kenttä, joka on liian suuri näytettäväksi kokonaan.")));
        QVERIFY(fx.session().isEditing());
        QVERIFY(storedText(file) == stored);

        // Cancelling ends the edit with no second message and brings back the shortened text and
        // its notice, without the typed letters.
        fx.button("UniPoista")->click();
        QVERIFY(!fx.session().isEditing());
        QCOMPARE(fx.prompts.messages().size(), 1);
        QVERIFY(storedText(file) == stored);
        QCOMPARE(text->readNotice(), rtf::errorText(rtf::ReadError::TooLarge));
        QVERIFY(!fx.boxText(2).endsWith(QStringLiteral("lisays")));
    }
};

MIRVANO_TEST_MAIN(TestPartlyShownCard)
#include "tst_partlyshowncard.moc"
