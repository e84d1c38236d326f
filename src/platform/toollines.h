#pragma once

#include <QString>

#include <cstdio>

namespace mirvano {

// The command-line tools' own lines on standard output and standard error, in UTF-8.
class ToolLines final {
public:
    // The line and a line end; false when the stream did not take them whole.
    static bool print(FILE* stream, const QString& line);
    // "mirvano: message" on standard error; gives status back, for the tool to return.
    static int complain(const QString& message, int status);
};

} // namespace mirvano
