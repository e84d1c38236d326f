#include "cards/browsepanel.h"

#include "cards/cardsession.h"
#include "cards/navigatorbar.h"
#include "platform/widgetgeometry.h"

#include <QPushButton>

namespace mirvano {

namespace {
QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

// A button's caption and the name screen readers announce for it, which must match.
void setCaption(QPushButton* button, const QString& caption)
{
    button->setText(caption);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
}
} // namespace

BrowsePanel::BrowsePanel(CardSession& session, QWidget* client) : QObject(client)
{
    m_navigatorBar = new NavigatorBar(session.navigator(), client);
    WidgetGeometry::place(m_navigatorBar, 45, 5160, 1800, 315);
    m_newOrSaveButton = makeButton(client, "UniNappi");
    WidgetGeometry::place(m_newOrSaveButton, 5850, 4290, 2325, 375);
    m_deleteOrCancelButton = makeButton(client, "UniPoista");
    WidgetGeometry::place(m_deleteOrCancelButton, 5850, 4695, 2325, 375);
    // Two buttons the layout still places at the navigator's height; never shown, no action.
    QPushButton* unusedNew = makeButton(client, "cUusi");
    setCaption(unusedNew, QStringLiteral("&Uusi kortti"));
    WidgetGeometry::place(unusedNew, 1905, 5160, 1260, 330);
    QPushButton* unusedDelete = makeButton(client, "cPoista");
    setCaption(unusedDelete, QStringLiteral("&Poista kortti"));
    WidgetGeometry::place(unusedDelete, 3180, 5160, 1260, 330);
    unusedNew->hide();
    unusedDelete->hide();

    connect(m_newOrSaveButton, &QPushButton::clicked, this, &BrowsePanel::newOrSaveClicked);
    connect(m_deleteOrCancelButton, &QPushButton::clicked, this, &BrowsePanel::deleteOrCancelClicked);
    connect(m_navigatorBar, &NavigatorBar::pointerMoved, this, &BrowsePanel::navigatorPointerMoved);
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    followMode(session.mode());
}

void BrowsePanel::followMode(CardMode mode)
{
    const bool editing = mode == CardMode::EditingCard || mode == CardMode::AddingCard;
    const bool open = mode != CardMode::NoCardFile;
    setCaption(m_newOrSaveButton, editing ? QStringLiteral("&Tallenna") : QStringLiteral("&Uusi kortti"));
    setCaption(m_deleteOrCancelButton,
               editing ? QStringLiteral("&Peruuta") : QStringLiteral("&Poista kortti"));
    m_newOrSaveButton->setEnabled(open);
    m_deleteOrCancelButton->setEnabled(open);
    m_navigatorBar->setEnabled(mode == CardMode::Browsing);
}

void BrowsePanel::setBigNavigator(bool big)
{
    WidgetGeometry::place(m_navigatorBar, 45, big ? 4980 : 5160, 1800, big ? 510 : 315);
}

} // namespace mirvano
