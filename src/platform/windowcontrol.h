#pragma once

namespace mirvano {

// The main window's controls that the window layout places: each panel names the widget that
// stands for each of its own (WindowControls), and the layout places them by these values.
enum class WindowControl {
    Toolbar,
    HintBar,
    HintText,
    HintTitle,
    TitleBox,
    TextLabel,
    TextBox,
    SourceLabel,
    SourceBox,
    PictureCaption,
    Picture,
    PictureIndicator,
    PictureButton,
    Navigator,
    NewOrSaveButton,
    DeleteOrCancelButton,
    NewCardButton,
    DeleteCardButton,
    SearchHeading,
    TitlesBox,
    TitlesLabel,
    TextsBox,
    TextsLabel,
    ShownCardBox,
    ShownCardLabel,
    WordLabel,
    WordBox,
    SearchButton,
    StartOverButton,
    TemplatesLabel,
    ChangeTemplateButton,
    AddTemplateButton,
    AutoAddBox,
    AutoAddLabel,
    Count
};

constexpr int windowControlCount = int(WindowControl::Count);

} // namespace mirvano
