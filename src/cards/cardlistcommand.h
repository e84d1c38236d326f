#pragma once

namespace mirvano {

struct Form1;
class PictureLayout;
class Search;

// "Lista korteista": lists the titles and shows the card the user picks.
class CardListCommand final {
public:
    CardListCommand(Form1& form, Search& search, PictureLayout& pictures)
        : m_form(form), m_search(search), m_pictures(pictures)
    {}

    void run();

private:
    void show(long long rowId);

    Form1& m_form;
    Search& m_search;
    PictureLayout& m_pictures;
};

} // namespace mirvano
