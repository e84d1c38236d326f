/*
 * Shows a modal window of action links with pictures, and either ends with the user's choice or
 * opens a menu of card files and stays up. The constructor makes the frame, then the actions, then
 * the pop-ups, and the order matters: each step looks up what an earlier one made. Pointer and
 * focus events of the window's widgets pass through eventFilter, which keeps at most one picture
 * highlighted. A click on an action's link goes to run, which announces the check box's state
 * before it finishes the dialog or opens a pop-up.
 */
#include "help/welcomewindow.h"

#include "platform/controls.h"
#include "platform/linkbutton.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "ui/artwork.h"
#include "ui/numbereditemkeys.h"
#include "ui/toolbarpictures.h"
#include "ui/toolbarpopup.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace mirvano {

namespace {
// Lengths here are in twips, 1440 to the inch: at 96 dpi an icon's 480 come to 32 pixels.
constexpr int iconSize = 480;
constexpr int labelLeft = 690;

QFont actionFont(const QWidget* widget)
{
    // A copy of the widget's own font, so the family and style follow it and only the size is set.
    QFont font = widget->font();
    font.setPointSizeF(9.75);
    return font;
}
} // namespace

WelcomeWindow::WelcomeWindow(const QList<QAction*>& favourites, const QList<QAction*>& recentFiles,
                             QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form21"));
    setWindowTitle(QStringLiteral("Tervetuloa!"));
    setModal(true);
    // Width and height use their own resolution; at 96 dpi this is 296 by 197 pixels.
    setFixedSize(Twips::toPixels(4440, logicalDpiX()), Twips::toPixels(2955, logicalDpiY()));
    // Without tracking, Qt reports moves only while a button is held, and no picture would light
    // up under a passing pointer.
    setMouseTracking(true);
    installEventFilter(this);
    // Must come before the first addAction, which finds the frame by this object name.
    QGroupBox* frame = Controls::frame(this, "Frame1", QStringLiteral("Toiminto:"), 105, 0, 4230, 2520);
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
    addAction(Action::OpenCardFile, "Image1", "Label1", QStringLiteral("Avaa kortisto -tiedosto"), 315);
    addAction(Action::Favourites, "Image2", "Label3", QStringLiteral("Avaa suosikit"), 720);
    addAction(Action::RecentFiles, "Image4", "Label6", QStringLiteral("Viimeksi avatut kortistot"), 1125);
    addAction(Action::Help, "Image3", "Label4", QStringLiteral("Ohje"), 1845);
    m_closeLabel =
        Controls::link(frame, "Label5", QStringLiteral("Sulje"), actionFont(this), labelLeft, 2235);
    // The close link skips run, so finish has to announce the setting itself for this choice.
    connect(m_closeLabel, &LinkButton::clicked, this, [this] { finish(Choice::None); });
    addPopups(favourites, recentFiles);
    m_atStartBox = new QCheckBox(QStringLiteral("Näytä tervetuloaruutu käynistyksen yhteydessä."), this);
    m_atStartBox->setObjectName(QStringLiteral("Check1"));
    m_atStartBox->setChecked(true);
    WidgetGeometry::place(m_atStartBox, 105, 2580, 4230, 285);
    // The check box's caption is wider than the design at some fonts: the window grows to show it.
    const int margin = Twips::toPixels(105, logicalDpiX());
    // With a caption of 300 pixels and margins of 7, wanted is 314: wider than 296, so the window
    // grows to 314 and the frame and the box to 300.
    const int wanted = m_atStartBox->sizeHint().width() + 2 * margin;
    if (wanted > width()) {
        setFixedWidth(wanted);
        frame->resize(wanted - 2 * margin, frame->height());
        m_atStartBox->resize(wanted - 2 * margin, m_atStartBox->height());
    }
    // The actions' widgets were hooked up in addAction. These two need the same, so that moving
    // onto them clears the highlight of the action just left.
    for (QWidget* plain : std::initializer_list<QWidget*>{m_closeLabel, m_atStartBox}) {
        plain->setMouseTracking(true);
        plain->installEventFilter(this);
    }
    // Comes last, so that the centring works from the final width.
    WidgetGeometry::centreOnScreen(this);
}

