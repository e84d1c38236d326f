/*
 * Checks how a password becomes stored text and how typed text is compared with it. The stored
 * text has four parts between dollar signs: the scheme, the iteration count, the salt and the key,
 * the last two in base64. The tests begin with the bare key derivation against fixed answers and
 * go on to making and matching hashes. Then come stored texts that must keep verifying and damaged
 * ones that must match nothing. Since the count is read from the text, its range is checked on
 * both sides.
 */
#include "settings/passwordhash.h"
#include "testmain.h"

#include <QTest>

using namespace mirvano;

namespace {
// Enough to exercise the scheme; the default count would only make the tests slow.
constexpr int fewIterations = 3;
} // namespace

class TestPassword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pbkdf2KnownAnswers_data()
    {
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("1") << 1
                           << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        // Two iterations are the fewest where one pass feeds the next and the results are XORed
        // together; the row for 1 uses a single pass.
        QTest::newRow("2") << 2
                           << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096") << 4096
                              << QByteArray(
                                     "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    }

    void pbkdf2KnownAnswers()
    {
        QFETCH(int, iterations);
        QFETCH(QByteArray, key);
        // 32 bytes are one SHA-256 output, so one key block is made. toHex writes small letters,
        // as the expected keys do.
        QCOMPARE(PasswordHash::pbkdf2("password", "salt", iterations, 32).toHex(), key);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "Sala Sana"
                              << "Sala Sana" << true;
        // Case and the blanks at the ends do not count, but the blank between the words does: that
        // is why salasana is refused in the row called wrong.
        QTest::newRow("other case and blanks") << "Sala Sana"
                                               << "  sALA sana " << true;
        QTest::newRow("Finnish letters") << "Ääkkönen"
                                         << "ääKKÖNEN" << true;
        QTest::newRow("wrong") << "Sala Sana"
                               << "salasana" << false;
        QTest::newRow("empty stored, empty typed") << ""
                                                   << "" << true;
        QTest::newRow("empty typed") << "salainen"
                                     << "" << false;
    }

    void matching()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const QString hash = PasswordHash::make(stored, fewIterations);
        QVERIFY(PasswordHash::isHash(hash));
        // The hash must not show the password in lowered form. Every string contains the empty
        // one, so a password with nothing left after trimming is let through.
        QVERIFY(!hash.contains(stored.trimmed().toLower()) || stored.trimmed().isEmpty());
        QCOMPARE(PasswordHash::matches(typed, hash), accepted);
        // A store written before hashing keeps working by the same rule.
        QCOMPARE(PasswordHash::matches(typed, stored), accepted);
    }

    void saltMakesEveryHashDifferent()
    {
        // The password and the count are the same, so only a fresh salt can make the texts differ.
        QVERIFY(PasswordHash::make("a", fewIterations) != PasswordHash::make("a", fewIterations));
    }

    void hashVerifiesWithTheCountItStores_data()
    {
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("stored");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("1000") << 1000 << 1000;
        // PBKDF2 needs at least one iteration, so the text must say 1 for the hash to verify
        // later.
        QTest::newRow("0 is raised to 1") << 0 << 1;
    }

    void hashVerifiesWithTheCountItStores()
    {
        QFETCH(int, iterations);
        QFETCH(int, stored);
        const QString hash = PasswordHash::make("Sala Sana", iterations);
        // The base64 alphabet has no dollar sign, so neither the salt nor the key can add a part.
        QStringList parts = hash.split('$');
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[1], QString::number(stored));
        QVERIFY(PasswordHash::matches(" sala sana", hash));
        QVERIFY(!PasswordHash::matches("salasana", hash));
        // The stored count is the one used: the same salt and key under another count fail.
        parts[1] = QString::number(stored + 1);
        // For the row 1000 the text now says 1001. That is still in range, so it fails on the key
        // and not as a damaged hash.
        QVERIFY(!PasswordHash::matches("Sala Sana", parts.join('$')));
    }

    void makeUsesTheDefaultCount()
    {
        const QString hash = PasswordHash::make("Kissa");
        // value gives an empty string for a part that is not there, so a malformed hash fails the
        // comparison instead of stopping on a bad index.
        QCOMPARE(hash.split('$').value(1), QString::number(PasswordHash::defaultIterations));
    }

    // Texts in the stored format made by another PBKDF2 implementation; the first has the count
    // the program writes today, so hashes already stored keep verifying.
    void storedHashesKeepVerifying_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("120000 iterations")
            << "pbkdf2-sha256$120000$bWlydmFuby1zdW9sYQAAAQ==$ra5COmyf6bCrJ7QtxOqKt4gBfIt7qGqe5oq1hiLAKB0=";
        QTest::newRow("1000 iterations")
            << "pbkdf2-sha256$1000$ABEiM0RVZneImQCqu8zd7g==$6z+i/RgWt1EPF58ywZ2yUesZNWr8poxV37LmzeYJUWs=";
    }

    void storedHashesKeepVerifying()
    {
        QFETCH(QString, stored);
        QVERIFY(PasswordHash::isHash(stored));
        // The blank at the end has to be dropped before the key is derived. A change to that rule
        // would shut out passwords already stored.
        QVERIFY(PasswordHash::matches("Kissa ", stored));
        QVERIFY(!PasswordHash::matches("koira", stored));
    }

    // A stored hash whose count is out of range would freeze the prompt (2^31 iterations take an
    // hour): it is a damaged setting and matches nothing, not even its own text.
    void damagedHashesMatchNothing_data()
    {
        QTest::addColumn<QString>("stored");
        // Salt and key are those of the accepted row with 1000 iterations, so in the rows that use
        // this tail only the count is wrong.
        const QString tail = "$ABEiM0RVZneImQCqu8zd7g==$6z+i/RgWt1EPF58ywZ2yUesZNWr8poxV37LmzeYJUWs=";
        // 2147483648 is one more than a signed 32-bit int can hold. The next row's 2147483647
        // still fits, so there only the limit can refuse it.
        QTest::newRow("2^31 iterations") << "pbkdf2-sha256$2147483648" + tail;
        QTest::newRow("2^31 - 1 iterations") << "pbkdf2-sha256$2147483647" + tail;
        // The smallest count refused for its size. It moves with the limit, and
        // theLimitItselfStillVerifies holds the other side.
        QTest::newRow("just over the limit")
            << "pbkdf2-sha256$" + QString::number(PasswordHash::maxIterations + 1) + tail;
        QTest::newRow("negative count") << "pbkdf2-sha256$-5" + tail;
        QTest::newRow("count not a number") << "pbkdf2-sha256$paljon" + tail;
        QTest::newRow("parts missing") << QString("pbkdf2-sha256$1000");
        // Ten key blocks would make each check ten times the work of its count.
        QTest::newRow("a 320-byte key") << "pbkdf2-sha256$1000$ABEiM0RVZneImQCqu8zd7g==$" +
                                               QString::fromLatin1(QByteArray(320, 'k').toBase64());
        // Half the length of a SHA-256 key: a short key is refused outright and not compared as
        // far as it goes.
        QTest::newRow("a 16-byte key") << "pbkdf2-sha256$1000$ABEiM0RVZneImQCqu8zd7g==$" +
                                              QString::fromLatin1(QByteArray(16, 'k').toBase64());
        QTest::newRow("no salt") << "pbkdf2-sha256$1000$$6z+i/RgWt1EPF58ywZ2yUesZNWr8poxV37LmzeYJUWs=";
        // The salt is 1,048,576 bytes of valid base64, so it is the length that must be refused.
        QTest::newRow("a salt of a megabyte")
            << "pbkdf2-sha256$1000$" + QString::fromLatin1(QByteArray(1 << 20, 's').toBase64()) +
                   "$6z+i/RgWt1EPF58ywZ2yUesZNWr8poxV37LmzeYJUWs=";
        QTest::newRow("key not base64") << "pbkdf2-sha256$1000$ABEiM0RVZneImQCqu8zd7g==$ei*base64*!";
        QTest::newRow("five million iterations, once accepted") << "pbkdf2-sha256$5000000" + tail;
    }

    void damagedHashesMatchNothing()
    {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::isHash(stored));
        QVERIFY(!PasswordHash::matches("Kissa", stored));
        // A plain stored password is compared directly with the typed text. A damaged hash must
        // not fall back on that rule, or typing the stored text itself would be accepted.
        QVERIFY(!PasswordHash::matches(stored, stored));
    }

    void theLimitItselfStillVerifies()
    {
        // isHash is given no typed password, so the form is judged without running maxIterations
        // rounds.
        QVERIFY(
            PasswordHash::isHash("pbkdf2-sha256$" + QString::number(PasswordHash::maxIterations) +
                                 "$ABEiM0RVZneImQCqu8zd7g==$6z+i/RgWt1EPF58ywZ2yUesZNWr8poxV37LmzeYJUWs="));
    }
};

MIRVANO_TEST_MAIN(TestPassword)
#include "tst_password.moc"
