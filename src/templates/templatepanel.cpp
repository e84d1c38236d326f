/*
 * Builds the template controls on the client widget and turns what the user does with them into
 * three signals, leaving the work itself to whoever connects to them. The constructor places the
 * widgets, moves the check box and its caption left if the caption is too wide, wires the signals
 * and then takes over the session's current mode. After that the session drives visibility through
 * followMode, and a click on the caption goes through eventFilter to the check box, so both ways
 * of ticking end in autoAddToggled.
 */
#include "templates/templatepanel.h"

#include "cards/cardsession.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace mirvano {

namespace {
// In twips.
constexpr int autoAddBoxLeft = 4845;
constexpr int autoAddLabelLeft = 5070;
constexpr int autoAddTop = 5250;
// Where the card buttons ("Tallenna", "Peruuta", "Kuva") begin.
constexpr int buttonColumnLeft = 5850;
constexpr int captionGap = 45;
} // namespace

TemplatePanel::TemplatePanel(CardSession& session, QWidget* client) : QObject(client)
{
    m_templatesLabel = Controls::label(client, "Label11", QStringLiteral("Mallit:"), 4830, 4305);
    m_changeButton = Controls::button(client, "Command5", QStringLiteral("Vaihda"), 4845, 4515, 825, 330);
    m_addButton = Controls::button(client, "nLisääMalli", QStringLiteral("Lisää"), 4845, 4875, 825, 330);
    m_autoAddBox = new QCheckBox(client);
    m_autoAddBox->setObjectName(QStringLiteral("Check1"));
    m_autoAddBox->setAccessibleName(QStringLiteral("Auto. Lis."));
    WidgetGeometry::place(m_autoAddBox, autoAddBoxLeft, autoAddTop, 195, 210);
    m_autoAddLabel =
        Controls::label(client, "Label6", QStringLiteral("Auto. Lis."), autoAddLabelLeft, autoAddTop);
    // The caption ends before the buttons' column: where the font makes it wider than the design's
    // room, the box and its caption move left together.
    const int labelWidth = Twips::fromPixels(m_autoAddLabel->width(), client->logicalDpiX());
    // The caption has 5850 - 5070 - 45 = 735 twips of room. One 800 twips wide gives a shift of
    // 65, so the box goes to 4780 and the caption to 5005; at 735 or less, max keeps both at their
    // design places.
    const int shift = std::max(0, autoAddLabelLeft + labelWidth + captionGap - buttonColumnLeft);
    WidgetGeometry::setLeft(m_autoAddBox, autoAddBoxLeft - shift);
    WidgetGeometry::setLeft(m_autoAddLabel, autoAddLabelLeft - shift);
    // QLabel has no clicked signal, so its mouse events are watched in eventFilter.
    m_autoAddLabel->installEventFilter(this);
    connect(m_autoAddBox, &QCheckBox::toggled, this, &TemplatePanel::autoAddToggled);
    connect(m_changeButton, &QPushButton::clicked, this, &TemplatePanel::changeTemplateClicked);
    connect(m_addButton, &QPushButton::clicked, this, &TemplatePanel::addTemplateClicked);
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    // The connection sees only later changes, so the visibility for the mode the session is
    // already in must be set here.
    followMode(session.mode());
}

void TemplatePanel::followMode(CardMode mode)
{
    const bool editing = isEditingMode(mode);
    for (QWidget* w : std::initializer_list<QWidget*>{m_templatesLabel, m_changeButton, m_addButton,
                                                      m_autoAddBox, m_autoAddLabel})
        w->setVisible(editing);
}

void TemplatePanel::setAutoAdd(bool on)
{
    // QCheckBox emits toggled only when its state changes, so this sends autoAddToggled if on
    // differs from the present state and nothing otherwise.
    m_autoAddBox->setChecked(on);
}

QList<QLabel*> TemplatePanel::labels() const
{
    return {m_templatesLabel, m_autoAddLabel};
}

bool TemplatePanel::eventFilter(QObject* watched, QEvent* event)
{
    // A click on "Auto. Lis." toggles its box, as a click on the box does.
    if (watched == m_autoAddLabel && event->type() == QEvent::MouseButtonRelease)
        m_autoAddBox->setChecked(!m_autoAddBox->isChecked());
    // The base returns false, so the label still handles the release itself.
    return QObject::eventFilter(watched, event);
}

void TemplatePanel::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::TemplatesLabel, m_templatesLabel);
    controls.set(WindowControl::ChangeTemplateButton, m_changeButton);
    controls.set(WindowControl::AddTemplateButton, m_addButton);
    controls.set(WindowControl::AutoAddBox, m_autoAddBox);
    controls.set(WindowControl::AutoAddLabel, m_autoAddLabel);
}

} // namespace mirvano
