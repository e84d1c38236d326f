#pragma once

#include <QObject>

namespace mirvano {

class CardSession;
class CommandRegistry;
class DeletedCards;
class Prompts;

// "Palauta poistettu kortti": the card deleted last from the open card file comes back as a new
// card at its end and is shown. Enabled while browsing a card file that has one.
class DeletedCardCommand final : public QObject {
    Q_OBJECT
public:
    DeletedCardCommand(CardSession& session, CommandRegistry& commands, Prompts& prompts,
                       DeletedCards& deleted, QObject* parent);

    void restore();

Q_SIGNALS:
    // A card was restored and is shown: the picture layout follows.
    void cardRestored();

private:
    void updateAvailability();

    CardSession& m_session;
    CommandRegistry& m_commands;
    Prompts& m_prompts;
    DeletedCards& m_deleted;
};

} // namespace mirvano
