#include "search/cardlistcommand.h"

#include "cards/cardsession.h"
#include "search/cardlistwindow.h"

namespace mirvano {

CardListCommand::CardListCommand(CardSession& session, Prompts& prompts, LivePreferences& preferences,
                                 QWidget& window)
    : QObject(&session), m_session(session), m_prompts(prompts), m_preferences(preferences), m_window(window)
{}

void CardListCommand::show(qint64 rowId)
{
    // As one walk: the picture follows once the card is shown.
    const CardSession::Walk walk(m_session);
    // A card deleted meanwhile by another program: the card shown stays.
    static_cast<void>(m_session.navigator().moveToRowId(rowId));
}

void CardListCommand::run()
{
    RecordNavigator& cards = m_session.navigator();
    if (!cards.isOpen())
        return;
    const std::optional<qint64> picked = CardListWindow::showCardList(
        m_prompts, m_preferences, cards, &m_window, [this](qint64 first) { show(first); });
    if (picked && *picked != cards.currentRowId())
        show(*picked);
}

} // namespace mirvano
