#include "ui/controlhints.h"

#include "platform/windowcontrols.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace mirvano {

namespace {
using C = WindowControl;

struct ControlHint {
    WindowControl control;
    // Empty: the shown card's picture reference.
    const char* hint;
    const char* title;
};

// A label and the box it names share their hint.
constexpr ControlHint hints[] = {
    {C::PictureIndicator, "", "Kuva"},
    {C::Picture, "", "Kuva"},
    {C::PictureButton, "Näytä korttiin liitetty kuva, sen alkuperäisessä koossa.", "Kuva"},
    {C::SearchButton, "Aloita haku. (kirjoita haettava sana Etsi -riville.)", ">"},
    {C::StartOverButton, "Poista edellinen hakusana.", "X"},
    {C::TitlesLabel, "Hae tietoa kortiston otsikoista.", "Otsikko"},
    {C::TitlesBox, "Hae tietoa kortiston otsikoista.", "Otsikko"},
    {C::TextsLabel, "Hae tietoa kortiston teksti kohdista.", "Teksti"},
    {C::TextsBox, "Hae tietoa kortiston teksti kohdista.", "Teksti"},
    {C::ShownCardLabel, "Hae tietoa vain näkösällä olevasta kortista.", "Nyk.K."},
    {C::ShownCardBox, "Hae tietoa vain näkösällä olevasta kortista.", "Nyk.K."},
    {C::ChangeTemplateButton, "Vaihda valmis malli.", "Vaihda"},
    // Without a hint of its own, the bar would go on naming "Vaihda" just above it.
    {C::AddTemplateButton, "Lisää malli korttiin.", "Lisää"},
    {C::AutoAddLabel, "Lisää malli korttiin automaattisesti, heti kun luot uuden kortin.", "Auto. Lis."},
    {C::AutoAddBox, "Lisää malli korttiin automaattisesti, heti kun luot uuden kortin.", "Auto. Lis."},
};
} // namespace

ControlHints::ControlHints(const WindowControls& controls, QWidget* client,
                           std::function<QString()> pictureReference)
    : QObject(client), m_controls(controls), m_client(client), m_pictureReference(std::move(pictureReference))
{
    for (const ControlHint& row : hints) {
        QWidget* control = controls.at(row.control);
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    m_client->setMouseTracking(true);
    m_client->installEventFilter(this);
}

bool ControlHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_client)
            clientPointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
        else
            writeHintOf(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}

void ControlHints::clientPointerMoved(const QPoint& position)
{
    // The card's picture lets the pointer through to what lies under it, so the window tells
    // when the pointer is over it.
    const QWidget* picture = m_controls.at(WindowControl::Picture);
    if (picture->isVisible() && picture->geometry().contains(position)) {
        writeHintOf(picture);
        return;
    }
    // Moves a control passes on to the window are that control's, not the background's.
    if (!m_client->childAt(position))
        Q_EMIT backgroundPointerMoved();
}

void ControlHints::writeHintOf(const QWidget* control)
{
    for (const ControlHint& row : hints) {
        if (m_controls.at(row.control) != control)
            continue;
        const QString hint = *row.hint ? QString::fromUtf8(row.hint) : m_pictureReference();
        Q_EMIT hintRequested(hint, QString::fromUtf8(row.title));
        return;
    }
}

} // namespace mirvano
