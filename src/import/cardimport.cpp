/*
 * Copies cards one by one from a source into a new card file and words the outcome for the user.
 * run creates the file, then alternates next and add until the source gives no more, and calls
 * finish only when nothing failed, something was copied and no one cancelled. Each earlier return
 * lets go of the unfinished file through its unique_ptr.
 */
#include "import/cardimport.h"

#include "import/importedcardfile.h"
#include "platform/systempath.h"
#include "platform/walkprogress.h"

#include <QLocale>

namespace mirvano {

namespace {
using Result = CardImport::Result;

Result ended(Result::Status status, const QString& message)
{
    Result result;
    result.status = status;
    result.message = message;
    return result;
}

// Puts the skipped files one to a line after a blank line, so an import that found nothing also
// tells why.
QString withSkipped(const QString& message, const QStringList& skipped)
{
    if (skipped.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") + skipped.join(QLatin1Char('\n'));
}
} // namespace

Result CardImport::run(ImportSource& source, const QString& sourcePath, const QString& target,
                       WalkProgress* progress)
{
    // Checked before create, so an existing file is refused without being touched.
    if (SystemPath::status(target).exists)
        return ended(Result::Status::Refused,
                     QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata:\n%1")
                         .arg(SystemPath::displayed(target)));
    QString error;
    std::unique_ptr<ImportedCardFile> file = ImportedCardFile::create(target, sourcePath, &error);
    if (!file)
        return ended(Result::Status::WriteFailed, error);
    qint64 cards = 0;
    ImportedCard card;
    while (source.next(card)) {
        if (!file->add(card))
            return ended(Result::Status::WriteFailed,
                         QStringLiteral("Uutta kortistoa ei voitu kirjoittaa:\n%1\n\nLevy voi olla täynnä.")
                             .arg(SystemPath::displayed(target)));
        ++cards;
        // The card just added is already counted and written here; without a progress object the
        // import cannot be cancelled.
        if (progress && !progress->reached(source.position()))
            return ended(Result::Status::Cancelled, QString());
    }
    // next returns false both at the end and on failure. Asking for the failure before the count
    // keeps a source that broke at its first card from being reported as empty.
    if (!source.failure().isEmpty())
        return ended(Result::Status::Refused, source.failure());
    if (cards == 0)
        return ended(Result::Status::Refused,
                     withSkipped(QStringLiteral("Lähteestä ei löytynyt yhtään tuotavaa korttia:\n%1")
                                     .arg(SystemPath::displayed(sourcePath)),
                                 source.skipped()));
    // The last moment a cancel counts, as finish comes next.
    if (progress && progress->cancelledAtEnd())
        return ended(Result::Status::Cancelled, QString());
    if (!file->finish(&error))
        return ended(Result::Status::WriteFailed, error);
    Result result;
    result.status = Result::Status::Imported;
    result.cards = cards;
    // Two sides lose things: the source what it could not express, the new file the pictures it
    // could not take.
    result.leftOut = source.leftOut() + file->picturesLeftOut();
    result.skipped = source.skipped();
    result.pictureFolder = file->pictureFolder();
    return result;
}

QString CardImport::summary(const Result& result, const QString& target)
{
    // Both values go in by one arg call, so a path that contains "%1" is not mistaken for a
    // placeholder.
    QString text = QStringLiteral("Tuonti on valmis.\n\nKortteja: %1\nUusi kortisto: %2")
                       .arg(QLocale(QLocale::Finnish).toString(result.cards), SystemPath::displayed(target));
    if (!result.pictureFolder.isEmpty())
        text += QStringLiteral("\nKuvat: %1").arg(SystemPath::displayed(result.pictureFolder));
    if (!result.leftOut.isEmpty())
        text += QStringLiteral("\n\nNäitä ei tuotu sellaisinaan (pois jätetty tai pelkkänä tekstinä): %1")
                    .arg(result.leftOut.join(QStringLiteral(", ")));
    if (!result.skipped.isEmpty())
        text += QStringLiteral("\n\nNäitä tiedostoja ei voitu tuoda:\n%1")
                    .arg(result.skipped.join(QLatin1Char('\n')));
    return text;
}

} // namespace mirvano
