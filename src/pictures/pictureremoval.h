#pragma once

#include <QString>

#include <optional>

namespace mirvano {

// "Poista kuva": the card's picture reference becomes "-" and its division "ei"; a file in
// the picture folder may be deleted after a question, a file elsewhere never.
class PictureRemoval final {
public:
    static QString removedReference() { return QStringLiteral("-"); }
    static QString removedDivision() { return QStringLiteral("ei"); }

    // The file to offer for deletion: for a reference that, trimmed, begins with "kuvat" as
    // written, its file in the program folder; nullopt for any other reference and for one
    // that leads out of the picture folder.
    static std::optional<QString> fileToOffer(const QString& oldReference);
    // The question asked before deleting it.
    static QString question(const QString& oldReference);
};

} // namespace mirvano
