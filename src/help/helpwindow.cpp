/*
 * Builds a fixed-size help window out of two white pages that lie in the same place, the index on
 * top and the topic page beneath it. Choosing a link fills the topic page and hides the index; the
 * back button only shows the index again. The tips box belongs to the index page and is opened and
 * closed through the event filter, because its parts are plain labels without a click signal.
 * Which widgets are hidden is the only record of what is being shown.
 */
#include "help/helpwindow.h"

#include "help/helptopics.h"
#include "platform/controls.h"
#include "platform/fixeddialog.h"
#include "platform/linkbutton.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "ui/artwork.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace mirvano {

namespace {
// Measured in twips, 1440 to the inch, so at 96 dpi the 480 of an icon makes 32 pixels. The pages
// end at 45 + 5655 = 5700 across and 690 + 3705 = 4395 down, which leaves room for the buttons at
// 4485 in a window of 5760 by 4935.
constexpr int pageLeft = 45;
constexpr int pageTop = 690;
constexpr int pageWidth = 5655;
constexpr int pageHeight = 3705;
constexpr int iconSize = 480;

QFont fontOf(const QWidget* widget, qreal points, bool bold, bool underline = false,
             const QString& family = QString())
{
    // Starts from the widget's own font, so whatever is not set here stays as it was. The further
    // families are used where the wanted one is not installed.
    QFont font = widget->font();
    if (!family.isEmpty())
        font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QFrame* whitePage(QWidget* parent, const char* name)
{
    auto* page = new QFrame(parent);
    page->setObjectName(QString::fromLatin1(name));
    page->setFrameShape(QFrame::Box);
    // Without a filled background the topic page would show through the index that lies over it.
    // Black is set along with white so that a light text colour from a dark system theme does not
    // vanish on the page.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(palette);
    WidgetGeometry::place(page, pageLeft, pageTop, pageWidth, pageHeight);
    return page;
}

// The label keeps its place and size; with a wide system font its text gets smaller to fit it.
void fitText(QLabel* label)
{
    // Each fit starts again from the window's font, or a short topic would keep the small size of
    // a long one shown before it. The size then falls by half a point until the text fits or is no
    // longer above 6: from 9 the last size tried is 6, from 8.25 it is 5.75. A text that is still
    // too tall is cut off by the label.
    QFont font = label->window()->font();
    label->setFont(font);
    while (font.pointSizeF() > 6 && label->heightForWidth(label->width()) > label->height()) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}

QLabel* picture(QWidget* parent, const char* name, const QString& artwork, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    const int side = Twips::toPixels(iconSize, parent->logicalDpiX());
    label->setPixmap(Artwork::picture(artwork, QSize(side, side)));
    WidgetGeometry::place(label, left, top, iconSize, iconSize);
    return label;
}
} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent, fixedDialogFlags)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Ohjeet"));
    setModal(true);
    setFixedSize(Twips::toPixels(5760, logicalDpiX()), Twips::toPixels(4935, logicalDpiY()));
    addHeader();
    // The topic page lies under the index, which covers it until a topic is chosen.
    addTopicPage();
    addIndexPage();
    // The box takes m_indexPage as its parent, so the index page must exist by now.
    addTipsBox();
    m_backButton = Controls::button(this, "Command2", QStringLiteral("<< Alkuun"), 45, 4485, 1335, 375);
    QPushButton* close = Controls::button(this, "Command1", QStringLiteral("Sulje"), 4365, 4485, 1335, 375);
    connect(m_backButton, &QPushButton::clicked, this, &HelpWindow::showIndex);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Comes after the back button is made, since showIndex disables it.
    showIndex();
    WidgetGeometry::centreOnScreen(this);
}

