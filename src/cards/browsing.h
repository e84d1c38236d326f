#pragma once

#include <QObject>
#include <QString>

namespace mirvano {

class CardSession;
class CardView;
class HintBar;
class Prompts;
class SearchPanel;

// Moving through the cards: what follows every change of the shown card, the hint over the
// navigator and "Laske kortit".
class Browsing final : public QObject {
    Q_OBJECT
public:
    Browsing(CardSession& session, CardView& cardView, SearchPanel& searchPanel, HintBar& hintBar,
             Prompts& prompts);

    // "Laske kortit".
    void countCards();
    // The pointer over the navigator: the hint counts the cards.
    void showNavigatorHint();
    // The hint written over the navigator; the count is 0 while no card file is open.
    static QString navigatorHint(int cardCount);

private:
    void cardChanged();

    CardSession& m_session;
    CardView& m_cardView;
    SearchPanel& m_searchPanel;
    HintBar& m_hintBar;
    Prompts& m_prompts;
};

} // namespace mirvano
