/*
 * Copies the rows of one Jet table into a new card file, one row at a time. The path overload
 * opens a reader and hands it to the reader overload, which first has a JetColumnPlan match the
 * mapping to the table, then creates the target and adds cards from inside the readRows()
 * callback. A refused mapping therefore ends the work before the target is created. Flags set by
 * the callback decide afterwards which status the caller gets.
 */
#include "jet/jetcardconversion.h"

#include "jet/jetcolumnplan.h"
#include "jet/jetreader.h"
#include "jet/newcardfile.h"
#include "platform/systempath.h"
#include "platform/walkprogress.h"

#include <QLocale>

namespace mirvano {

namespace {
using Result = JetCardConversion::Result;

Result refused(const QString& message, Result::Status status = Result::Status::Refused)
{
    Result result;
    result.status = status;
    result.message = message;
    return result;
}
} // namespace

Result JetCardConversion::convert(const QString& jetPath, const QString& target,
                                  const JetCardMapping& mapping, WalkProgress* progress)
{
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::open(jetPath, &error);
    if (!reader)
        return refused(error);
    return convert(*reader, target, mapping, progress);
}

// The reader must be open already; a caller that also needs it for something else, such as a row
// count, uses this overload.
Result JetCardConversion::convert(JetReader& reader, const QString& target, const JetCardMapping& mapping,
                                  WalkProgress* progress)
{
    QString error;
    const QStringList wanted(mapping.columns.cbegin(), mapping.columns.cend());
    const QList<bool> named(mapping.named.cbegin(), mapping.named.cend());
    const std::optional<JetColumnPlan> found =
        JetColumnPlan::make(reader, mapping.table, wanted, named, &error);
    if (!found)
        return refused(error);
    const std::unique_ptr<NewCardFile> file = NewCardFile::create(target, &error);
    if (!file)
        return refused(error, Result::Status::WriteFailed);

    Result result;
    // readRows() also returns true when the callback stops it, so these flags alone tell a full
    // read from a stopped one.
    bool writeFailed = false;
    bool cancelled = false;
    QStringList card;
    const bool read = reader.readRows(found->table, found->chosen, [&](const QStringList& values) {
        card.clear();
        for (int field = 0; field < JetCardMapping::fieldCount; ++field) {
            // A field whose column is missing gives an empty string, so each card still has
            // fieldCount values.
            const QString value = found->value(values, field);
            card << (JetCardMapping::isRichText(field) ? jetRichText(value) : value);
        }
        if (!file->add(card)) {
            writeFailed = true;
            return false;
        }
        // Counted after the card is added, so progress hears 1 for the first card.
        ++result.cards;
        if (progress && !progress->reached(result.cards)) {
            cancelled = true;
            return false;
        }
        return true;
    });
    if (!read)
        return refused(reader.error());
    if (cancelled)
        return refused(QString(), Result::Status::Cancelled);
    // finish() runs after a full, uncancelled read without write errors; a failed add() skips it
    // and leaves error unset, hence the separate message.
    if (writeFailed || !file->finish(&error))
        return refused(writeFailed ? QStringLiteral("Uutta kortistoa ei voitu kirjoittaa:\n%1")
                                         .arg(SystemPath::displayed(target))
                                   : error,
                       Result::Status::WriteFailed);
    result.status = Result::Status::Converted;
    result.ignoredColumns = found->ignored;
    return result;
}

QString JetCardConversion::summary(const Result& result, const QString& target)
{
    QString text = QStringLiteral("Muunnos on valmis.\n\nKortteja: %1\nUusi kortisto: %2")
                       .arg(QLocale(QLocale::Finnish).toString(result.cards), SystemPath::displayed(target));
    if (!result.ignoredColumns.isEmpty())
        text += QStringLiteral("\n\nNäitä sarakkeita ei siirretty: %1")
                    .arg(result.ignoredColumns.join(QStringLiteral(", ")));
    return text;
}

} // namespace mirvano
