/*
 * Works out where the main window's controls go in its normal and maximised states, without
 * touching a widget. Both functions read a State and return a Result in which a control that was
 * not placed has no geometry. Placements are gathered in a Placer, whose reads see what was placed
 * before, so the order of the lines in maximised() matters.
 */
#include "app/windowlayout.h"

#include <initializer_list>

namespace mirvano {

namespace {
using C = WindowControl;

// Geometry being changed: starts from the controls' current places.
class Placer {
public:
    explicit Placer(const WindowLayout::Geometry& current) : m_current(current) {}

    // The latest placement wins; a control not yet placed is read from its current geometry.
    QRect rect(C control) const
    {
        const std::optional<QRect>& placed = m_result.geometry[std::size_t(control)];
        return placed ? *placed : m_current[std::size_t(control)];
    }
    int top(C control) const { return rect(control).top(); }
    int height(C control) const { return rect(control).height(); }
    int width(C control) const { return rect(control).width(); }
    // Top plus height, unlike QRect::bottom(), which is one less: a top of 100 and a height of 50
    // give 150 here, not 149.
    int bottom(C control) const { return top(control) + height(control); }
    // The top edge just above a control, with the 15-twip gap the window keeps between buttons.
    int above(C control) const { return top(control) - height(control) - 15; }

    // Moves the controls and keeps their heights, whereas setWidth and setHeight resize and keep
    // the top left corner.
    void setTop(std::initializer_list<C> controls, int top)
    {
        for (const C control : controls)
            change(control, [top](QRect& r) { r.moveTop(top); });
    }
    void setLeft(C control, int left)
    {
        change(control, [left](QRect& r) { r.moveLeft(left); });
    }
    void setWidth(C control, int width)
    {
        change(control, [width](QRect& r) { r.setWidth(width); });
    }
    void setHeight(C control, int height)
    {
        change(control, [height](QRect& r) { r.setHeight(height); });
    }
    void setVisible(C control, bool visible) { m_result.visible[std::size_t(control)] = visible; }
    WindowLayout::Result& result() { return m_result; }

private:
    // Edits a copy of the latest rectangle and stores it whole, so a top and a width set in
    // separate calls both last.
    template <class Change> void change(C control, Change how)
    {
        QRect r = rect(control);
        how(r);
        m_result.geometry[std::size_t(control)] = r;
    }

