#pragma once

#include "cards/cardfield.h"
#include "search/cardtextwalk.h"
#include "search/searchstate.h"

#include <QObject>

class QWidget;

namespace mirvano {

class CardSession;
class Prompts;
class SearchPanel;

// One press of the search and "X": walks the cards for the typed word and shows the hit.
class SearchController final : public QObject {
    Q_OBJECT
public:
    // window: where the progress of a long walk shows.
    SearchController(CardSession& session, SearchPanel& panel, Prompts& prompts, QWidget& window);

    void searchNext();
    void startOver();
    // Forgets where the search stands; the next press starts at the first card.
    void resetState() { m_state.reset(); }
    // A search stands between presses: Enter in the text box continues it.
    bool isInProgress() const { return m_state.phase != SearchState::NewSearch; }
    const SearchState& state() const { return m_state; }

Q_SIGNALS:
    // A hit: select length characters from position in the shown card's title or text.
    void hitFound(mirvano::CardField field, int position, int length);

private:
    CardSession& m_session;
    SearchPanel& m_panel;
    Prompts& m_prompts;
    QWidget& m_window;
    SearchState m_state;
    // Fields read only in part over the presses of the search that stands.
    CardTextWalk::WalkReport m_readReport;
};

} // namespace mirvano
