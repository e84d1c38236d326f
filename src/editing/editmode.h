#pragma once

namespace mirvano {

struct Form1;
class ActiveTemplate;
class FavouriteMenu;
class PictureLayout;

// Browse mode and edit mode, and the life cycle of a card: new, save, cancel, delete.
class EditMode final {
public:
    enum class OnEmpty { StartNewCard, Stop };

    EditMode(Form1& form, PictureLayout& pictures, FavouriteMenu& favourites, ActiveTemplate& activeTemplate);

    void ToggleEditMode();
    // The action of UniNappi ("&Uusi kortti" / "&Tallenna").
    void NewOrSaveCard();
    // The action of UniPoista ("&Poista kortti" / "&Peruuta").
    void DeleteOrCancelCard();
    void MarkDivisionMenu();
    // Puts the shown card into edit mode unless a card is edited already; on a card file
    // without cards it starts a new card (or does nothing) and says stop.
    bool EnsureEditMode(OnEmpty onEmpty);
    // Typing into a card box in browse mode: starts editing when the window allows it.
    void startEditingByTyping();
    // Ends the edit in progress before another card file is opened by saving the card.
    // False when it could not be saved (the edit then goes on).
    bool finishBeforeOpening();

private:
    // Puts the shown card into edit mode from browse mode.
    void editShownCard();
    void switchOn();
    void switchOff();
    void setSearchControlsVisible(bool visible);
    void setTemplateControlsVisible(bool visible);
    void setOpenImagesDisabled(bool disabled);
    bool storeOrReport();
    void putActiveTemplateIntoCard();

    Form1& m_form;
    PictureLayout& m_pictures;
    FavouriteMenu& m_favourites;
    ActiveTemplate& m_template;
};

} // namespace mirvano
