/*
 * Builds the navigator and the card buttons and keeps them in step with the session's mode. Clicks
 * and pointer moves are just passed on as signals, so the receiver has to judge by the mode
 * whether a click means new or save, delete or cancel. Captions and enabled states are set in
 * followMode alone.
 */
#include "cards/browsepanel.h"

#include "cards/cardsession.h"
#include "cards/navigatorbar.h"
#include "platform/controls.h"
#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"

#include <QPushButton>

namespace mirvano {

BrowsePanel::BrowsePanel(CardSession& session, QWidget* client) : QObject(client)
{
    m_navigatorBar = new NavigatorBar(session.navigator(), client);
    WidgetGeometry::place(m_navigatorBar, 45, 5160, 1800, 315);
    m_newOrSaveButton = Controls::button(client, "UniNappi", QString(), 5850, 4290, 2325, 375);
    m_deleteOrCancelButton = Controls::button(client, "UniPoista", QString(), 5850, 4695, 2325, 375);
    // Two buttons the layout still places at the navigator's height; never shown, no action.
    m_unusedNewButton =
        Controls::button(client, "cUusi", QStringLiteral("&Uusi kortti"), 1905, 5160, 1260, 330);
    m_unusedDeleteButton =
        Controls::button(client, "cPoista", QStringLiteral("&Poista kortti"), 3180, 5160, 1260, 330);
    m_unusedNewButton->hide();
    m_unusedDeleteButton->hide();

    connect(m_newOrSaveButton, &QPushButton::clicked, this, &BrowsePanel::newOrSaveClicked);
    connect(m_deleteOrCancelButton, &QPushButton::clicked, this, &BrowsePanel::deleteOrCancelClicked);
    connect(m_navigatorBar, &NavigatorBar::pointerMoved, this, &BrowsePanel::navigatorPointerMoved);
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    // The signal tells of later changes only; without this call the two buttons would keep the
    // empty captions they were made with.
    followMode(session.mode());
}

void BrowsePanel::followMode(CardMode mode)
{
    const bool editing = isEditingMode(mode);
    const bool open = mode != CardMode::NoCardFile;
    Controls::setCaption(m_newOrSaveButton,
                         editing ? QStringLiteral("&Tallenna") : QStringLiteral("&Uusi kortti"));
    Controls::setCaption(m_deleteOrCancelButton,
                         editing ? QStringLiteral("&Peruuta") : QStringLiteral("&Poista kortti"));
    m_newOrSaveButton->setEnabled(open);
    m_deleteOrCancelButton->setEnabled(open);
    // Unlike the buttons, the navigator is off while a card is edited, so the edit has to be saved
    // or cancelled before moving on with it.
    m_navigatorBar->setEnabled(mode == CardMode::Browsing);
}

void BrowsePanel::setBigNavigator(bool big)
{
    // The big form grows upwards: it starts 180 higher and is 195 taller, so the bottom edge moves
    // only from 5475 to 5490.
    WidgetGeometry::place(m_navigatorBar, 45, big ? 4980 : 5160, 1800, big ? 510 : 315);
}

void BrowsePanel::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::Navigator, m_navigatorBar);
    controls.set(WindowControl::NewOrSaveButton, m_newOrSaveButton);
    controls.set(WindowControl::DeleteOrCancelButton, m_deleteOrCancelButton);
    controls.set(WindowControl::NewCardButton, m_unusedNewButton);
    controls.set(WindowControl::DeleteCardButton, m_unusedDeleteButton);
}

} // namespace mirvano
