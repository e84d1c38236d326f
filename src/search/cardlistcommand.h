#pragma once

#include <QObject>

class QWidget;

namespace mirvano {

class CardSession;
class LivePreferences;
class Prompts;

// "Lista korteista": lists the titles and shows the card the user picks.
class CardListCommand final : public QObject {
    Q_OBJECT
public:
    CardListCommand(CardSession& session, Prompts& prompts, LivePreferences& preferences, QWidget& window);

    void run();

private:
    void show(qint64 rowId);

    CardSession& m_session;
    Prompts& m_prompts;
    LivePreferences& m_preferences;
    QWidget& m_window;
};

} // namespace mirvano
