/*
 * Leads the user through converting a Jet file that is about to be opened. The header decides
 * whether the file concerns this code at all; then come a free target name, the question, the
 * mapping, and the conversion with its progress dialog. A step that fails says so in a message
 * box, while a user's refusal or cancelling ends the work silently. The outcome tells the caller
 * which path to open, if any.
 */
#include "jet/jetfileopening.h"

#include "jet/convertedname.h"
#include "jet/jetcardconversion.h"
#include "jet/jetheader.h"
#include "jet/jetlisting.h"
#include "jet/jetmappingwindow.h"
#include "jet/jetrefusal.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/waitcursor.h"
#include "platform/walkprogressdialog.h"

#include <QFileInfo>

#include <optional>

namespace mirvano {

JetFileOpening::Result JetFileOpening::offer(const QString& path, const QString& title)
{
    const JetHeader::Format format = JetHeader::ofFile(path);
    if (format == JetHeader::Format::NotJet)
        return {Outcome::NotJet, path};
    // The name is chosen before the question because the question shows it; the same name then
    // goes to the conversion.
    const QString target = ConvertedName::firstFree(path);
    if (target.isEmpty()) {
        m_prompts.message(QStringLiteral("Muunnetulle kortistolle ei löydy vapaata nimeä tiedoston\n%1\n"
                                         "viereltä.")
                              .arg(SystemPath::displayed(path)),
                          title, PromptIcon::Exclamation, PromptButtons::Ok);
        return {Outcome::NotConverted, QString()};
    }
    const PromptAnswer answer = m_prompts.message(
        QStringLiteral("%1\non Access-tietokanta (%2), vanhan Windows-ohjelman kortisto.\n\nMuunnetaanko se "
                       "Mirvanon kortistoksi? Muunnettu kortisto tallennetaan uudeksi tiedostoksi\n%3\n"
                       "ja alkuperäinen tiedosto säilyy ennallaan.")
            .arg(SystemPath::displayed(path), JetHeader::name(format), SystemPath::displayed(target)),
        title, PromptIcon::Question, PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes)
        return {Outcome::NotConverted, QString()};
    const std::optional<JetCardMapping> mapping = chosenMapping(path, title);
    if (!mapping)
        return {Outcome::NotConverted, QString()};

    // The dialog shows once the child has told how many rows there are; until then, a wait cursor.
    std::optional<WaitCursor> waiting(std::in_place);
    // Lives outside the callback, since the conversion goes on using the dialog through the
    // pointer the callback returns.
    std::optional<WalkProgressDialog> progress;
    const JetCardConversion::Result result =
        JetCardConversion::convert(path, target, *mapping, [&](qint64 rows) {
            waiting.reset();
            return &progress.emplace(&m_window, QStringLiteral("Muunnetaan kortistoa..."), 0, rows);
        });
    // Does nothing if the callback has run; it ends the wait cursor when the conversion stopped
    // before the row count was known. Both go before the message boxes below open.
    waiting.reset();
    progress.reset();
    switch (result.status) {
    case JetCardConversion::Result::Status::Converted:
        m_prompts.message(JetCardConversion::summary(result, target), title, PromptIcon::Information,
                          PromptButtons::Ok);
        return {Outcome::Converted, target};
    case JetCardConversion::Result::Status::Cancelled:
        return {Outcome::NotConverted, QString()};
    case JetCardConversion::Result::Status::Refused:
    case JetCardConversion::Result::Status::WriteFailed:
        break;
    }
    notConverted(result.message, title);
    return {Outcome::NotConverted, QString()};
}

std::optional<JetCardMapping> JetFileOpening::chosenMapping(const QString& path, const QString& title)
{
    QString error;
    std::optional<JetListing> listing;
    {
        // The inner block ends the wait cursor before a message box or the mapping window can
        // open.
        const WaitCursor waiting;
        listing = JetListing::read(path, &error);
    }
    if (!listing) {
        notConverted(error, title);
        return std::nullopt;
    }
    // No column is named in the default mapping, so a file that has the table but lacks some of
    // its columns is still accepted, with those fields left empty.
    const JetCardMapping standard;
    if (listing->find(standard.table))
        return standard;
    // Without tables the window would have nothing to offer, so the user gets the refusal for the
    // standard table instead.
    if (listing->tables.isEmpty()) {
        notConverted(JetRefusal{JetRefusal::Kind::NoTable, standard.table, QString(), {}}.message(path),
                     title);
        return std::nullopt;
    }
    // The listing is moved into the window, so the checks that need it stand above.
    JetMappingWindow window(std::move(*listing), SystemPath::displayed(QFileInfo(path).fileName()),
                            &m_window);
    if (m_prompts.exec(window) != QDialog::Accepted)
        return std::nullopt;
    return window.choice().mapping();
}

void JetFileOpening::notConverted(const QString& why, const QString& title)
{
    m_prompts.message(QStringLiteral("Kortistoa ei muunnettu.\n\n%1").arg(why), title,
                      PromptIcon::Exclamation, PromptButtons::Ok);
}

} // namespace mirvano
