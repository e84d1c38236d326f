/*
 * Runs one search press against the open card file and turns its result into what the user sees.
 * The typed word and options come from the panel, the walk runs under a progress dialog, and the
 * state kept between presses decides whether it starts afresh or goes on from the shown card. A
 * hit moves to its card and is signalled; an ended search is announced and the panel made ready
 * for another word.
 */
#include "search/searchcontroller.h"

#include "cards/cardsession.h"
#include "platform/prompts.h"
#include "platform/waitcursor.h"
#include "platform/walkprogressdialog.h"
#include "search/searchpanel.h"
#include "search/searchpress.h"

namespace mirvano {

// The panel is the QObject parent, so the controller is destroyed with it.
SearchController::SearchController(CardSession& session, SearchPanel& panel, Prompts& prompts,
                                   QWidget& window)
    : QObject(&panel), m_session(session), m_panel(panel), m_prompts(prompts), m_window(window)
{
    connect(&panel, &SearchPanel::searchRequested, this, &SearchController::searchNext);
    connect(&panel, &SearchPanel::startOverRequested, this, &SearchController::startOver);
}

void SearchController::searchNext()
{
    const QString typed = m_panel.typedWord();
    const SearchOptions options = m_panel.options();
    RecordNavigator& cards = m_session.navigator();
    SearchResult result;
    {
        // The scope ends the wait cursor, the walk guard and the progress dialog before a hit is
        // signalled or a message shown.
        const WaitCursor wait;
        const CardSession::Walk walk(m_session);
        const qint64 shown = cards.currentRowId();
        WalkProgressDialog progress(
            &m_window, QStringLiteral("Etsitään: %1").arg(typed.trimmed()),
            m_state.phase == SearchState::NewSearch ? 0 : std::max<qint64>(shown - 1, 0), cards.lastRowId());
        // Counts add up over the presses of one search, so they are cleared only when a new one
        // begins.
        if (m_state.phase == SearchState::NewSearch)
            m_readReport = {};
        m_readReport.progress = &progress;
        m_readReport.cancelled = false;
        const SearchState before = m_state;
        result = pressSearch(cards, typed, options, shown, m_state, &m_readReport);
        // The report is a member and outlives the dialog, so it must not keep pointing at it.
        m_readReport.progress = nullptr;
        // Escape pressed as the last cards were read cancels the press as well.
        if (result.kind != SearchResult::Kind::Nothing && progress.cancelledAtEnd()) {
            // Restoring the state lets the next press repeat this one. Neither branch below takes
            // a cancelled result, so no message appears.
            m_state = before;
            result = SearchResult{SearchResult::Kind::Cancelled};
        }
        if (result.startedNew)
            m_panel.addToHistory(typed);
        // A hit on a card that cannot be read any more shows where the walk stands.
        if (result.kind == SearchResult::Kind::Hit && result.rowId != cards.currentRowId())
            static_cast<void>(cards.moveToRowId(result.rowId));
    }
    if (result.kind == SearchResult::Kind::Hit) {
        // Result positions count from 1 and the signal's from 0: position 1 goes out as 0.
        Q_EMIT hitFound(options.field, result.position - 1, result.length);
        m_panel.setStartOverEnabled(true);
    } else if (result.kind == SearchResult::Kind::Ended) {
        // A walk stopped by a card it could not read has not searched the cards after it.
        if (result.readFailed)
            m_prompts.message(QStringLiteral("Kortiston lukeminen epäonnistui:\n%1\n\nKortisto voi olla "
                                             "vioittunut. Sen loppuosaa ei voitu lukea, joten siitä ei "
                                             "etsitty.")
                                  .arg(m_session.cardFilePath()),
                              QStringLiteral("Etsi: ") + typed, PromptIcon::Critical, PromptButtons::Ok);
        else
            m_prompts.message(QStringLiteral("Etsintä lopetettu."), QStringLiteral("Etsi: ") + typed,
                              PromptIcon::Exclamation, PromptButtons::Ok);
        // Shown after either ending; the count covers the whole search, not just the last press.
        if (m_readReport.partlyRead > 0)
            m_prompts.message(QStringLiteral("Huom: %1 kortin kenttää ei voitu lukea kokonaan; niistä "
                                             "etsittiin vain luettavasta osasta.")
                                  .arg(m_readReport.partlyRead),
                              QStringLiteral("Etsi: ") + typed, PromptIcon::Information, PromptButtons::Ok);
        m_panel.focusWordBox();
        m_panel.setStartOverEnabled(false);
        // A file that cannot be read from its first card keeps the card shown.
        if (result.backToFirst)
            static_cast<void>(cards.moveFirst());
    }
}

void SearchController::startOver()
{
    m_state.reset();
    m_panel.clearWord();
    m_panel.focusWordBox();
    m_panel.setStartOverEnabled(false);
}

} // namespace mirvano