void HelpWindow::addHeader()
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("Picture1"));
    header->setFrameShape(QFrame::Panel);
    header->setFrameShadow(QFrame::Sunken);
    header->setAutoFillBackground(true);
    // The gradient is laid out in pixels, so the width of the header is converted to make the last
    // colour fall on its right edge.
    QLinearGradient sky(0, 0, Twips::toPixels(pageWidth, logicalDpiX()), 0);
    sky.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    sky.setColorAt(1, QColor(0xC0, 0xD0, 0xF0));
    QPalette palette = header->palette();
    palette.setBrush(QPalette::Window, sky);
    header->setPalette(palette);
    WidgetGeometry::place(header, 45, 45, pageWidth, 555);
    picture(header, "Image1", QStringLiteral("mirvano"), 30, 30);
    picture(header, "Image2", QStringLiteral("toolbar/ohje"), pageWidth - iconSize - 30, 30);
    // The program's title, with those of its older versions.
    struct Title {
        const char* name;
        const char* text;
        qreal points;
        QColor colour;
        int left;
        int top;
    };
    const Title titles[] = {
        {"Label1", "Mirvano v5.0 - Ohjeet", 14.25, QColor(128, 128, 255), 1095, 0},
        {"Label2", "Mirvano '98 - Ohjeet", 12, QColor(0, 0, 192), 1425, 135},
        {"Label3", "Mirvano '97 - Ohjeet", 9.75, QColor(0, 0, 64), 1590, 240},
    };
    for (const Title& title : titles) {
        QLabel* label =
            Controls::label(header, title.name, QString::fromUtf8(title.text), title.left, title.top);
        label->setFont(fontOf(label, title.points, true, false, QStringLiteral("Arial")));
        setTextColour(label, title.colour);
        // The label must have its final font before it is sized, and its final height before it is
        // centred. With a header 37 pixels high and a label of 23, its top goes to 7.
        label->adjustSize();
        // The older versions' titles drawn over the current one made all three unreadable: only the
        // current one shows, in the middle of the header.
        if (&title != &titles[0])
            label->hide();
        else
            label->move(label->x(), (header->height() - label->height()) / 2);
    }
}

void HelpWindow::addIndexPage()
{
    m_indexPage = whitePage(this, "Otsikot");
    QLabel* heading = Controls::label(m_indexPage, "Label4", QStringLiteral("Ohjeen aiheet..."), 240, 120);
    heading->setFont(fontOf(heading, 12, true, true));
    setTextColour(heading, QColor(192, 0, 0));
    heading->adjustSize();
    const QList<HelpTopic> topics = HelpTopics::all();
    for (int i = 0; i < topics.size(); ++i) {
        // Buttons the arrows go along, which show where the keyboard stands.
        LinkButton* topic = Controls::link(m_indexPage, "", topics[i].title, fontOf(m_indexPage, 9.75, false),
                                           480, 600 + i * 345);
        topic->setObjectName(QStringLiteral("Aihe%1").arg(i + 1));
        setTextColour(topic, QColor(0, 0, 192));
        // The position is captured by value, so each link keeps its own. The object names count
        // from 1, so "Aihe1" opens topic 0.
        connect(topic, &LinkButton::clicked, this, [this, i] { showTopic(i); });
        m_topicLabels << topic;
    }
    m_tipIcon = picture(m_indexPage, "Image5", QStringLiteral("help/vihje"), pageWidth - iconSize - 120,
                        pageHeight - iconSize - 120);
    m_tipIcon->setCursor(Qt::PointingHandCursor);
    m_tipIcon->setToolTip(QStringLiteral("Vihjeitä"));
    m_tipIcon->setAccessibleName(QStringLiteral("Vihjeitä"));
    // A label takes no keyboard focus by default, and without focus its key presses would never
    // reach the event filter.
    m_tipIcon->setFocusPolicy(Qt::StrongFocus);
    m_tipIcon->installEventFilter(this);
}

