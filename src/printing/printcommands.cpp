#include "printing/printcommands.h"

#include "cards/cardsession.h"
#include "editing/cardview.h"
#include "editing/richtextbox.h"
#include "platform/prompts.h"
#include "printing/cardprinting.h"
#include "printing/defaultprinter.h"
#include "printing/printwindow.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

PrintCommands::PrintCommands(const Parts& parts)
    : QObject(&parts.session), m_parts(parts), m_findTarget(&DefaultPrinter::find)
{
    connect(m_parts.commands.action(Command::PrintCard), &QAction::triggered, this,
            &PrintCommands::openPrintWindow);
}

void PrintCommands::openPrintWindow()
{
    if (m_parts.session.isEditing())
        return;
    PrintWindow window(&m_parts.window);
    if (m_parts.prompts.exec(window) == QDialog::Accepted)
        print(window.style(), window.copies());
}

void PrintCommands::print(PrintStyle style, int copies)
{
    const std::unique_ptr<PrintTarget> target = m_findTarget();
    if (!target) {
        m_parts.prompts.message(QStringLiteral("Tulostinta ei löytynyt. Korttia ei tulostettu.\n"
                                               "Valitse oletustulostin järjestelmän asetuksista ja yritä "
                                               "uudelleen."),
                                Prompts::programTitle(), PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    const CardView& view = m_parts.cardView;
    const PrintedCard card{view.box(CardView::Box::Title)->text(), view.box(CardView::Box::Source)->text(),
                           *view.box(CardView::Box::Text)->document()};
    const PrintOutcome outcome = printCard(card, style, copies, *target);
    if (outcome.failed) {
        m_parts.prompts.message(
            QStringLiteral("Tulostus keskeytyi, koska tulostin ei ottanut työtä vastaan.\n"
                           "Tulostimelle lähti kopioita: %1/%2.")
                .arg(outcome.jobsSent)
                .arg(copies),
            Prompts::programTitle(), PromptIcon::Exclamation, PromptButtons::Ok);
    }
}

} // namespace mirvano
