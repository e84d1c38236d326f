/*
 * Builds a small modal dialog with two colour rows and keeps each colour twice: in a member that
 * paints its swatch and in the live preferences that the main window follows. A choice or a reset
 * updates the member first, then the preferences, then the swatches. Neither colour is stored
 * until save() runs, and closing through reject() leaves the colours already applied in the live
 * preferences. The prompts and preferences are held by reference, so both must outlive the window.
 */
#include "settings/colourswindow.h"

#include "platform/controls.h"
#include "platform/fixeddialog.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "settings/livepreferences.h"

#include <QLabel>
#include <QPushButton>

namespace mirvano {

namespace {
QLabel* swatch(QWidget* parent, const char* name, const QString& accessibleName, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without auto-fill the label would not paint its palette's Window colour, which is what
    // showSwatches() sets.
    label->setAutoFillBackground(true);
    label->setAccessibleName(accessibleName);
    WidgetGeometry::place(label, 195, top, 285, 255);
    return label;
}

// The colours of a text box and of a label as the platform gives them.
QColor defaultBackground()
{
    return QPalette().color(QPalette::Base);
}

QColor defaultLabelColour()
{
    return QPalette().color(QPalette::WindowText);
}
} // namespace

// The background starts from the live preference or, when none is set, from the platform's text
// box colour; the label colour is whatever the caller passes.
ColoursWindow::ColoursWindow(const Parts& parts, const QColor& labelColour, QWidget* parent)
    : QDialog(parent, fixedDialogFlags), m_parts(parts),
      m_background(parts.preferences.value().cardBackground.value_or(defaultBackground())),
      m_labels(labelColour)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Värit"));
    setModal(true);
    // A twip is 1/1440 inch, so at 96 dpi the window is 4650 * 96 / 1440 = 310 pixels wide and
    // 1530 * 96 / 1440 = 102 pixels high.
    setFixedSize(Twips::toPixels(4650, logicalDpiX()), Twips::toPixels(1530, logicalDpiY()));
    m_backgroundSwatch = swatch(this, "Label4", QStringLiteral("Tekstilaatikoiden taustaväri"), 105);
    QLabel* backgroundCaption = Controls::label(
        this, "Label1", QStringLiteral("Tekstilaatikoiden taustat........................."), 600, 180);
    // The dots lead up to the button and stop short of it.
    WidgetGeometry::place(backgroundCaption, 600, 180, 2820, 225);
    QPushButton* changeBackground =
        Controls::button(this, "Command1", QStringLiteral("Vaihda"), 3465, 75, 1065, 285);
    changeBackground->setAccessibleName(QStringLiteral("Vaihda tekstilaatikoiden taustaväri"));
    m_labelSwatch = swatch(this, "Label6", QStringLiteral("Tekstien väri"), 480);
    QLabel* labelCaption = Controls::label(
        this, "Label3", QStringLiteral("Tekstien värit..........................................."), 600,
        555);
    WidgetGeometry::place(labelCaption, 600, 555, 2820, 270);
    QPushButton* changeLabels =
        Controls::button(this, "Command3", QStringLiteral("Vaihda"), 3465, 450, 1065, 285);
    changeLabels->setAccessibleName(QStringLiteral("Vaihda tekstien väri"));
    backgroundCaption->setBuddy(changeBackground);
    labelCaption->setBuddy(changeLabels);
    Controls::frame(this, "Frame1", QString(), 45, 840, 4590, 630);
    QPushButton* defaults =
        Controls::button(this, "Command6", QStringLiteral("Oletukset"), 195, 1035, 1035, 345);
    QPushButton* cancel =
        Controls::button(this, "Command5", QStringLiteral("Peruuta"), 2415, 1035, 1035, 345);
    QPushButton* store =
        Controls::button(this, "Command4", QStringLiteral("Tallenna"), 3480, 1035, 1035, 345);
    store->setDefault(true);
    connect(changeBackground, &QPushButton::clicked, this, &ColoursWindow::changeBackground);
    connect(changeLabels, &QPushButton::clicked, this, &ColoursWindow::changeLabelColour);
    connect(defaults, &QPushButton::clicked, this, &ColoursWindow::restoreDefaults);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(store, &QPushButton::clicked, this, &ColoursWindow::save);
    // Both swatch labels must exist by now, as showSwatches() dereferences them.
    showSwatches();
    WidgetGeometry::centreOnScreen(this);
}

void ColoursWindow::showSwatches()
{
    // The first pair fixes the element type of the list, so the second can be bare braces.
    for (const auto& [label, colour] :
         {std::pair{m_backgroundSwatch, m_background}, {m_labelSwatch, m_labels}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        label->setPalette(palette);
    }
}

void ColoursWindow::changeBackground()
{
    // No value means no colour was chosen: members, preferences and swatches then stay as they
    // were.
    const std::optional<QColor> chosen = m_parts.prompts.chooseColour(m_background);
    if (!chosen)
        return;
    m_background = *chosen;
    m_parts.preferences.change([colour = *chosen](Preferences& p) { p.cardBackground = colour; });
    showSwatches();
}

void ColoursWindow::changeLabelColour()
{
    const std::optional<QColor> chosen = m_parts.prompts.chooseColour(m_labels);
    if (!chosen)
        return;
    m_labels = *chosen;
    m_parts.preferences.change([colour = *chosen](Preferences& p) { p.labelColour = colour; });
    showSwatches();
}

void ColoursWindow::restoreDefaults()
{
    m_background = defaultBackground();
    m_labels = defaultLabelColour();
    // Both resets go in one edit, so a follower told of either change already finds both colours
    // unset. The swatches still need real colours to paint, hence the platform's in the members.
    m_parts.preferences.change([](Preferences& p) {
        p.cardBackground.reset();
        p.labelColour.reset();
    });
    showSwatches();
}

void ColoursWindow::save()
{
    // The values stored are those in the live preferences, not the swatch members, so after a
    // reset "no colour" is stored rather than the platform's present one.
    m_parts.preferences.save({Setting::LabelColour, Setting::CardBackground});
    accept();
}

} // namespace mirvano