    // Only a reference, so the State must outlive the Placer.
    const WindowLayout::Geometry& m_current;
    WindowLayout::Result m_result;
};

} // namespace

// Uses fixed places, so it undoes what maximised() did to these controls wherever they are now.
// The three stacked buttons are 405 apart: 4290, 4695 and 5100.
WindowLayout::Result WindowLayout::normal(const State& state)
{
    Placer p(state.current);
    if (state.pictureIndicatorShown)
        p.setVisible(C::PictureCaption, true);
    p.setTop({C::Navigator}, state.bigNavigator ? 4980 : 5160);
    p.setWidth(C::HintText, 6555);
    p.setLeft(C::HintTitle, 6570);
    p.setWidth(C::Toolbar, 8130);
    p.setTop({C::StartOverButton, C::SearchButton, C::WordBox, C::NewCardButton, C::DeleteCardButton,
              C::PictureIndicator},
             5160);
    p.setWidth(C::TitleBox, 7800);
    p.setHeight(C::TextBox, 2895);
    p.setWidth(C::TextBox, 8130);
    p.setTop({C::SourceBox, C::TitlesBox, C::TitlesLabel}, 4500);
    p.setTop({C::NewOrSaveButton}, 4290);
    p.setTop({C::DeleteOrCancelButton}, 4695);
    p.setTop({C::PictureButton}, 5100);
    p.setTop({C::SourceLabel, C::SearchHeading, C::TemplatesLabel}, 4305);
    p.setTop({C::WordLabel}, 4965);
    p.setTop({C::TextsBox, C::TextsLabel}, 4710);
    p.setTop({C::ShownCardBox, C::ShownCardLabel}, 4920);
    p.setTop({C::ChangeTemplateButton}, 4515);
    p.setTop({C::AddTemplateButton}, 4875);
    p.setTop({C::AutoAddBox, C::AutoAddLabel}, 5250);
    return p.result();
}

WindowLayout::Result WindowLayout::maximised(const State& state, QSize screen)
{
    const int w = screen.width();
    const int h = screen.height();
    // Zero when the hint bar is hidden, so it can be subtracted in either case.
    const int bar = state.hintBarShown ? state.hintBarHeight : 0;
    Placer p(state.current);
    if (state.pictureIndicatorShown)
        p.setVisible(C::PictureCaption, false);
    // The whole-picture view gives way to the text box when the window is maximised.
    if (state.wholePicture) {
        p.setVisible(C::TextLabel, true);
        p.setVisible(C::PictureCaption, false);
        p.setVisible(C::TextBox, true);
        p.setVisible(C::Picture, false);
    }
    p.result().titleRightMargin = w - 840;
    p.setWidth(C::Toolbar, w - 105);
    p.setWidth(C::TitleBox, w - 840);
    p.setHeight(C::TextBox, h - 3700 - bar);
    p.setWidth(C::TextBox, w - 100);
    // For a height of 10000 the top is 8600 without the hint bar, and 8200 with a bar of 300.
    p.setTop({C::PictureButton}, h - 1400 - (state.hintBarShown ? 100 + bar : 0));
    // The stack is built upwards from the picture button, so that one must be placed first. With a
    // top of 8600 and buttons 390 high, the next tops are 8195 and 7790.
    p.setTop({C::DeleteOrCancelButton}, p.above(C::PictureButton));
    p.setTop({C::NewOrSaveButton}, p.above(C::DeleteOrCancelButton));
    if (!state.hintBarShown)
        p.setTop({C::DeleteCardButton, C::NewCardButton}, p.top(C::Navigator));
    // The same sum as for the new or save button, so the label lines up with it.
    p.setTop({C::SourceLabel}, p.above(C::DeleteOrCancelButton));
    p.setTop({C::SourceBox}, p.bottom(C::SourceLabel) - 10);
    p.setTop({C::ChangeTemplateButton}, p.top(C::SourceBox));
    p.setTop({C::AddTemplateButton}, p.bottom(C::ChangeTemplateButton) + 30);
    p.setTop({C::AutoAddBox}, p.bottom(C::AddTemplateButton) + 70);
    p.setTop({C::AutoAddLabel}, p.top(C::AutoAddBox));
    p.setTop({C::TitlesBox, C::TitlesLabel}, p.bottom(C::SourceLabel) - 10);
    // The three rows are 210 apart: titles at 8000 put texts at 8210 and the shown card at 8420.
    p.setTop({C::TextsBox, C::TextsLabel}, p.top(C::TitlesBox) + 210);
    p.setTop({C::ShownCardBox, C::ShownCardLabel}, p.top(C::TextsBox) + 210);
    p.setTop({C::TemplatesLabel, C::SearchHeading}, p.above(C::DeleteOrCancelButton));
    const int searchTop = state.hintBarShown ? h - 1440 - bar : h - 1330;
    p.setTop({C::WordBox, C::PictureIndicator, C::StartOverButton, C::SearchButton, C::DeleteCardButton,
              C::NewCardButton},
             searchTop);
    // 200 above the search row in both cases.
    p.setTop({C::WordLabel}, state.hintBarShown ? h - 1640 - bar : h - 1530);
    if (state.hintBarShown) {
        // The title keeps its width and the text takes the rest. The next line reads that new
        // width: with 12000 in all and a title of 1500, the text is 10500 wide and the title
        // starts at 10500.
        p.setWidth(C::HintText, w - p.width(C::HintTitle));
        p.setLeft(C::HintTitle, p.width(C::HintText));
    }
    // The big navigator starts 190 above the search row, measured from the word label, which must
    // be placed before it.
    p.setTop({C::Navigator}, state.bigNavigator ? p.top(C::WordLabel) + 10 : searchTop);
    return p.result();
}

} // namespace mirvano
