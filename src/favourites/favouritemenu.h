#pragma once

namespace mirvano {

struct Form1;

// The favourites pop-up's five slot items, following the quick buttons' captions.
class FavouriteMenu final {
public:
    explicit FavouriteMenu(Form1& form) : m_form(form) {}

    // Quick buttons nPika(0..4) get the slot names.
    void setQuickButtonCaptions();
    void RefreshFavouriteMenu();
    void DisableFavouriteMenu();

private:
    Form1& m_form;
};

} // namespace mirvano
