/*
 * Leads the user from the menu action to the closing message. exportCards shows the window until
 * it is cancelled or its answers can be used, then gives the finished request to run, which shows
 * progress and reports the outcome. Both reach the session, prompts and main window through the
 * references in m_parts, so those objects must still exist whenever an export starts.
 */
#include "exchange/exportcommands.h"

#include "cards/cardsession.h"
#include "exchange/cardexport.h"
#include "exchange/exportfile.h"
#include "exchange/exportwindow.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/walkprogressdialog.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

namespace {
QString title()
{
    return QStringLiteral("Vie kortteja");
}
} // namespace

ExportCommands::ExportCommands(const Parts& parts) : QObject(&parts.session), m_parts(parts)
{
    // The lambda drops the bool that triggered carries and leaves listed at its default, so the
    // menu offers the whole card file only.
    connect(m_parts.commands.action(Command::ExportCards), &QAction::triggered, this,
            [this] { exportCards(); });
}

void ExportCommands::exportCards(const std::optional<QList<qint64>>& listed)
{
    CardSession& session = m_parts.session;
    if (session.isEditing() || !session.hasCardFile())
        return;
    ExportWindow window(m_parts.prompts, session.cardFilePath(), session.navigator().recordCount(),
                        listed ? std::optional<int>(int(listed->size())) : std::nullopt, &m_parts.window);
    // The window is made once, outside the loop, so another round shows it with the user's earlier
    // choices still in place.
    for (;;) {
        if (m_parts.prompts.exec(window) != QDialog::Accepted)
            return;
        ExportRequest request;
        request.format = window.format();
        request.style = window.style();
        request.target = window.target();
        // The window disables this choice when no list was given, so listed holds a value here.
        if (window.listedOnly())
            request.rowIds = listed;
        if (request.target.isEmpty()) {
            m_parts.prompts.message(QStringLiteral("Anna tiedosto, johon kortit viedään."), title(),
                                    PromptIcon::Exclamation, PromptButtons::Ok);
            continue;
        }
        // For a format that copies pictures, an existing pictures' folder raises the question too,
        // even when the file name itself is free.
        if (ExportFile::targetTaken(request.target, CardExport::copiesPictures(request.format))) {
            const PromptAnswer answer = m_parts.prompts.message(
                QStringLiteral("Tiedosto on jo olemassa. Haluatko korvata vanhan tiedoston?"),
                QStringLiteral("Mirvano"), PromptIcon::Question, PromptButtons::YesNoCancel,
                PromptDefault::Harmless);
            if (answer == PromptAnswer::Cancel)
                return;
            // No goes back to the window for another name, while Cancel above gives up the export.
            if (answer == PromptAnswer::No)
                continue;
            request.replace = true;
        }
        static_cast<void>(run(request));
        return;
    }
}

bool ExportCommands::run(const ExportRequest& request)
{
    RecordNavigator& cards = m_parts.session.navigator();
    WalkProgressDialog progress(&m_parts.window, QStringLiteral("Viedään kortteja..."), 0,
                                CardExport::progressSteps(cards, request));
    progress.setCountText(QString());
    const ExportOutcome outcome = CardExport::run(cards, request, &progress);
    switch (outcome.result) {
    case ExportOutcome::Result::Cancelled:
        return false;
    case ExportOutcome::Result::Failed:
        m_parts.prompts.message(outcome.reason, title(), PromptIcon::Exclamation, PromptButtons::Ok);
        return false;
    case ExportOutcome::Result::Written:
        break;
    }
    // The path is filled in last, so a percent sign and digit inside it are not taken for a
    // placeholder.
    QString done = QStringLiteral("Kortteja vietiin %1 tiedostoon\n%2.")
                       .arg(outcome.cards)
                       .arg(SystemPath::displayed(request.target));
    if (outcome.partlyRead > 0)
        done += QStringLiteral(
                    "\n%1 kortin kenttää oli liian pitkiä luettaviksi kokonaan; niistä vietiin vain alku.")
                    .arg(outcome.partlyRead);
    m_parts.prompts.message(done, title(), PromptIcon::Information, PromptButtons::Ok);
    return true;
}

} // namespace mirvano
