/*
 * Runs the text formatting commands on the card box that has the focus, and sets the text margin.
 * The constructor ties menu and toolbar actions to methods, which reach the rest of the program
 * through the references in m_parts. Commands that alter text call ensureEditMode before they
 * touch the box and end when it returns false. Character formats then go through merge, while case
 * changes replace the selected text itself. The colour and font commands share m_dialogColour, so
 * a colour picked in one dialog is proposed by the other.
 */
#include "editing/formatting.h"

#include "cards/cardsession.h"
#include "editing/cardediting.h"
#include "editing/cardview.h"
#include "editing/marginvalue.h"
#include "editing/richtextbox.h"
#include "editing/selectionformat.h"
#include "platform/prompts.h"
#include "settings/livepreferences.h"
#include "ui/commandregistry.h"
#include "ui/toolbarpopup.h"

#include <QAction>
#include <QMenu>

namespace mirvano {

namespace {
// Applies to the selection, or to what typing will use when nothing is selected.
void merge(RichTextBox* box, const QTextCharFormat& format)
{
    // Merging overwrites only the properties set in the format, so callers fill in just what they
    // change: a new size leaves bold and colour as they were.
    box->mergeCurrentCharFormat(format);
}
} // namespace

// The session becomes the QObject parent and deletes this object with itself. The parts are held
// by reference, so they must outlive the connected actions' use of them.
Formatting::Formatting(const Parts& parts) : QObject(&parts.session), m_parts(parts)
{
    connectCommands();
}

void Formatting::connectCommands()
{
    const std::pair<Command, void (Formatting::*)()> commands[] = {
        {Command::Bold, &Formatting::toggleBold},
        {Command::Italic, &Formatting::toggleItalic},
        {Command::Underline, &Formatting::toggleUnderline},
        {Command::ChooseFont, &Formatting::chooseSelectionFont},
        {Command::LowerCase, &Formatting::lowerCaseSelection},
        {Command::UpperCase, &Formatting::upperCaseSelection},
        {Command::TextMargin, &Formatting::setTextMargin},
        {Command::SelectionColour, &Formatting::chooseSelectionColour}};
    for (const auto& [command, method] : commands)
        connect(m_parts.commands.action(command), &QAction::triggered, this, method);
    connect(m_parts.commands.action(Command::ChooseFontSize), &QAction::triggered, this,
            &Formatting::popUpSizeMenu);
    // Each size has its own command, and the number beside it is the point size handed to
    // setSelectionSize.
    const std::pair<Command, int> sizes[] = {{Command::FontSize8, 8},   {Command::FontSize10, 10},
                                             {Command::FontSize12, 12}, {Command::FontSize14, 14},
                                             {Command::FontSize18, 18}, {Command::FontSize24, 24}};
    // The lambda copies the number, because the loop variable is gone by the time the action
    // fires.
    for (const auto& [command, points] : sizes)
        connect(m_parts.commands.action(command), &QAction::triggered, this,
                [this, points = points] { setSelectionSize(points); });
}

void Formatting::toggle(SelectionFormat::Effect effect)
{
    // The box and the card file are checked first, so the command does not start an edit when
    // there is nothing to format.
    RichTextBox* box = m_parts.cardView.focusedBox();
    if (!box || !m_parts.session.hasCardFile())
        return;
    if (!m_parts.editing.ensureEditMode(CardEditing::OnEmpty::StartNewCard))
        return;
    merge(box, SelectionFormat::toggled(box->textCursor(), effect));
}

void Formatting::toggleBold()
{
    toggle(SelectionFormat::Effect::Bold);
}

void Formatting::toggleItalic()
{
    toggle(SelectionFormat::Effect::Italic);
}

void Formatting::toggleUnderline()
{
    toggle(SelectionFormat::Effect::Underline);
}

void Formatting::chooseSelectionColour()
{
    RichTextBox* box = m_parts.cardView.focusedBox();
    if (!box || !m_parts.editing.ensureEditMode(CardEditing::OnEmpty::StartNewCard))
        return;
    if (!m_parts.session.hasCardFile())
        return;
    // A cancelled dialog gives no colour, and both the text and the remembered colour stay as they
    // are.
    const std::optional<QColor> colour = m_parts.prompts.chooseColour(m_dialogColour);
    if (!colour)
        return;
    m_dialogColour = *colour;
    QTextCharFormat format;
    format.setForeground(*colour);
    merge(box, format);
}

void Formatting::popUpSizeMenu()
{
    // The menu only offers the sizes; the one picked comes back through its own action to
    // setSelectionSize.
    if (m_parts.cardView.focusedBox())
        popUpForCommand(*m_parts.commands.action(Command::ChooseFontSize),
                        *m_parts.commands.menu(Command::FontSizePopup));
}

void Formatting::setSelectionSize(int points)
{
    RichTextBox* box = m_parts.cardView.focusedBox();
    if (!m_parts.editing.ensureEditMode(CardEditing::OnEmpty::StartNewCard) || !box)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    merge(box, format);
}

void Formatting::chooseSelectionFont()
{
    if (!m_parts.editing.ensureEditMode(CardEditing::OnEmpty::StartNewCard))
        return;
    RichTextBox* box = m_parts.cardView.focusedBox();
    if (!box)
        return;
    const QTextCursor cursor = box->textCursor();
    FontChoice initial;
    initial.family = box->document()->defaultFont().family();
    // A format without a point size reports 0, which would mean nothing in the dialog, so it
    // counts as 8.5; a stated 12 stays 12.
    initial.pointSize = SelectionFormat::common<qreal>(
        cursor, [](const QTextCharFormat& f) { return f.fontPointSize() > 0 ? f.fontPointSize() : 8.5; });
    initial.italic =
        SelectionFormat::common<bool>(cursor, [](const QTextCharFormat& f) { return f.fontItalic(); });
    // Every weight above Normal counts as bold, so semi-bold text does too, and becomes plain Bold
    // if the dialog returns bold.
    initial.bold = SelectionFormat::common<bool>(
        cursor, [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; });
    initial.underline =
        SelectionFormat::common<bool>(cursor, [](const QTextCharFormat& f) { return f.fontUnderline(); });
    initial.colour = m_dialogColour;
    const std::optional<FontChoice> chosen = m_parts.prompts.chooseFont(initial);
    if (!chosen)
        return;
    QTextCharFormat format;
    format.setFontFamilies({chosen->family});
    // Size, italic, bold and underline may come back without a value; such a property is left out
    // of the format, so the selection keeps its own, mixed or not.
    if (chosen->pointSize)
        format.setFontPointSize(*chosen->pointSize);
    if (chosen->italic)
        format.setFontItalic(*chosen->italic);
    if (chosen->bold)
        format.setFontWeight(*chosen->bold ? QFont::Bold : QFont::Normal);
    // An invalid colour means none was chosen, and must not replace the remembered one.
    if (chosen->colour.isValid()) {
        format.setForeground(chosen->colour);
        m_dialogColour = chosen->colour;
    }
    if (chosen->underline)
        format.setFontUnderline(*chosen->underline);
    merge(box, format);
}

void Formatting::replaceCase(bool upper)
{
    RichTextBox* box = m_parts.cardView.focusedBox();
    // Stop rather than StartNewCard: a new card would hold no selected text to convert.
    if (!box || !m_parts.editing.ensureEditMode(CardEditing::OnEmpty::Stop))
        return;
    if (!m_parts.session.hasCardFile())
        return;
    QTextCursor cursor = box->textCursor();
    const QString selected = cursor.selectedText();
    // The result can differ in length from the selection, as "ß" in upper case becomes "SS".
    SelectionFormat::replaceText(cursor, upper ? selected.toUpper() : selected.toLower());
    // textCursor() returns a copy, so the box follows the changed cursor only once it is set back.
    box->setTextCursor(cursor);
}

void Formatting::lowerCaseSelection()
{
    replaceCase(false);
}

void Formatting::upperCaseSelection()
{
    replaceCase(true);
}

void Formatting::setTextMargin()
{
    double value = 0;
    for (;;) {
        const std::optional<QString> answer = m_parts.prompts.input(
            QStringLiteral(
                "Määritä Teksti -kenttään uusi marginaalin leveys. Oletus arvo on 10080. Nykyinen arvo "
                "näkyy alla olevassa kentässä."),
            QStringLiteral("Aseta marginaali"), QString::number(m_parts.cardView.textMarginTwips()));
        value = answer ? MarginValue::parse(*answer) : 0;
        // Asks again until the number is large enough: "500" brings the message, "12 000" is read
        // as 12000 and ends the loop.
        if (value > 999)
            break;
        m_parts.prompts.message(QStringLiteral("1000 on pienin mahdollinen arvo!"), QString(),
                                PromptIcon::None, PromptButtons::Ok);
    }
    // The fraction is dropped, so 1500.7 becomes 1500.
    const int margin = int(value);
    const PromptAnswer save = m_parts.prompts.message(
        QStringLiteral("Tallennetaanko uusi arvo? Jos et tallenna arvoa niin edellinen arvo palautuu kun "
                       "käynnistät ohjelmaan uudelleen."),
        QStringLiteral("Tallennetaanko?"), PromptIcon::Question, PromptButtons::YesNo);
    if (save == PromptAnswer::Yes) {
        m_parts.preferences.change([margin](Preferences& p) { p.textMarginTwips = margin; });
    }
    // Applied whatever the answer was; Yes only adds storing it in the preferences.
    m_parts.cardView.setTextMarginTwips(margin);
}

} // namespace mirvano