// Fills the slot at the action's own index, so the calls may come in any order, but each action
// needs one before addPopups, highlight or isHighlighted uses its controls.
void WelcomeWindow::addAction(Action action, const char* iconName, const char* labelName,
                              const QString& caption, int top)
{
    auto* frame = findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ActionControls& controls = m_actions[std::size_t(action)];
    const int side = Twips::toPixels(iconSize, logicalDpiX());
    // Indexed by the value of Action, so the entries must keep the enum's order: Help is 2 and
    // RecentFiles 3, although the window shows them the other way round.
    const char* artwork[] = {"toolbar/avaa", "toolbar/suosikit", "toolbar/ohje", "help/historia"};
    // The artwork fills three quarters of the side: for 32 pixels it is asked for at 24.
    // Multiplying first keeps the integer division from losing more than a fraction of a pixel.
    const ToolbarPictures pictures =
        ToolbarPictures::derive(Artwork::picture(QString::fromLatin1(artwork[std::size_t(action)]),
                                                 QSize(side * 3 / 4, side * 3 / 4)),
                                side);
    controls.normal = pictures.normal;
    controls.highlighted = pictures.raised;
    controls.icon = new QLabel(frame);
    controls.icon->setObjectName(QString::fromLatin1(iconName));
    controls.icon->setPixmap(controls.normal);
    // Named by its action, as the picture shows it; otherwise it would take the frame's caption.
    controls.icon->setAccessibleName(caption);
    // The icon starts 120 twips above its link to stand beside the text: for a top of 315 it
    // reaches from 195 to 675.
    WidgetGeometry::place(controls.icon, 120, top - 120, iconSize, iconSize);
    controls.label = Controls::link(frame, labelName, caption, actionFont(this), labelLeft, top);
    // The action is captured by value, since the parameter is gone by the time of a click.
    connect(controls.label, &LinkButton::clicked, this, [this, action] { run(action); });
    for (QWidget* widget : std::initializer_list<QWidget*>{controls.icon, controls.label}) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

void WelcomeWindow::addPopups(const QList<QAction*>& favourites, const QList<QAction*>& recentFiles)
{
    // Named as the main window's menus whose items they hold.
    m_favourites = m_actions[std::size_t(Action::Favourites)].label->addPopup();
    m_favourites->setObjectName(QStringLiteral("mSuosikit"));
    // The menu shows the caller's own actions and does not take ownership of them, so they must be
    // kept alive by the caller.
    m_favourites->addActions(favourites);
    QList<QAction*> slotItems;
    // Separators take no number: an item, a separator and an item give two slots, not three.
    for (QAction* item : favourites) {
        if (!item->isSeparator())
            slotItems << item;
    }
    new NumberedItemKeys(*m_favourites, slotItems);
    m_recentFiles = m_actions[std::size_t(Action::RecentFiles)].label->addPopup();
    m_recentFiles->setObjectName(QStringLiteral("mKortisto"));
    m_recentFiles->addActions(recentFiles);
}

void WelcomeWindow::setWelcomeAtStart(bool on)
{
    m_atStartBox->setChecked(on);
}

bool WelcomeWindow::isHighlighted(Action action) const
{
    const ActionControls& controls = m_actions[std::size_t(action)];
    // Compares the pixels shown, not a stored flag, so the answer depends on the raised picture
    // differing from the normal one.
    return controls.icon->pixmap().toImage() == controls.highlighted.toImage();
}

bool WelcomeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Matches the links only; the icons, the frame and the other widgets give nullopt, which
    // highlight takes as "none".
    const auto actionOf = [this](QObject* widget) -> std::optional<Action> {
        for (std::size_t i = 0; i < m_actions.size(); ++i) {
            if (m_actions[i].label == widget)
                return Action(i);
        }
        return std::nullopt;
    };
    // The action that has the keyboard's focus stands out as the one under the pointer does.
    if (event->type() == QEvent::FocusIn)
        highlight(actionOf(watched));
    if (event->type() == QEvent::MouseMove) {
        const std::optional<Action> action = actionOf(watched);
        highlight(action);
        // Taken, so the frame under the label does not hear it as a move off the actions.
        if (action)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void WelcomeWindow::highlight(std::optional<Action> action)
{
    // Only the action under the pointer stands out.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        ActionControls& controls = m_actions[i];
        // Each picture is set anew on every call, so the previously highlighted one needs no
        // remembering; nullopt turns all of them off.
        const bool on = action && std::size_t(*action) == i;
        controls.icon->setPixmap(on ? controls.highlighted : controls.normal);
    }
}

void WelcomeWindow::run(Action action)
{
    // A pop-up opens at the pointer over the action; pressed from the keyboard, under it with
    // its first item highlighted.
    const LinkButton* label = m_actions[std::size_t(action)].label;
    // Judged by where the pointer is, not by the kind of event: a key press while the pointer
    // rests on the link counts as a click. The place is worked out before the signal, whose
    // listeners may take time.
    const bool byPointer = label->rect().contains(label->mapFromGlobal(QCursor::pos()));
    const QPoint popUpAt = byPointer ? QCursor::pos() : label->mapToGlobal(label->rect().bottomLeft());
    // Sent before the choice is acted on, so listeners have the setting whether the window ends or
    // stays open behind a pop-up.
    Q_EMIT welcomeSettingChosen(m_atStartBox->isChecked());
    switch (action) {
    case Action::OpenCardFile:
        finish(Choice::OpenCardFile);
        break;
    case Action::Help:
        finish(Choice::Help);
        break;
    case Action::Favourites:
    case Action::RecentFiles: {
        QMenu* popup = action == Action::Favourites ? m_favourites : m_recentFiles;
        // popup() returns at once, unlike exec(), so the first item can be highlighted while the
        // menu is open.
        popup->popup(popUpAt);
        if (!byPointer)
            highlightFirstItem(*popup);
        break;
    }
    }
}

void WelcomeWindow::finish(Choice choice)
{
    if (choice == Choice::None)
        Q_EMIT welcomeSettingChosen(m_atStartBox->isChecked());
    // Set before the dialog ends, because accept and reject emit signals whose listeners may ask
    // for choice().
    m_choice = choice;
    if (choice == Choice::None)
        reject();
    else
        accept();
}

} // namespace mirvano