void HelpWindow::addTopicPage()
{
    m_topicPage = whitePage(this, "Picture2");
    m_topicHeading = Controls::label(m_topicPage, "LOtsikko", QString(), 120, 120);
    m_topicHeading->setFont(fontOf(m_topicHeading, 12, true, true));
    setTextColour(m_topicHeading, QColor(0, 0, 192));
    m_topicText = Controls::label(m_topicPage, "LTeksti", QString(), 120, 480);
    m_topicText->setWordWrap(true);
    m_topicText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The fixed size matters beyond the layout: fitText measures each topic against it.
    WidgetGeometry::place(m_topicText, 120, 480, 5460, 3180);
}

void HelpWindow::addTipsBox()
{
    m_tipsFrame = new QFrame(m_indexPage);
    m_tipsFrame->setObjectName(QStringLiteral("Shape1"));
    m_tipsFrame->setFrameShape(QFrame::Box);
    m_tipsFrame->setLineWidth(2);
    WidgetGeometry::place(m_tipsFrame, 1710, 210, 3540, 2880);
    m_tipsText = new QLabel(m_indexPage);
    m_tipsText->setObjectName(QStringLiteral("Label17"));
    m_tipsText->setWordWrap(true);
    m_tipsText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipsText->setMargin(Twips::toPixels(60, logicalDpiX()));
    m_tipsText->setAutoFillBackground(true);
    QPalette palette = m_tipsText->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_tipsText->setPalette(palette);
    // Lies 45 inside the frame on all four sides: 1755 against 1710 at the left, 5205 against 5250
    // at the right.
    WidgetGeometry::place(m_tipsText, 1755, 255, 3450, 2790);
    m_tipsText->setFocusPolicy(Qt::StrongFocus);
    m_tipsText->installEventFilter(this);
    // Covers m_tipIcon exactly and, being made later, lies above it. While the box is open a click
    // on that spot therefore reaches this picture and closes the box; once it is hidden, the same
    // spot opens it.
    m_tipsCloseIcon = picture(m_indexPage, "Image3", QStringLiteral("help/vihje"), pageWidth - iconSize - 120,
                              pageHeight - iconSize - 120);
    m_tipsCloseIcon->setCursor(Qt::PointingHandCursor);
    m_tipsCloseIcon->installEventFilter(this);
    setTipsShown(false);
}

bool HelpWindow::showsIndex() const
{
    return !m_indexPage->isHidden();
}

bool HelpWindow::showsTips() const
{
    // isHidden tells whether the widget itself was hidden, not whether it can be seen. An open box
    // still counts as shown while a topic hides the index page, and it is there again on the way
    // back.
    return !m_tipsText->isHidden();
}

void HelpWindow::showTopic(int index)
{
    // value gives an empty topic for a position outside the list, so a wrong index shows a blank
    // page and does not crash.
    const HelpTopic topic = HelpTopics::all().value(index);
    m_topicHeading->setText(topic.title);
    m_topicHeading->adjustSize();
    m_topicText->setText(topic.text);
    // Must follow setText, because the size is chosen from the text the label holds.
    fitText(m_topicText);
    m_indexPage->hide();
    m_backButton->setEnabled(true);
}

void HelpWindow::showIndex()
{
    m_indexPage->show();
    m_backButton->setEnabled(false);
}

void HelpWindow::setTipsShown(bool shown)
{
    if (shown) {
        m_tipsText->setText(HelpTopics::tips());
        fitText(m_tipsText);
    }
    // The list needs its type spelled out, as the three pointers are of different classes. The
    // parts change together, so m_tipsText can answer for the whole box in showsTips.
    for (QWidget* part : std::initializer_list<QWidget*>{m_tipsFrame, m_tipsText, m_tipsCloseIcon})
        part->setVisible(shown);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool keyed =
        event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
    if (clicked || keyed) {
        if (watched == m_tipIcon) {
            setTipsShown(true);
            // With the focus on the text, the next Return or Space arrives from there and closes
            // the box again, so the keyboard alone can do both.
            m_tipsText->setFocus();
        } else if (watched == m_tipsText || watched == m_tipsCloseIcon) {
            setTipsShown(false);
        }
    }
    // The event is passed on even when it was used above, so the widgets still get their normal
    // handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace mirvano
