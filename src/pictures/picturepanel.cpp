#include "pictures/picturepanel.h"

#include "cards/cardsession.h"
#include "pictures/picturepath.h"
#include "platform/controls.h"
#include "platform/widgetgeometry.h"
#include "ui/commandregistry.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace mirvano {

namespace {
struct Division {
    const char* code;
    int textWidth; // 0: the text box is hidden
    int pictureLeft;
    int pictureWidth;
};

const Division divisions[] = {
    {"1/1", 0, 45, 8130},
    {"1/2", 4250, 4350, 3800},
    {"1/3", 5725, 5850, 2325},
};

const std::pair<const char*, Command> divisionItems[] = {{"ei", Command::NoDivision},
                                                         {"1/1", Command::DivisionWhole},
                                                         {"1/2", Command::DivisionHalf},
                                                         {"1/3", Command::DivisionThird}};

constexpr int pictureTop = 1290;
constexpr int pictureHeight = 2895;
constexpr int fullTextWidth = 8130;

QLabel* hiddenLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    QLabel* label = Controls::label(parent, name, caption, left, top);
    label->hide();
    return label;
}
} // namespace

PicturePanel::PicturePanel(CardSession& session, CommandRegistry& commands, QWidget* client)
    : QObject(client), m_session(session), m_commands(commands)
{
    m_picture = hiddenLabel(client, "k_KUVA", QString(), 360, pictureTop);
    m_picture->setScaledContents(true);
    WidgetGeometry::place(m_picture, 360, pictureTop, 7800, pictureHeight);
    hiddenLabel(client, "P_Kuva", QString(), 345, pictureTop);
    m_pictureCaption = hiddenLabel(client, "Label5", QStringLiteral("Kuva:"), 4755, 1080);
    m_indicator = hiddenLabel(client, "Image1", QString(), 5490, 5160);
    m_indicator->setScaledContents(true);
    m_indicator->setPixmap(client->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    m_indicator->setAccessibleName(QStringLiteral("Kuva"));
    WidgetGeometry::place(m_indicator, 5490, 5160, 300, 300);
    m_showButton = Controls::button(client, "Command1", QStringLiteral("Kuva"), 5850, 5100, 2325, 390);

    session.navigator().bindField(CardSession::pictureField, &m_reference);
    session.navigator().bindField(CardSession::divisionField, &m_division);
    connect(&session, &CardSession::modeChanged, this, [this](CardMode mode) { followMode(mode); });
    connect(&session, &CardSession::cardChanged, this, &PicturePanel::cardChanged);
    connect(&session, &CardSession::walkingChanged, this, &PicturePanel::walkingChanged);
    followMode(session.mode());
}

PicturePanel::~PicturePanel()
{
    m_session.navigator().unbindField(&m_reference);
    m_session.navigator().unbindField(&m_division);
}

void PicturePanel::followMode(CardMode mode)
{
    const bool editing = isEditingMode(mode);
    m_showButton->setEnabled(mode == CardMode::Browsing);
    if (editing) {
        m_indicator->hide();
        checkDivisionItems(m_division.value());
    } else if (mode == CardMode::Browsing) {
        refreshIndicator();
    }
}

void PicturePanel::cardChanged()
{
    if (m_session.isWalking())
        return;
    // The indicator follows the shown card only while the user looks at the card.
    if (!m_session.isEditing() && m_picture->window()->isVisible())
        refreshIndicator();
    layOut();
}

void PicturePanel::walkingChanged(bool walking)
{
    setPictureShown(m_pictureShown);
    if (walking)
        return;
    refreshIndicator();
    layOut();
}

void PicturePanel::setPictureShown(bool shown)
{
    m_pictureShown = shown;
    m_picture->setVisible(shown && !m_session.isWalking());
}

void PicturePanel::showTextOnly()
{
    Q_EMIT textBoxLaidOut(true, fullTextWidth);
    m_pictureCaption->hide();
    setPictureShown(false);
    m_picture->clear();
}

void PicturePanel::layOut()
{
    const QString reference = m_reference.value();
    const QString path = PicturePath::resolve(reference);
    if (m_picture->window()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    const QString code = m_division.value();
    if (reference.isEmpty() || !QFileInfo(path).isFile() || code.isEmpty() || code == QLatin1String("ei")) {
        showTextOnly();
        return;
    }
    for (const Division& d : divisions) {
        if (code != QLatin1String(d.code))
            continue;
        const QPixmap picture(path);
        if (picture.isNull()) {
            // A file that exists but is no picture: the card stays usable as text.
            showTextOnly();
            return;
        }
        Q_EMIT textBoxLaidOut(d.textWidth > 0, d.textWidth);
        WidgetGeometry::place(m_picture, d.pictureLeft, pictureTop, d.pictureWidth, pictureHeight);
        WidgetGeometry::setLeft(m_pictureCaption, d.pictureLeft);
        m_pictureCaption->show();
        m_picture->setPixmap(picture);
        setPictureShown(true);
        return;
    }
}

void PicturePanel::refreshIndicator()
{
    const QString reference = m_reference.value();
    m_indicator->setVisible(m_session.hasCardFile() && !PicturePath::isNone(reference) &&
                            QFileInfo(PicturePath::resolveExact(reference)).isFile());
}

void PicturePanel::checkDivisionItems(const QString& code)
{
    for (const auto& [value, item] : divisionItems)
        m_commands.action(item)->setChecked(code == QLatin1String(value));
}

void PicturePanel::markDivisionMenu()
{
    const QString code = m_division.value();
    checkDivisionItems(code.isEmpty() || code == QLatin1String("-") ? QStringLiteral("ei") : code);
}

} // namespace mirvano
