#pragma once

#include "pictures/picturedivision.h"

#include <QString>

#include <optional>

namespace mirvano {

// The questions attaching a picture may ask; the window answers them through its prompts,
// tests from a script.
class AttachQuestions {
public:
    enum class Replace { Yes, No, Cancel };

    virtual ~AttachQuestions();
    // A file of the name is in the picture folder already: replace it, give another name, or stop.
    virtual Replace askReplace() = 0;
    // Another name for the copy, which takes the ending (".bmp", ".png", ...) when typed without it;
    // nullopt when cancelled.
    virtual std::optional<QString> askNewName(const QString& ending) = 0;
    // The typed name is not a plain file name; it is asked again.
    virtual void refuseName(const QString& typed) = 0;
    // The copied picture cannot be read as a picture.
    virtual void reportUnreadable(const QString& path) = 0;
    // The picture could not be copied into the picture folder, even after making the folder.
    virtual void reportCopyFailed(const QString& target) = 0;
};

// What attaching left: the card keeps its picture (the window stays open) or takes a new
// reference (the window closes).
struct AttachOutcome {
    bool changed = false;
    // The new value of the field Kuva: "kuvat\" + name, a full path, or "-".
    QString reference;
};

// "Lisää" of the add-picture window: refers to the chosen file in place, or copies it into the
// picture folder under its own name or another one. Nothing is ever written outside the
// picture folder.
class PictureAttachment final {
public:
    PictureAttachment(const QString& pictureFolder, bool copyToPictureFolder, AttachQuestions& questions);

    // The source is the chosen file's absolute path.
    AttachOutcome attach(const QString& source);

    // A name typed for the copy, with the picture's ending (".bmp", ".png", ...) added unless it
    // ends so (in any capitals); nullopt for a name that is not a plain file name (a separator, "..").
    static std::optional<QString> copyName(const QString& typed, const QString& ending);
    static bool isPlainFileName(const QString& name);
    // The division a card takes with a newly attached picture: half the card when its stored code
    // shows none (empty, "ei" or "-"), so that the picture shows; nullopt keeps the card's own, and
    // a card left without a picture ("-") keeps its code.
    static std::optional<PictureDivision> divisionToShow(const QString& reference, const QString& code);
    // What the hint bar says when the division was chosen so.
    static QString divisionHint();

private:
    std::optional<QString> askCopyName(const QString& ending);
    bool copyReplacing(const QString& source, const QString& target);
    AttachOutcome attachCopy(const QString& name);

    QString m_pictureFolder;
    bool m_copy;
    AttachQuestions& m_questions;
};

} // namespace mirvano
