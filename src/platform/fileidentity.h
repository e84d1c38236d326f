#pragma once

#include <QString>

namespace mirvano {

// Whether two paths name one file, whatever their spelling.
class FileIdentity final {
public:
    // The same file when both exist (links followed), else the same path once cleaned; never
    // for an empty path.
    static bool same(const QString& a, const QString& b);
};

} // namespace mirvano
