/*
 * Builds a strip with two sunken text fields, a hint and its short title, and shows or hides it as
 * a whole. The on/off flag gates both writing and clearing, so while the bar is off its fields
 * keep their last texts.
 */
#include "ui/hintbar.h"

#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"

#include <QFrame>
#include <QLabel>

namespace mirvano {

namespace {
QLabel* makeField(QWidget* parent, const char* name, int left, int width)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    WidgetGeometry::place(label, left, 0, width, HintBar::heightTwips);
    return label;
}
} // namespace

HintBar::HintBar(QWidget* client, int top, int width) : QObject(client)
{
    m_bar = new QFrame(client);
    m_bar->setObjectName(QStringLiteral("Picture2"));
    WidgetGeometry::place(m_bar, 0, top, width, heightTwips);
    m_hint = makeField(m_bar, "Vihje", 0, 6555);
    // The hint field ends at 6555, which leaves a gap of 15 twips before this one.
    m_title = makeField(m_bar, "vihje2", 6570, 1650);
    m_bar->hide();
}

void HintBar::setOn(bool on)
{
    // The flag is kept apart from the widget's visibility, because Qt reports a child as not
    // visible while its window is hidden.
    m_on = on;
    m_bar->setVisible(on);
}

void HintBar::write(const QString& hint, const QString& title)
{
    if (!m_on)
        return;
    m_hint->setText(hint);
    m_title->setText(title);
}

void HintBar::clear()
{
    if (!m_on)
        return;
    // Only a field with text is touched, so a pointer wandering over the background does not
    // repaint the bar on every move.
    for (QLabel* field : {m_hint, m_title}) {
        if (!field->text().isEmpty())
            field->clear();
    }
}

QString HintBar::hint() const
{
    return m_hint->text();
}

QString HintBar::title() const
{
    return m_title->text();
}

void HintBar::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::HintBar, m_bar);
    controls.set(WindowControl::HintText, m_hint);
    controls.set(WindowControl::HintTitle, m_title);
}

} // namespace mirvano
