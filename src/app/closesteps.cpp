/*
 * Settles the card being written and stores the exit settings before the main window goes. run()
 * asks first and leaves with false on a refusal, ahead of its own settings writes and window
 * closing. quit() asks nothing itself: it writes settings, closes the other visible windows and
 * closes the main window last. The steps work through the references in m_parts, so the objects
 * behind them must outlive this one.
 */
#include "app/closesteps.h"

#include "cards/cardsession.h"
#include "platform/prompts.h"
#include "settings/livepreferences.h"

#include <QApplication>
#include <QWidget>

namespace mirvano {

bool CloseSteps::settlePendingCard()
{
    CardSession& session = m_parts.session;
    if (session.mode() == CardMode::AddingCard) {
        const PromptAnswer answer = m_parts.prompts.message(
            QStringLiteral("Olit kirjoittamassa uutta korttia. Mutta et tallentanut sitä.\nHaluatko varmasti "
                           "lopettaa Mirvanon ja samalla menettää kortin, jota et ole lisännyt kortistoon?"),
            QStringLiteral("Varoitus"), PromptIcon::Exclamation, PromptButtons::YesNo,
            PromptDefault::Harmless);
        // Only an explicit Yes gives the new card up; any other answer stops the close.
        if (answer != PromptAnswer::Yes)
            return false;
        static_cast<void>(session.discardNewCard()); // the mode was checked above
        return true;
    }
    if (session.mode() == CardMode::EditingCard) {
        // An edited card is never lost silently when the program ends.
        const PromptAnswer answer = m_parts.prompts.message(
            QStringLiteral("Kortin muutoksia ei ole tallennettu.\nTallennetaanko muutokset?"),
            QStringLiteral("Varoitus"), PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::Cancel)
            return false;
        // save() is tried only after Yes. No skips this block and returns true with the changes
        // unsaved, while a failed save returns false so that the close stops.
        if (answer == PromptAnswer::Yes && !session.save()) {
            m_parts.prompts.message(
                QStringLiteral("Korttia ei voitu tallentaa. Muutokset ovat yhä kortilla.\n%1")
                    .arg(session.cardFilePath()),
                QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
            return false;
        }
        return true;
    }
    // What the boxes hold is written as the window closes; a refusal has nothing left to keep it.
    if (session.hasCardFile())
        static_cast<void>(session.navigator().store());
    return true;
}

void CloseSteps::writeWindowState()
{
    if (m_parts.preferences.value().windowSizeAtStart != WindowSizeAtStart::AsLastTime)
        return;
    const Qt::WindowStates state = m_parts.window.windowState();
    // The state is a set of flags: a window minimised from maximised can carry both, and the order
    // of the tests makes it Minimised.
    const LastWindowState last = state & Qt::WindowMinimized   ? LastWindowState::Minimised
                                 : state & Qt::WindowMaximized ? LastWindowState::Maximised
                                                               : LastWindowState::Normal;
    m_parts.preferences.change([last](Preferences& p) { p.lastWindowState = last; });
    m_parts.preferences.save({Setting::LastWindowState});
}

void CloseSteps::closeSecondaryWindows()
{
    // The main window is skipped: quit() closes it last, and run() leaves it to its caller.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &m_parts.window && window->isVisible())
            window->close();
    }
}

bool CloseSteps::run()
{
    if (!settlePendingCard())
        return false;
    writeWindowState();
    m_parts.preferences.save({Setting::AutoAddTemplate, Setting::RecentFiles, Setting::HintBar});
    closeSecondaryWindows();
    return true;
}

void CloseSteps::quit()
{
    writeWindowState();
    m_parts.preferences.save({Setting::RecentFiles, Setting::HintBar});
    closeSecondaryWindows();
    m_parts.window.close();
}

} // namespace mirvano
