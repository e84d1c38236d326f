#pragma once

#include "pictures/picturedivision.h"

#include <QString>

namespace mirvano {

// "Poista kuva": the card's picture reference becomes "-" and its division "ei"; a file in
// the picture folder may be deleted after a question, a file elsewhere never.
class PictureRemoval final {
public:
    static QString removedReference() { return QStringLiteral("-"); }
    static PictureDivision removedDivision() { return PictureDivision::None; }

    // What to do with the old reference's file.
    struct Offer {
        enum class Kind {
            Nothing, // a picture kept outside the picture folder: no question
            Ask,     // a file of the picture folder: ask, then delete `file`
            Refuse,  // a reference that begins "kuvat" but leads elsewhere: say so
        };
        Kind kind = Kind::Nothing;
        QString file;
    };
    // A reference that, trimmed, begins with "kuvat" as written names a file of the program
    // folder; only one whose real folder, symbolic links followed, is the picture folder or
    // a folder in it is offered for deletion.
    static Offer offer(const QString& oldReference);
    // The question asked before deleting it.
    static QString question(const QString& oldReference);
    // The message shown instead when the file lies outside the picture folder.
    static QString refusal(const QString& oldReference);
};

} // namespace mirvano
