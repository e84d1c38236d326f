/*
 * Carries one import from the menu action to the opened card file. The dialog gives the source and
 * format, the target name is derived from the source, the reader is opened, and CardImport::run
 * fills the target under a progress dialog. Failures end in one form of message, a cancelled run
 * ends silently, and only an imported result is summed up and opened.
 */
#include "import/importcommands.h"

#include "cards/cardfiles.h"
#include "import/cardimport.h"
#include "import/importsources.h"
#include "import/importwindow.h"
#include "jet/convertedname.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/waitcursor.h"
#include "platform/walkprogressdialog.h"
#include "ui/commandregistry.h"

#include <QAction>

#include <optional>

namespace mirvano {

namespace {
const QString title = QStringLiteral("Tuo kortteja");
}

ImportCommands::ImportCommands(const Parts& parts, QObject* parent) : QObject(parent), m_parts(parts)
{
    connect(m_parts.commands.action(Command::ImportCards), &QAction::triggered, this,
            &ImportCommands::importCards);
}

void ImportCommands::notImported(const QString& why)
{
    m_parts.prompts.message(QStringLiteral("Kortteja ei tuotu.\n\n%1").arg(why), title,
                            PromptIcon::Exclamation, PromptButtons::Ok);
}

void ImportCommands::importCards()
{
    ImportWindow window(m_parts.prompts, m_parts.workingFolder, &m_parts.window);
    if (m_parts.prompts.exec(window) != QDialog::Accepted)
        return;
    const QString source = window.source();
    // Settled before any reading, so a source with no free name beside it stops here.
    const QString target = ConvertedName::firstFree(source);
    if (target.isEmpty()) {
        notImported(QStringLiteral("Uudelle kortistolle ei löydy vapaata nimeä lähteen\n%1\nviereltä.")
                        .arg(SystemPath::displayed(source)));
        return;
    }
    std::optional<CsvColumns> columns;
    if (window.format() == ImportFormat::Csv)
        columns = window.csvColumns();
    QString error;
    // Held in an optional so that reset() can drop the wait cursor before a message box or the
    // progress dialog appears, not just at the end of the function.
    std::optional<WaitCursor> waiting(std::in_place);
    const std::unique_ptr<ImportSource> reader =
        ImportSources::open(window.format(), source, columns, &error);
    if (!reader) {
        waiting.reset();
        notImported(error);
        return;
    }
    waiting.reset();
    CardImport::Result result;
    {
        // The reader is opened first because its total() sets the range; the braces close this
        // dialog before any later message is shown.
        WalkProgressDialog progress(&m_parts.window, QStringLiteral("Tuodaan kortteja..."), 0,
                                    reader->total());
        progress.setCountText(QStringLiteral("%1 korttia tuotu."));
        result = CardImport::run(*reader, source, target, &progress);
    }
    switch (result.status) {
    case CardImport::Result::Status::Imported:
        break;
    case CardImport::Result::Status::Cancelled:
        return;
    case CardImport::Result::Status::Refused:
    case CardImport::Result::Status::WriteFailed:
        notImported(result.message);
        return;
    }
    m_parts.prompts.message(CardImport::summary(result, target), title, PromptIcon::Information,
                            PromptButtons::Ok);
    m_parts.cardFiles.open(target, CardFiles::Source::NewCardFile);
}

} // namespace mirvano
