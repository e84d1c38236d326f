/*
 * Keeps the listed commands' actions in step with the card session's mode. Two tables name the
 * modes in which a command is enabled or visible, and render() applies both in full at
 * construction and whenever the mode changes. A command in neither table is not touched here, so
 * its state stays as it was.
 */
#include "app/commandavailability.h"

#include "cards/cardsession.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

namespace {
// One bit per card mode, so that a rule can name several modes in one mask; this needs CardMode
// values that are distinct and smaller than the bit width of unsigned.
enum Modes : unsigned {
    NoFile = 1u << unsigned(CardMode::NoCardFile),
    Browse = 1u << unsigned(CardMode::Browsing),
    Edit = 1u << unsigned(CardMode::EditingCard),
    Add = 1u << unsigned(CardMode::AddingCard),
    OpenFile = Browse | Edit | Add,
    NotEditing = NoFile | Browse,
    Editing = Edit | Add,
};

struct Rule {
    Command command;
    unsigned modes;
};

// Nothing opens or creates another card file while a card is edited; commands that need cards
// wait for a card file; a card's picture changes only while the card is edited.
constexpr Rule enabledIn[] = {
    {Command::CardFileMenu, NotEditing}, {Command::EditMenu, OpenFile},
    {Command::AddTemplate, OpenFile},    {Command::AddFavouriteMenu, OpenFile},
    {Command::CountCards, NotEditing},   {Command::CardList, Browse},
    {Command::NewCardFile, NotEditing},  {Command::OpenCardFile, NotEditing},
    {Command::Bold, OpenFile},           {Command::Italic, OpenFile},
    {Command::Underline, OpenFile},      {Command::SelectionColour, OpenFile},
    {Command::ChooseFontSize, OpenFile}, {Command::AttachPicture, Editing},
    {Command::RemovePicture, Editing},   {Command::NoDivision, Editing},
    {Command::DivisionWhole, Editing},   {Command::DivisionHalf, Editing},
    {Command::DivisionThird, Editing},   {Command::FindAll, Browse},
    {Command::Backups, Browse},          {Command::ImportCards, NotEditing},
    {Command::ExportCards, Browse},
};

constexpr Rule visibleIn[] = {
    {Command::PictureMenu, Editing},
    {Command::DivisionMenu, Editing},
};
} // namespace

CommandAvailability::CommandAvailability(CommandRegistry& commands, CardSession& session, QObject* parent)
    : QObject(parent), m_commands(commands)
{
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { render(mode); });
    // The signal reports later changes only, so the mode at construction has to be applied here.
    render(session.mode());
}

void CommandAvailability::render(CardMode mode)
{
    const unsigned bit = 1u << unsigned(mode);
    // CountCards holds NoFile | Browse: while browsing, the mask shares a bit with the mode and
    // the action is enabled; while editing, the result is 0 and it is disabled.
    for (const Rule& rule : enabledIn)
        m_commands.action(rule.command)->setEnabled(rule.modes & bit);
    for (const Rule& rule : visibleIn)
        m_commands.action(rule.command)->setVisible(rule.modes & bit);
}

} // namespace mirvano
