#pragma once

#include <QByteArray>
#include <QString>

namespace mirvano::test {

class TestEnvironment;

// Files for tests that need an SQLite database of some other shape than a card file.
class DatabaseFiles final {
public:
    // A new SQLite file built by running sql; empty when it could not be built.
    static QString make(const TestEnvironment& env, const QString& name, const char* sql);
    // The same, on a connection of its own that knows a one-argument function of that name
    // (answering 1), so that sql may leave the function in the file's schema.
    static QString makeWithFunction(const TestEnvironment& env, const QString& name, const char* sql,
                                    const char* function);
    // The file's bytes, to show that something did not write to it.
    static QByteArray bytesOf(const QString& path);
};

} // namespace mirvano::test
