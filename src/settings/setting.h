#pragma once

namespace mirvano {

// Each setting of Preferences, as the change signal and the store name it.
enum class Setting {
    DefaultCardFile,
    DefaultFolder,
    BackgroundPicture,
    DefaultTemplate,
    WindowSizeAtStart,
    LastWindowState,
    TitleStyle,
    PasswordAtStart,
    StartPasswordHash,
    CopyPicturesToProgramFolder,
    BigBrowseButtons,
    TagTips,
    Favourites,
    CardBackground,
    LabelColour,
    CardListAlphabetical,
    AutoAddTemplate,
    TextMargin,
    RecentFiles,
    HintBar,
    FolderSlots,
    SpellCheck,
    WelcomeAtStart,
    FindAllForms,
};

} // namespace mirvano
