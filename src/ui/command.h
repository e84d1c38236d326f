#pragma once

namespace mirvano {

// Every menu, menu item and toolbar-only command of the main window. A command with a menu
// item and a toolbar image is one command. The order is the order of the command table
// (commandtable.cpp), which the build checks.
enum class Command {
    CardFileMenu,
    NewCardFile,
    OpenCardFile,
    FileManager,
    Backups,
    ImportCards,
    ExportCards,
    CardFileSeparator1,
    PrintCard,
    CardFileSeparator2,
    RecentFile1,
    RecentFile2,
    RecentFile3,
    RecentFile4,
    RecentFilesSeparator,
    Quit,

    EditMenu,
    Undo,
    Redo,
    UndoSeparator,
    ChooseFont,
    EditSeparator1,
    Bold,
    Italic,
    Underline,
    SelectionColour,
    ChooseFontSize,
    LowerCase,
    UpperCase,
    EditSeparator2,
    CopyCard,
    CopyRichTextMenu,
    CopyTitleRichText,
    CopyTextRichText,
    CopyPlainTextMenu,
    CopyTitlePlainText,
    CopyTextPlainText,
    EditSeparator3,
    PasteIntoCard,
    PasteReplacingCard,
    EditSeparator4,
    RestoreDeletedCard,
    SpellCheckSeparator,
    SpellCheck,

    SettingsMenu,
    Settings,
    Colours,
    TextMargin,
    SettingsSeparator,
    FavouritesManager,
    RemoveFavouriteMenu,
    RemoveAllFavourites,
    RemoveFavouriteSeparator,
    RemoveFavourite1,
    RemoveFavourite2,
    RemoveFavourite3,
    RemoveFavourite4,
    RemoveFavourite5,
    AddFavouriteMenu,
    AddFavourite1,
    AddFavourite2,
    AddFavourite3,
    AddFavourite4,
    AddFavourite5,

    SpecialMenu,
    ChangeTemplate,
    AddTemplate,
    SpecialSeparator1,
    CountCards,
    CardList,
    FindAll,
    SpecialSeparator2,
    HintBar,

    PictureMenu,
    DivisionMenu,
    NoDivision,
    DivisionSeparator,
    DivisionWhole,
    DivisionHalf,
    DivisionThird,
    PictureSeparator,
    AttachPicture,
    RemovePicture,

    HelpMenu,
    Help,
    Welcome,
    HelpSeparator,
    About,

    FavouritesPopup,
    FavouritesPopupManager,
    FavouritesPopupSeparator,
    OpenFavourite1,
    OpenFavourite2,
    OpenFavourite3,
    OpenFavourite4,
    OpenFavourite5,
    FavouritesPopupEndSeparator,

    FontSizePopup,
    FontSize8,
    FontSize10,
    FontSize12,
    FontSize14,
    FontSize18,
    FontSize24,

    // Commands shown only as toolbar images.
    CutSelection,
    CopySelection,
    PasteSelection,
    ShowFavourites,

    Count
};

constexpr int commandCount = int(Command::Count);

// Runs of numbered commands, so code can address "slot i" without a name.
constexpr Command recentFileCommand(int index)
{
    return Command(int(Command::RecentFile1) + index);
}
constexpr int favouriteSlotCount = int(Command::OpenFavourite5) - int(Command::OpenFavourite1) + 1;
constexpr Command openFavouriteCommand(int slot)
{
    return Command(int(Command::OpenFavourite1) + slot);
}

} // namespace mirvano
