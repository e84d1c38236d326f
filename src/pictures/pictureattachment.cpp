/*
 * Decides what picture reference a card gets for a chosen file. Without copying, a readable
 * picture is referred to where it lies; with copying, the file first goes into the picture folder,
 * with questions asked when its name is taken, and is then test-loaded there. An outcome left at
 * its default means the card keeps its picture. The static helpers hold the rules for typed names
 * and for the division that goes with a new picture.
 */
#include "pictures/pictureattachment.h"

#include "pictures/divisionlayout.h"
#include "pictures/picturefile.h"
#include "pictures/picturepath.h"
#include "platform/fileidentity.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirvano {

AttachQuestions::~AttachQuestions() = default;

PictureAttachment::PictureAttachment(const QString& pictureFolder, bool copyToPictureFolder,
                                     AttachQuestions& questions)
    : m_pictureFolder(pictureFolder), m_copy(copyToPictureFolder), m_questions(questions)
{}

bool PictureAttachment::isPlainFileName(const QString& name)
{
    return Paths::isPlainFileName(name);
}

std::optional<QString> PictureAttachment::copyName(const QString& typed, const QString& ending)
{
    QString name = typed;
    if (!name.endsWith(ending, Qt::CaseInsensitive))
        name += ending;
    // The typed name is checked by itself too, because the ending can disguise it: ".." with
    // ".png" would become "...png".
    if (!isPlainFileName(typed) || !isPlainFileName(name))
        return std::nullopt;
    return name;
}

std::optional<PictureDivision> PictureAttachment::divisionToShow(const QString& reference,
                                                                 const QString& code)
{
    // A code that menuDivision cannot read gives nullopt, which also differs from None, so an
    // unknown code is kept rather than overwritten.
    if (PicturePath::isNone(reference) || DivisionLayout::menuDivision(code) != PictureDivision::None)
        return std::nullopt;
    return PictureDivision::Half;
}

QString PictureAttachment::divisionHint()
{
    return QStringLiteral("Kuva näkyy jaotuksella 1/2. Vaihda jaotus: Kuva > Jaotus.");
}

AttachOutcome PictureAttachment::attach(const QString& source)
{
    if (!QFileInfo(source).isFile())
        return {};
    if (!m_copy) {
        // The card refers to the picture where it is, when it is one.
        if (PictureFile::load(source).isNull())
            return {};
        return {true, QDir::cleanPath(source)};
    }
    QString name = Paths::fileName(source);
    if (!isPlainFileName(name))
        return {};
    const QString target = Paths::join(m_pictureFolder, name);
    if (QFileInfo::exists(target)) {
        // The chosen file is the one in the picture folder: nothing to copy.
        if (FileIdentity::same(source, target))
            return attachCopy(name);
        switch (m_questions.askReplace()) {
        case AttachQuestions::Replace::Cancel:
            return {};
        case AttachQuestions::Replace::Yes:
            break;
        case AttachQuestions::Replace::No: {
            // Only the part after the last dot counts: "kissa.v2.png" gives ".png". Without a
            // suffix the ending is empty, and copyName then adds nothing.
            const QString suffix = QFileInfo(source).suffix();
            const std::optional<QString> other =
                askCopyName(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
            if (!other)
                return {};
            name = *other;
            break;
        }
        }
    }
    // The first try may fail just because the folder is missing, so it is made and the copy tried
    // once more before the failure is reported.
    if (!copyReplacing(source, Paths::join(m_pictureFolder, name))) {
        // Typically the picture folder does not exist yet.
        QDir().mkpath(m_pictureFolder);
        if (!copyReplacing(source, Paths::join(m_pictureFolder, name))) {
            m_questions.reportCopyFailed(Paths::join(m_pictureFolder, name));
            return {};
        }
    }
    return attachCopy(name);
}

std::optional<QString> PictureAttachment::askCopyName(const QString& ending)
{
    // Ends only with an acceptable name, a cancel or an empty answer; the last two leave the card
    // as it was.
    for (;;) {
        const std::optional<QString> typed = m_questions.askNewName(ending);
        if (!typed || typed->isEmpty())
            return std::nullopt;
        if (std::optional<QString> name = copyName(*typed, ending))
            return name;
        m_questions.refuseName(*typed);
    }
}

bool PictureAttachment::copyReplacing(const QString& source, const QString& target)
{
    // Must come before the removal below, which would otherwise delete the source itself.
    if (FileIdentity::same(source, target))
        return true;
    // QFile::copy does not overwrite, so the old file goes first. exists() follows links and is
    // false for a dangling one, hence the separate link test.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        QFile::remove(target);
    return QFile::copy(source, target);
}

AttachOutcome PictureAttachment::attachCopy(const QString& name)
{
    const QString target = Paths::join(m_pictureFolder, name);
    if (PictureFile::load(target).isNull()) {
        // The copy stays in the picture folder; the card has no picture.
        m_questions.reportUnreadable(target);
        // This counts as a change: the card's earlier reference gives way to "-".
        return {true, QStringLiteral("-")};
    }
    return {true, PicturePath::inPictureFolder(name)};
}

} // namespace mirvano
