/*
 * Connects the main window's template actions and panel buttons to the editor and to the shown
 * card. Opening the editor hands it the font colour and newest name kept for the run, and both are
 * read back after its modal loop. Adding a template writes the active template's non-blank parts
 * into the card session. Failed look-ups of the active template come back through a handler
 * installed for the lifetime of this object.
 */
#include "templates/templatecommands.h"

#include "cards/cardsession.h"
#include "editing/cardediting.h"
#include "editing/richtextbox.h"
#include "language/spellchecking.h"
#include "platform/prompts.h"
#include "platform/workingfolder.h"
#include "settings/preferences.h"
#include "templates/activetemplate.h"
#include "templates/templateeditor.h"
#include "templates/templatepanel.h"
#include "templates/templatestore.h"
#include "ui/commandregistry.h"

#include <QAction>

namespace mirvano {

// The panel becomes the QObject parent and so owns this object. The referenced objects must
// outlive it; the destructor still uses activeTemplate.
TemplateCommands::TemplateCommands(const Parts& parts) : QObject(&parts.panel), m_parts(parts)
{
    connect(m_parts.commands.action(Command::ChangeTemplate), &QAction::triggered, this,
            &TemplateCommands::openEditor);
    connect(m_parts.commands.action(Command::AddTemplate), &QAction::triggered, this,
            &TemplateCommands::addTemplate);
    connect(&m_parts.panel, &TemplatePanel::changeTemplateClicked, this, &TemplateCommands::openEditor);
    connect(&m_parts.panel, &TemplatePanel::addTemplateClicked, this, &TemplateCommands::applyActiveTemplate);
    m_parts.activeTemplate.setStoreProblemHandler([this](const QString&) { reportStoreProblem(); });
}

TemplateCommands::~TemplateCommands()
{
    // The handler captures this, so it must be taken out here, or a later look-up would call into
    // a destroyed object.
    m_parts.activeTemplate.setStoreProblemHandler({});
}

void TemplateCommands::openEditor()
{
    TemplateEditor editor(m_parts.prompts, m_parts.activeTemplate, m_parts.workingFolder.path(),
                          m_parts.importTemplates, &m_parts.window);
    // A failed load returns before the window is shown, so the kept colour and name stay
    // unchanged.
    if (!editor.load()) {
        m_parts.prompts.message(TemplateStore::unavailableMessage(), QStringLiteral("Valmiit mallit"),
                                PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    if (const std::optional<QColor>& background = m_parts.preferences.cardBackground)
        editor.setBoxBackground(*background);
    editor.setFontDialogColour(m_fontDialogColour);
    editor.setNewestName(m_newestName);
    // The editor's boxes always take edits: a suggestion is written at once.
    for (RichTextBox* box : editor.findChildren<RichTextBox*>())
        m_parts.spelling.attach(*box, [] { return true; });
    m_parts.prompts.exec(editor);
    // Read back whichever way the window closed, so a colour picked before "Peruuta" is proposed
    // again next time.
    m_fontDialogColour = editor.fontDialogColour();
    m_newestName = editor.newestName();
}

bool TemplateCommands::refuseUnactivated()
{
    if (m_parts.activeTemplate.isActivated())
        return false;
    m_parts.prompts.message(
        QStringLiteral("Mallia ei ole aktivoitu. Valitse malli painamalla vaihda -nappulaa tai "
                       "vaihda malli erikoistoiminnot -valikosta."),
        QStringLiteral("Info"), PromptIcon::Information, PromptButtons::Ok);
    return true;
}

void TemplateCommands::addTemplate()
{
    // Checked before edit mode is asked for, so that without an active template no new card is
    // started.
    if (refuseUnactivated())
        return;
    if (!m_parts.editing.ensureEditMode(CardEditing::OnEmpty::StartNewCard))
        return;
    applyActiveTemplate();
}

void TemplateCommands::applyActiveTemplate()
{
    // The answer can be ignored: not activated means that all three parts are blank, and the loop
    // below then skips each one.
    refuseUnactivated();
    const std::array<QByteArray, 3> parts = m_parts.activeTemplate.rtfParts();
    const std::pair<TemplatePart, const QString*> pairs[] = {
        {TemplatePart::Title, &CardSession::titleField},
        {TemplatePart::Text, &CardSession::textField},
        {TemplatePart::Source, &CardSession::sourceField}};
    // A blank part leaves its field as it is: a template with only a title changes the title
    // alone.
    for (const auto& [part, field] : pairs) {
        if (!m_parts.activeTemplate.isBlank(part))
            m_parts.session.changeShownValue(*field, QString::fromUtf8(parts[std::size_t(part)]));
    }
}

void TemplateCommands::reportStoreProblem()
{
    if (m_storeProblemReported)
        return;
    // Set before the message, so a look-up made while it is open is not reported again.
    m_storeProblemReported = true;
    m_parts.prompts.message(TemplateStore::unavailableMessage(), QStringLiteral("Mirvano"),
                            PromptIcon::Exclamation, PromptButtons::Ok);
}

} // namespace mirvano
