#pragma once

#include <QTextCharFormat>

#include <functional>

class QPoint;

namespace mirvano {

struct Form1;
class EditMode;
class RichTextBox;

// The formatting commands on the selection of the focused card box, and the text margin.
class Formatting final {
public:
    Formatting(Form1& form, EditMode& editMode) : m_form(form), m_editMode(editMode) {}

    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ChooseSelectionColour();
    // The size menu under the pointer (the image "Koko" pressed).
    void popUpSizeMenu(const QPoint& globalPosition);
    void SetSelectionSize(int points);
    void ChooseSelectionFont();
    void LowerCaseSelection();
    void UpperCaseSelection();
    void SetTextMargin();

    // The card box that has the keyboard focus, or nullptr.
    RichTextBox* focusedBox() const;

private:
    using Has = std::function<bool(const QTextCharFormat&)>;
    using Set = std::function<void(QTextCharFormat&, bool)>;
    void toggle(const char* image, const Has& has, const Set& set);
    void replaceCase(bool upper);
    void merge(RichTextBox* box, const QTextCharFormat& format);

    Form1& m_form;
    EditMode& m_editMode;
};

} // namespace mirvano
