#pragma once

#include <QByteArray>
#include <QString>

namespace mirvano {

// The start-up password is never stored in the clear: the store keeps a salted, iterated
// PBKDF2-HMAC-SHA256 hash of the trimmed, lower-cased password.
class PasswordHash final {
public:
    // What the program hashes with; tests that only check the logic pass far fewer.
    static constexpr int defaultIterations = 120000;
    // A stored count above this is a damaged setting: checking it would freeze the prompt. About
    // eight times the default.
    static constexpr int maxIterations = 1000000;
    // The key the program writes: one SHA-256 block. A longer stored key would multiply the work
    // of every check, so a hash with another length is damaged.
    static constexpr int keyBytes = 32;
    // The salt the program writes; a stored salt outside 8..64 bytes is damaged.
    static constexpr int saltBytes = 16;

    // "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>". The count is stored, so a hash
    // verifies with the count it was made with, whatever the default is now.
    static QString make(const QString& password, int iterations = defaultIterations);
    // Whether the typed password matches the stored text. A stored text that is not a hash
    // (an older store) is compared as the password itself, by the same trim and case rule. A
    // damaged hash (its count outside 1..maxIterations, a key of another length than keyBytes, a
    // salt out of bounds, parts missing) matches nothing.
    static bool matches(const QString& typed, const QString& stored);
    static bool isHash(const QString& stored);

    static QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations, int length);

private:
    static QByteArray normalised(const QString& password);
};

} // namespace mirvano
