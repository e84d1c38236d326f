// What the probe makes of a file before the program opens it as a card file.
#include "boundcards.h"
#include "cards/cardfileprobe.h"
#include "databasefiles.h"
#include "testenvironment.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;
using namespace mirvano::test;

// Lets the result be kept in a QVariant, which a data column and QFETCH need.
Q_DECLARE_METATYPE(mirvano::CardFileProbe::Result)

class CardFileProbeTest : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

private Q_SLOTS:
    // A card file whose cards are a view, a query of the file's own, is refused with its reason; the
    // session does not open it either.
    void aViewOfCardsIsRefused_data()
    {
        QTest::addColumn<QByteArray>("schema");
        QTest::addColumn<CardFileProbe::Result>("result");
        // The real table is called kortit here, which leaves the name tietoa free for a view with
        // the same five columns.
        const QByteArray cards =
            "CREATE TABLE kortit (Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, "
            "Temp1 TEXT); INSERT INTO kortit (Sana) VALUES ('{\\rtf1 Vieras}');";
        QTest::newRow("a view named tietoa") << cards + "CREATE VIEW tietoa AS SELECT * FROM kortit;"
                                             << CardFileProbe::Result::CardTableIsView;
        // SQLite compares table and view names without regard to ASCII case, so this view takes
        // the card table's name too.
        QTest::newRow("a view named in capitals") << cards + "CREATE VIEW TIETOA AS SELECT * FROM kortit;"
                                                  << CardFileProbe::Result::CardTableIsView;
        QTest::newRow("a view of another name")
            << cards + "CREATE VIEW muuta AS SELECT * FROM kortit;" << CardFileProbe::Result::NoCardTable;
        // Views beside a real card table do no harm; what gets a file refused is a view in that
        // table's place.
        QTest::newRow("a table named tietoa")
            << QByteArray(
                   "CREATE TABLE tietoa (Sana TEXT, Tietoa TEXT, \"Tietolähde\" TEXT, Kuva TEXT, Temp1 TEXT);"
                   "CREATE VIEW kaikki AS SELECT * FROM tietoa;")
            << CardFileProbe::Result::CardFile;
    }
    void aViewOfCardsIsRefused()
    {
        QFETCH(QByteArray, schema);
        QFETCH(CardFileProbe::Result, result);
        const QString file = DatabaseFiles::make(m_env, QStringLiteral("nakyma.crf"), schema.constData());
        // An empty path means that the schema's SQL failed, and then the probe would be judging
        // nothing.
        QVERIFY(!file.isEmpty());
        const QByteArray before = DatabaseFiles::bytesOf(file);
        QCOMPARE(CardFileProbe::probe(file), result);
        const QString message = CardFileProbe::message(result, file);
        if (result == CardFileProbe::Result::CardTableIsView) {
            QVERIFY2(message.contains(file) && message.contains(QStringLiteral("näkymässä")),
                     qPrintable(message));
            BoundSession s;
            // The session must refuse the file by itself as well, not rely on the probe having
            // been asked first.
            QVERIFY(!s.session.open(file));
        }
        // Compared last, so it covers both the probe and the session's refused open: neither may
        // change a byte of the file.
        QCOMPARE(DatabaseFiles::bytesOf(file), before);
    }
};

MIRVANO_TEST_GUILESS_MAIN(CardFileProbeTest)
#include "tst_cardfileprobe.moc"
