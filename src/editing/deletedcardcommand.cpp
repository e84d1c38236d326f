/*
 * Keeps deleted cards and puts the latest one of the open card file back on command. The session's
 * cardDeleted signal feeds the store, and changes of mode or card file set again whether the menu
 * action can be used.
 */
#include "editing/deletedcardcommand.h"

#include "cards/cardsession.h"
#include "cards/deletedcards.h"
#include "platform/prompts.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

DeletedCardCommand::DeletedCardCommand(CardSession& session, CommandRegistry& commands, Prompts& prompts,
                                       DeletedCards& deleted, QObject* parent)
    : QObject(parent), m_session(session), m_commands(commands), m_prompts(prompts), m_deleted(deleted)
{
    connect(&session, &CardSession::cardDeleted, this, [this](const QString& path, const CardFields& fields) {
        // The path is kept with the fields, so a card is offered again just for the file it was
        // deleted from.
        m_deleted.keep(KeptCard{path, 0, fields});
        updateAvailability();
    });
    connect(&session, &CardSession::modeChanged, this, &DeletedCardCommand::updateAvailability);
    connect(&session, &CardSession::cardFileChanged, this, &DeletedCardCommand::updateAvailability);
    connect(commands.action(Command::RestoreDeletedCard), &QAction::triggered, this,
            &DeletedCardCommand::restore);
    // The signals report later changes; this sets the action for the present state.
    updateAvailability();
}

void DeletedCardCommand::updateAvailability()
{
    m_commands.action(Command::RestoreDeletedCard)
        ->setEnabled(m_session.mode() == CardMode::Browsing && m_deleted.hasFor(m_session.cardFilePath()));
}

void DeletedCardCommand::restore()
{
    const QString path = m_session.cardFilePath();
    const std::optional<KeptCard> card = m_deleted.latestFor(path);
    // Checked here again, so that restore does not depend on the action's enabled state being up
    // to date.
    if (!card || m_session.mode() != CardMode::Browsing)
        return;
    if (!m_session.addCard(card->fields)) {
        // The card stays kept, to be restored when the file takes it.
        m_prompts.message(QStringLiteral("Poistettua korttia ei voitu palauttaa kortistoon\n%1\n\n%2")
                              .arg(path, m_session.navigator().lastFailure().text()),
                          QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
        return;
    }
    // Forgotten only after the card has been added, and before the availability is worked out, so
    // the action stays enabled just when another card is kept for this file.
    m_deleted.forgetLatest(path);
    updateAvailability();
    Q_EMIT cardRestored();
}

} // namespace mirvano
