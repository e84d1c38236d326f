/*
 * Runs the print command from the menu action to the closing message. openPrintWindow() asks for
 * style and copies, and print() finds a printer, checks its queue, builds a PrintedCard from the
 * session's shown values and hands it to printCard() with a progress dialog. The outcome, together
 * with the queue state read before printing, decides which message the user gets.
 */
#include "printing/printcommands.h"

#include "cards/cardsession.h"
#include "platform/prompts.h"
#include "platform/walkprogressdialog.h"
#include "printing/cardprinting.h"
#include "printing/defaultprinter.h"
#include "printing/printwindow.h"
#include "rtf/rtf.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QTextDocument>

namespace mirvano {

// The session becomes the QObject parent and deletes this object with itself. The other parts are
// held by reference and must outlive it.
PrintCommands::PrintCommands(const Parts& parts)
    : QObject(&parts.session), m_parts(parts), m_findTarget(&DefaultPrinter::find)
{
    connect(m_parts.commands.action(Command::PrintCard), &QAction::triggered, this,
            &PrintCommands::openPrintWindow);
}

void PrintCommands::openPrintWindow()
{
    // The action may still be triggered during an edit, so the check is made here; print() itself
    // does not repeat it.
    if (m_parts.session.isEditing())
        return;
    PrintWindow window(&m_parts.window);
    if (m_parts.prompts.exec(window) == QDialog::Accepted)
        print(window.style(), window.copies());
}

void PrintCommands::print(PrintStyle style, int copies)
{
    // The printer is looked up anew for each printing, so a default chosen since the last attempt
    // is found.
    const std::unique_ptr<PrintTarget> target = m_findTarget();
    if (!target) {
        m_parts.prompts.message(QStringLiteral("Tulostinta ei löytynyt. Korttia ei tulostettu.\n"
                                               "Valitse oletustulostin järjestelmän asetuksista ja yritä "
                                               "uudelleen."),
                                Prompts::programTitle(), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    // Read once, before any job is sent. A rejecting queue ends the command here, while a stopped
    // one still takes jobs and is reported after they are sent.
    const QueueState queue = target->queueState();
    if (queue == QueueState::Rejecting) {
        m_parts.prompts.message(
            QStringLiteral("Tulostin %1 ei ota nyt töitä vastaan. Korttia ei tulostettu.\n"
                           "Tarkista tulostimen tila järjestelmän tulostinasetuksista ja "
                           "yritä uudelleen.")
                .arg(target->name()),
            Prompts::programTitle(), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    // The card as stored (printing waits while a card is edited), read as the card boxes read it.
    const CardSession& session = m_parts.session;
    const auto plainText = [&session](const QString& field) {
        return rtf::plainText(session.shownValue(field).toUtf8());
    };
    // PrintedCard holds a reference to this document, so it must live until printCard() returns.
    QTextDocument body;
    // Set before reading, so text whose RTF names no font gets the card boxes' font.
    body.setDefaultFont(rtf::defaultBoxFont());
    static_cast<void>(rtf::read(session.shownValue(CardSession::textField).toUtf8(), body));
    const PrintedCard card{plainText(CardSession::titleField), plainText(CardSession::sourceField), body};
    // The range runs from 0 to the span over all copies, so the bar fills once for the whole
    // printing and does not restart with each copy.
    WalkProgressDialog progress(&m_parts.window, QStringLiteral("Tulostetaan korttia..."), 0,
                                progressSpan(card, copies));
    // The default line counts cards, but the steps here are parts of a layout or print, so the
    // count is left out.
    progress.setCountText(QString());
    progress.setStepsPerLook(progressStepsPerLook);
    const PrintOutcome outcome = printCard(card, style, copies, *target, &progress);
    // The user asked for the stop, so no message follows. Copies sent before it stay sent.
    if (outcome.cancelled)
        return;
    if (!outcome.failed && queue == QueueState::Stopped) {
        m_parts.prompts.message(QStringLiteral("Tulostin %1 on pysäytetty. Kortti jäi tulostusjonoon ja "
                                               "tulostuu, kun tulostin otetaan taas käyttöön.")
                                    .arg(target->name()),
                                Prompts::programTitle(), PromptIcon::Information, PromptButtons::Ok);
    }
    if (outcome.failed) {
        // If the second of three copies fails, this reads 1/3: jobsSent leaves out the failed one.
        m_parts.prompts.message(
            QStringLiteral("Tulostus keskeytyi, koska tulostin ei ottanut työtä vastaan.\n"
                           "Tulostimelle lähti kopioita: %1/%2.")
                .arg(outcome.jobsSent)
                .arg(copies),
            Prompts::programTitle(), PromptIcon::Exclamation, PromptButtons::Ok);
    }
}

} // namespace mirvano
