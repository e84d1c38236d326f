/*
 * Pins the Finnish text a user reads for a failure and the way system error numbers turn into
 * causes. One table gives the sentence for a cause, which has to come back both from
 * Failure::sentence() and from the text of a failure without detail. Another leads from errno
 * values through Failure::ofErrno() to a cause. Between them stands the rule for the detail, which
 * text() puts in brackets after the sentence.
 */
#include "platform/failure.h"
#include "testmain.h"

#include <QTest>

#include <cerrno>

using namespace mirvano;

// Lets FailureCause be a column of test data.
Q_DECLARE_METATYPE(FailureCause)

class TestFailure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every cause the user is told, as the sentence they read.
    void eachCauseIsOneFinnishSentence_data()
    {
        QTest::addColumn<FailureCause>("cause");
        QTest::addColumn<QString>("sentence");
        // The sentence serves both as the expected text and as the row's name, so a failing row
        // shows the text it wanted. A sentence reworded in the program has to be reworded here
        // too.
        const std::pair<FailureCause, const char*> rows[] = {
            {FailureCause::Unknown, "Syytä ei saatu selville."},
            {FailureCause::DiskFull, "Levy tai levykiintiösi on täynnä."},
            {FailureCause::ReadOnlyFile, "Tiedosto on kirjoitussuojattu."},
            {FailureCause::ReadOnlyFolder, "Kansio on kirjoitussuojattu."},
            {FailureCause::ReadOnlyMount, "Levy on liitetty vain luettavaksi."},
            {FailureCause::NoPermission, "Sinulla ei ole oikeuksia tiedostoon tai sen kansioon."},
            {FailureCause::Missing, "Tiedostoa tai sen kansiota ei löydy."},
            {FailureCause::NotAFile, "Polku ei ole tavallinen tiedosto."},
            {FailureCause::FileMoved,
             "Tiedosto on poistettu tai siirretty muualle sen jälkeen, kun se avattiin."},
            {FailureCause::Locked, "Tiedosto on toisen ohjelman käytössä. Yritä myöhemmin uudelleen."},
            {FailureCause::NotADatabase, "Tiedosto ei ole tietokanta."},
            {FailureCause::Damaged, "Tiedosto on vioittunut."},
            {FailureCause::SchemaFunction,
             "Tiedoston rakenne (sen tarkistus, hakemisto tai oletusarvo) käyttää "
             "funktiota, jota Mirvanossa ei ole, joten tiedostoon ei voi kirjoittaa."},
            {FailureCause::SchemaRule,
             "Tiedoston rakenteen ehto (esimerkiksi tarkistus) ei hyväksy näitä tietoja."},
            {FailureCause::OutOfMemory, "Muisti loppui."},
            {FailureCause::TooBig, "Tieto on liian suuri."},
            {FailureCause::DeviceError,
             "Levyn lukeminen tai levylle kirjoittaminen epäonnistui (laitevirhe)."},
            {FailureCause::Stopped, "Toiminto keskeytettiin."},
        };
        for (const auto& [cause, sentence] : rows)
            QTest::newRow(sentence) << cause << QString::fromUtf8(sentence);
    }

    void eachCauseIsOneFinnishSentence()
    {
        QFETCH(FailureCause, cause);
        QFETCH(QString, sentence);
        QCOMPARE(Failure::sentence(cause), sentence);
        // Without a detail there are no brackets after the sentence. The outer parentheses keep
        // the comma inside the braces from splitting the macro's arguments.
        QCOMPARE((Failure{cause, {}}.text()), sentence);
    }

    void theDetailFollowsTheSentenceInBrackets()
    {
        const Failure failure{FailureCause::SchemaFunction, QStringLiteral("unknown function: foo()")};
        // Brackets inside the detail stay as they are, so the text ends in "foo())".
        QCOMPARE(failure.text(), Failure::sentence(FailureCause::SchemaFunction) +
                                     QStringLiteral(" (unknown function: foo())"));
    }

    // The system's words stay only where the cause has no sentence of its own.
    void errnoValuesBecomeCauses_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<FailureCause>("cause");
        QTest::addColumn<bool>("keepsSystemWords");
        QTest::newRow("ENOSPC") << ENOSPC << FailureCause::DiskFull << false;
        // A full quota shares its cause with a full disk, whose sentence names both.
        QTest::newRow("EDQUOT") << EDQUOT << FailureCause::DiskFull << false;
        QTest::newRow("EROFS") << EROFS << FailureCause::ReadOnlyMount << false;
        QTest::newRow("EACCES") << EACCES << FailureCause::NoPermission << false;
        QTest::newRow("EPERM") << EPERM << FailureCause::NoPermission << false;
        QTest::newRow("ENOENT") << ENOENT << FailureCause::Missing << false;
        // If a part of the path is not a folder, the file can't be there, so it is told as
        // missing.
        QTest::newRow("ENOTDIR") << ENOTDIR << FailureCause::Missing << false;
        QTest::newRow("EISDIR") << EISDIR << FailureCause::NotAFile << false;
        QTest::newRow("EIO") << EIO << FailureCause::DeviceError << false;
        QTest::newRow("ENOMEM") << ENOMEM << FailureCause::OutOfMemory << false;
        QTest::newRow("EFBIG") << EFBIG << FailureCause::TooBig << false;
        // 0 means that no error was recorded, so there are no system words to keep and the detail
        // stays empty although the cause is Unknown.
        QTest::newRow("none recorded") << 0 << FailureCause::Unknown << false;
        // The sentence for Unknown gives no reason, so here the system's words are kept as the
        // detail.
        QTest::newRow("EMFILE") << EMFILE << FailureCause::Unknown << true;
    }

    void errnoValuesBecomeCauses()
    {
        QFETCH(int, error);
        QFETCH(FailureCause, cause);
        QFETCH(bool, keepsSystemWords);
        const Failure failure = Failure::ofErrno(error);
        QCOMPARE(failure.cause, cause);
        QCOMPARE(failure.detail.isEmpty(), !keepsSystemWords);
        // Only the beginning is compared, because in the EMFILE row the detail follows the
        // sentence.
        QVERIFY(failure.text().startsWith(Failure::sentence(cause)));
    }
};

MIRVANO_TEST_GUILESS_MAIN(TestFailure)
#include "tst_failure.moc"
