#include "ui/toolbar.h"

#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"
#include "ui/commandregistry.h"
#include "ui/commandtable.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace mirvano {

namespace {
constexpr int frameWidth = 8130;
constexpr int imageSize = 480;

// Formatting images are drawn as letters, the way word processors show them.
QIcon letterIcon(Command command)
{
    struct Letter {
        Command command;
        const char* text;
        bool bold;
        bool italic;
        bool underline;
        QColor colour;
    };
    const Letter letters[] = {
        {Command::Bold, "B", true, false, false, Qt::black},
        {Command::Italic, "I", false, true, false, Qt::black},
        {Command::Underline, "U", false, false, true, Qt::black},
        {Command::SelectionColour, "A", true, false, false, QColor(200, 0, 0)},
        {Command::ChooseFontSize, "Aa", false, false, false, Qt::black},
    };
    for (const Letter& l : letters) {
        if (l.command != command)
            continue;
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(20);
        font.setBold(l.bold);
        font.setItalic(l.italic);
        font.setUnderline(l.underline);
        painter.setFont(font);
        painter.setPen(l.colour);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(l.text));
        return QIcon(pixmap);
    }
    return QIcon();
}

QIcon iconOf(const CommandSpec& spec, const QStyle* style)
{
    if (spec.toolbar.icon == QStyle::SP_CustomBase)
        return letterIcon(spec.command);
    return style->standardIcon(spec.toolbar.icon);
}
} // namespace

Toolbar::Toolbar(CommandRegistry& commands, QWidget* client) : QObject(client)
{
    m_frame = new QFrame(client);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setMouseTracking(true);
    WidgetGeometry::place(m_frame, 0, -75, frameWidth, 540);
    m_strip = new QLabel(m_frame);
    m_strip->setObjectName(QStringLiteral("Image4"));
    m_strip->setMouseTracking(true);
    WidgetGeometry::place(m_strip, 0, 45, 8115, 135);
    for (const CommandSpec& spec : commandTable()) {
        if (!spec.hasToolbarImage())
            continue;
        auto* image =
            new ToolbarImage(spec, commands.action(spec.command), iconOf(spec, client->style()), m_frame);
        WidgetGeometry::place(image, spec.toolbar.left, spec.toolbar.top + 75, imageSize, imageSize);
        connect(commands.action(spec.command), &QAction::triggered, this, &Toolbar::hideTagTip);
    }
    m_tagTip = new QLabel(client);
    m_tagTip->setObjectName(QStringLiteral("TagTip"));
    m_tagTip->setAutoFillBackground(true);
    QPalette tip = m_tagTip->palette();
    tip.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    m_tagTip->setPalette(tip);
    m_tagTip->setFrameShape(QFrame::Box);
    WidgetGeometry::place(m_tagTip, 4665, 480);
    m_tagTip->hide();
}

void Toolbar::hideTagTip()
{
    m_tagTip->hide();
}

void Toolbar::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::Toolbar, m_frame);
}

} // namespace mirvano
