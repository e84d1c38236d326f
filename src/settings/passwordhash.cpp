/*
 * Makes and checks the stored text of the start-up password. make() normalises the password,
 * derives a key with a fresh random salt and joins four parts with "$"; matches() validates that
 * text with isHash(), derives a key again from the stored salt and count, and compares the two.
 * Both sides must go through normalised() and pbkdf2() unchanged, or texts already stored stop
 * matching.
 */
#include "settings/passwordhash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace mirvano {

namespace {
const QString prefix = QStringLiteral("pbkdf2-sha256");

// Constant-time comparison, so the time taken tells nothing about the stored key.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are collected with OR, so one unequal pair leaves a bit set whatever follows:
    // 0x41 against 0x43 adds 0x02.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

QByteArray PasswordHash::normalised(const QString& password)
{
    // " Salasana " and "salasana" give the same bytes.
    return password.trimmed().toLower().toUtf8();
}

QByteArray PasswordHash::pbkdf2(const QByteArray& password, const QByteArray& salt, int rounds, int length)
{
    QByteArray key;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each block adds the 32 bytes of one SHA-256 result, so a length of 32 takes one block and 40
    // takes two, cut back at the end. Numbering starts at 1 and is hashed as four bytes, highest
    // first: block 1 is 00 00 00 01.
    for (quint32 block = 1; key.size() < length; ++block) {
        QByteArray index(4, '\0');
        index[0] = char((block >> 24) & 0xFF);
        index[1] = char((block >> 16) & 0xFF);
        index[2] = char((block >> 8) & 0xFF);
        index[3] = char(block & 0xFF);
        mac.reset();
        mac.addData(salt);
        mac.addData(index);
        QByteArray u = mac.result();
        QByteArray t = u;
        // The first round was done above, hence the start at 1. reset() clears the message but
        // keeps the password as key, and t gathers the XOR of every round's result.
        for (int i = 1; i < rounds; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        key += t;
    }
    return key.left(length);
}

QString PasswordHash::make(const QString& password, int iterations)
{
    // A count below one would write a text that isHash() refuses.
    iterations = std::clamp(iterations, 1, maxIterations);
    QByteArray salt(saltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = pbkdf2(normalised(password), salt, iterations, keyBytes);
    // Base64 has no "$" in its alphabet, so splitting the text on it gives back exactly these four
    // parts.
    return QStringList{prefix, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordHash::isHash(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    // The part count is tested before parts[1] is read; a number too large for int leaves ok
    // false.
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (parts.size() != 4 || parts[0] != prefix || !ok || iterations <= 0 || iterations > maxIterations)
        return false;
    // Decoded strictly, so a damaged text is not read as some other salt or key.
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return salt && key && salt.decoded.size() >= 8 && salt.decoded.size() <= 64 &&
           key.decoded.size() == keyBytes;
}

bool PasswordHash::matches(const QString& typed, const QString& stored)
{
    if (!isHash(stored)) {
        // A text in the form of a hash that is not a valid one was damaged: it matches nothing.
        if (stored.startsWith(prefix + QLatin1Char('$')))
            return false;
        return sameBytes(normalised(typed), normalised(stored));
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Plain decoding is enough here, because isHash() has already decoded both parts strictly and
    // checked the count and sizes.
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(pbkdf2(normalised(typed), salt, parts[1].toInt(), int(key.size())), key);
}

} // namespace mirvano
