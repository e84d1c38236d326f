#include "favourites/favouritemenu.h"

#include "app/form1.h"

#include <QAction>
#include <QPushButton>

namespace mirvano {

namespace {
const char* const slotItems[] = {"mSNappi1", "mSNappi2", "mSNappi3", "mSNappi4", "mSNappi5"};
}

void FavouriteMenu::setQuickButtonCaptions()
{
    for (int i = 0; i < 5; ++i)
        m_form.nPika[i]->setText(m_form.options.FavouriteNames[i]);
}

void FavouriteMenu::RefreshFavouriteMenu()
{
    for (int i = 0; i < 5; ++i) {
        QAction* item = m_form.action(slotItems[i]);
        const QString caption = m_form.nPika[i]->text();
        if (!caption.isEmpty()) {
            item->setText(caption);
            item->setEnabled(true);
        } else {
            item->setText(QStringLiteral("[Paikka %1]").arg(i + 1));
            item->setEnabled(false);
        }
    }
}

void FavouriteMenu::DisableFavouriteMenu()
{
    for (const char* name : slotItems)
        m_form.action(name)->setEnabled(false);
}

} // namespace mirvano
