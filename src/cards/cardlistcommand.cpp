/*
 * Runs the card list over the open card file and brings the picked card, with its picture, into
 * view.
 */
#include "cards/cardlistcommand.h"

#include "app/form1.h"
#include "cards/cardlistwindow.h"
#include "pictures/picturelayout.h"
#include "search/search.h"

#include <QMainWindow>

namespace mirvano {

void CardListCommand::show(long long rowId)
{
    m_form.WalkingCards = true;
    m_search.HideCardBoxes();
    // The picture calls below are given no row id, so the move comes before them.
    m_form.navigator.moveToRowId(rowId);
    m_pictures.RefreshPictureWindow();
    m_pictures.LayOutCardPicture();
    m_pictures.RefreshPictureIndicator();
    m_search.ShowCardBoxes();
    m_form.WalkingCards = false;
}

void CardListCommand::run()
{
    if (!m_form.navigator.isOpen())
        return;
    const std::optional<qint64> picked =
        CardListWindow::BuildCardList(*m_form.prompts, *m_form.settings, m_form.navigator, m_form.window,
                                      [this](qint64 first) { show(first); });
    // Picking row 7 while row 7 is current, perhaps already shown through the callback, does not
    // show it again.
    if (picked && *picked != m_form.navigator.currentRowId())
        show(*picked);
}

} // namespace mirvano
