#pragma once

#include <QObject>
#include <QString>

namespace mirvano {

class CardSession;
class HintBar;
class Prompts;

// Moving through the cards: the hint over the navigator and "Laske kortit".
class Browsing final : public QObject {
    Q_OBJECT
public:
    Browsing(CardSession& session, HintBar& hintBar, Prompts& prompts);

    // "Laske kortit".
    void countCards();
    // The pointer over the navigator: the hint counts the cards.
    void showNavigatorHint();
    // The hint written over the navigator; the count is 0 while no card file is open.
    static QString navigatorHint(int cardCount);
    // The message for a card file that is open but cannot be read now: another program's lock, or
    // damage.
    static QString unreadableText(const QString& path, bool locked);

Q_SIGNALS:
    // The count was shown over an open card file: the search box takes the focus.
    void countShown();

private:
    CardSession& m_session;
    HintBar& m_hintBar;
    Prompts& m_prompts;
};

} // namespace mirvano
