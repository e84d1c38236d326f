#pragma once

#include <QObject>

namespace mirvano {

class CardSession;
class CommandRegistry;
enum class CardMode;

// Enables and shows the commands that depend on the card session's mode, from one table.
class CommandAvailability final : public QObject {
    Q_OBJECT
public:
    CommandAvailability(CommandRegistry& commands, CardSession& session, QObject* parent = nullptr);

private:
    void render(CardMode mode);

    CommandRegistry& m_commands;
};

} // namespace mirvano
