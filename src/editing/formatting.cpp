#include "editing/formatting.h"

#include "app/form1.h"
#include "editing/editmode.h"
#include "editing/marginvalue.h"
#include "editing/richtextbox.h"
#include "editing/selectionformat.h"
#include "platform/prompts.h"
#include "settings/settingsstore.h"
#include "ui/toolbarimage.h"

#include <QApplication>
#include <QMenu>

namespace mirvano {

RichTextBox* Formatting::focusedBox() const
{
    QWidget* focus = QApplication::focusWidget();
    for (RichTextBox* box : m_form.cardBoxes()) {
        if (focus == box)
            return box;
    }
    return nullptr;
}

void Formatting::merge(RichTextBox* box, const QTextCharFormat& format)
{
    // Applies to the selection, or to what typing will use when nothing is selected.
    box->mergeCurrentCharFormat(format);
}

void Formatting::toggle(const char* image, const Has& has, const Set& set)
{
    RichTextBox* box = focusedBox();
    if (!box || m_form.image(image)->showsDisabled())
        return;
    if (!m_editMode.EnsureEditMode(EditMode::OnEmpty::StartNewCard))
        return;
    const bool whole = SelectionFormat::whole(box->textCursor(), has);
    QTextCharFormat format;
    set(format, !whole);
    merge(box, format);
}

void Formatting::ToggleBold()
{
    toggle(
        "iMuotoile", [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; },
        [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void Formatting::ToggleItalic()
{
    toggle(
        "iItalic", [](const QTextCharFormat& f) { return f.fontItalic(); },
        [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void Formatting::ToggleUnderline()
{
    toggle(
        "iUnderline", [](const QTextCharFormat& f) { return f.fontUnderline(); },
        [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

void Formatting::ChooseSelectionColour()
{
    RichTextBox* box = focusedBox();
    if (!box || !m_editMode.EnsureEditMode(EditMode::OnEmpty::StartNewCard))
        return;
    if (m_form.image("iVari")->showsDisabled())
        return;
    const std::optional<QColor> colour = m_form.prompts->chooseColour(m_form.MainDialogColour);
    if (!colour)
        return;
    m_form.MainDialogColour = *colour;
    QTextCharFormat format;
    format.setForeground(*colour);
    merge(box, format);
}

void Formatting::popUpSizeMenu(const QPoint& globalPosition)
{
    ToolbarImage* image = m_form.image("iKoko");
    if (image->showsDisabled())
        return;
    image->showPicture(ToolbarImage::Picture::Pressed);
    if (focusedBox())
        m_form.menu("Fontinkoko")->popup(globalPosition);
}

void Formatting::SetSelectionSize(int points)
{
    RichTextBox* box = focusedBox();
    if (!m_editMode.EnsureEditMode(EditMode::OnEmpty::StartNewCard) || !box)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    merge(box, format);
}

void Formatting::ChooseSelectionFont()
{
    if (!m_editMode.EnsureEditMode(EditMode::OnEmpty::StartNewCard))
        return;
    RichTextBox* box = focusedBox();
    if (!box)
        return;
    const QTextCursor cursor = box->textCursor();
    FontChoice initial;
    initial.family = box->document()->defaultFont().family();
    initial.pointSize = SelectionFormat::common<qreal>(
        cursor, [](const QTextCharFormat& f) { return f.fontPointSize() > 0 ? f.fontPointSize() : 8.5; });
    initial.italic =
        SelectionFormat::common<bool>(cursor, [](const QTextCharFormat& f) { return f.fontItalic(); });
    initial.bold = SelectionFormat::common<bool>(
        cursor, [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; });
    initial.underline =
        SelectionFormat::common<bool>(cursor, [](const QTextCharFormat& f) { return f.fontUnderline(); });
    initial.colour = m_form.MainDialogColour;
    const std::optional<FontChoice> chosen = m_form.prompts->chooseFont(initial);
    if (!chosen)
        return;
    QTextCharFormat format;
    format.setFontFamilies({chosen->family});
    if (chosen->pointSize)
        format.setFontPointSize(*chosen->pointSize);
    if (chosen->italic)
        format.setFontItalic(*chosen->italic);
    if (chosen->bold)
        format.setFontWeight(*chosen->bold ? QFont::Bold : QFont::Normal);
    if (chosen->colour.isValid()) {
        format.setForeground(chosen->colour);
        m_form.MainDialogColour = chosen->colour;
    }
    if (chosen->underline)
        format.setFontUnderline(*chosen->underline);
    merge(box, format);
}

void Formatting::replaceCase(bool upper)
{
    RichTextBox* box = focusedBox();
    if (!box || !m_editMode.EnsureEditMode(EditMode::OnEmpty::Stop))
        return;
    if (m_form.image("iMuotoile")->showsDisabled())
        return;
    QTextCursor cursor = box->textCursor();
    const QString selected = cursor.selectedText();
    SelectionFormat::replaceText(cursor, upper ? selected.toUpper() : selected.toLower());
    box->setTextCursor(cursor);
}

void Formatting::LowerCaseSelection()
{
    replaceCase(false);
}

void Formatting::UpperCaseSelection()
{
    replaceCase(true);
}

void Formatting::SetTextMargin()
{
    double value = 0;
    for (;;) {
        const std::optional<QString> answer = m_form.prompts->input(
            QStringLiteral(
                "Määritä Teksti -kenttään uusi marginaalin leveys. Oletus arvo on 10080. Nykyinen arvo "
                "näkyy alla olevassa kentässä."),
            QStringLiteral("Aseta marginaali"), QString::number(m_form.Text2->rightMarginTwips()));
        value = answer ? MarginValue::parse(*answer) : 0;
        if (value > 999)
            break;
        m_form.prompts->message(QStringLiteral("1000 on pienin mahdollinen arvo!"), QString(),
                                PromptIcon::None, PromptButtons::Ok);
    }
    const int margin = int(value);
    const PromptAnswer save = m_form.prompts->message(
        QStringLiteral(
            "Tallennetaanko uusi arvo? Jos et tallenna arvoa niin edellinen arvo palautuu kun käynnistät "
            "ohjelmaan uudelleen."),
        QStringLiteral("Tallennetaanko?"), PromptIcon::Question, PromptButtons::YesNo);
    if (save == PromptAnswer::Yes) {
        m_form.settings->write(QStringLiteral("muut"), QStringLiteral("marginaali"), QString::number(margin));
        m_form.settings->sync();
    }
    m_form.Text2->setRightMarginTwips(margin);
}

} // namespace mirvano
