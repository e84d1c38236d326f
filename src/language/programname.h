#pragma once

#include <QStringView>

namespace mirvano {

// The program's own name as running Finnish text writes it: "Mirvano" and its case forms
// ("Mirvanon", "Mirvanoon", "Mirvanoissa"), which Voikko does not know.
class ProgramName final {
public:
    static bool isFormOf(QStringView word);
};

} // namespace mirvano
