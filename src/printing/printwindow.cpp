/*
 * Builds a modal window of fixed size in which the user picks one of four print styles and a
 * number of copies. The constructor sizes the window, lets createStyles() and createCopies() fill
 * one group box each, and ties the two buttons at the bottom to reject() and accept(). The window
 * prints nothing itself; style() and copies() report the choice. The radio buttons hold the chosen
 * style, while the count lives in m_copies and the text box only mirrors it.
 */
#include "printing/printwindow.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <vector>

namespace mirvano {

namespace {

// Design geometry in twips; the controls of a frame are placed on the frame.
constexpr QSize windowSize(6330, 4425);
constexpr QRect stylesFramePlace(45, 165, 6210, 2625);
constexpr QRect copiesFramePlace(45, 2910, 6210, 900);
constexpr int styleTop = 435;
// Columns 1440 twips, one inch, apart. A drawing is 1290 wide, which leaves 150 between
// neighbours; the last one ends at 4620 + 1290 = 5910, inside the frame's 6210.
constexpr int styleLefts[] = {300, 1740, 3180, 4620};
constexpr QSize styleButtonSize(1215, 255);
constexpr int drawingTop = 780;
constexpr QSize drawingSize(1290, 1695);

// What a style's drawing shows on its page, top to bottom; an empty label is a rule.
constexpr const char* rule = "";
// Entry i belongs to the style numbered i + 1, so the order must follow PrintStyle.
const std::array<std::vector<const char*>, 4> drawingLines = {{
    {"Otsikko", rule, "Teksti"},
    {"Otsikko", rule, "Tietolähde/kirj.", rule, "Teksti"},
    {"Otsikko", "Teksti"},
    {"Teksti"},
}};

// A small picture of a printed page: white, with a light grey shadow, and the labels of what the
// style prints. Clicking it chooses its style.
class StyleDrawing final : public QWidget {
public:
    StyleDrawing(const std::vector<const char*>& lines, QRadioButton* button, QWidget* parent)
        : QWidget(parent), m_lines(lines), m_button(button)
    {
        // Read out as what the page shows.
        QStringList shown;
        for (const char* line : lines)
            shown << (*line == '\0' ? QStringLiteral("viiva") : QString::fromUtf8(line));
        setAccessibleName(shown.join(QStringLiteral(", ")));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        const int shadow = 4;
        // Leaves room for the shadow and for the outline, which drawRect() paints one pixel beyond
        // the rectangle at the right and bottom. In a widget 86 pixels wide the page fills columns
        // 0 to 80, the outline reaches 81 and the shadow 84.
        const QRect page = rect().adjusted(0, 0, -shadow - 1, -shadow - 1);
        painter.fillRect(page.translated(shadow, shadow), QColor(0xE0, 0xE0, 0xE0));
        painter.fillRect(page, Qt::white);
        painter.setPen(Qt::gray);
        painter.drawRect(page);
        QFont small = font();
        small.setPointSizeF(6);
        painter.setFont(small);
        painter.setPen(Qt::black);
        const int margin = 6;
        const int lineHeight = painter.fontMetrics().height();
        int y = page.top() + margin;
        for (const char* line : m_lines) {
            if (*line == '\0') {
                painter.drawLine(page.left() + margin, y + 2, page.right() - margin, y + 2);
                y += 5;
                continue;
            }
            painter.drawText(QRect(page.left() + margin, y, page.width() - 2 * margin, lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(line));
            y += lineHeight;
        }
    }
    // The event's mouse button is not looked at, so a press of any of them chooses the style.
    void mousePressEvent(QMouseEvent* /*event*/) override { m_button->setChecked(true); }

private:
    std::vector<const char*> m_lines;
    // Not owned: the frame is the parent of both and deletes them.
    QRadioButton* m_button;
};

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* made = new QGroupBox(caption, parent);
    made->setObjectName(QString::fromUtf8(name));
    WidgetGeometry::place(made, place.left(), place.top(), place.width(), place.height());
    return made;
}

} // namespace

PrintWindow::PrintWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form22"));
    setWindowTitle(QStringLiteral("Tulosta"));
    setModal(true);
    setFixedSize(Twips::toPixels(windowSize.width(), logicalDpiX()),
                 Twips::toPixels(windowSize.height(), logicalDpiY()));
    createStyles();
    createCopies();
    QPushButton* cancel =
        Controls::button(this, "Command4", QStringLiteral("Peruuta"), 3510, 3930, 1335, 390);
    QPushButton* print = Controls::button(this, "Command3", QStringLiteral("Tulosta"), 4905, 3930, 1335, 390);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    // Enter prints.
    print->setDefault(true);
    // Needs the fixed size set above, since the centre of rect() is what shifts the window back by
    // half its size. Without a screen the place is left to the window system.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

void PrintWindow::createStyles()
{
    QGroupBox* styles = frame(this, "Frame1", QStringLiteral("Valitse tyyli:"), stylesFramePlace);
    for (int i = 0; i < 4; ++i) {
        // The shared parent makes the four buttons exclusive: Qt unchecks the other radio buttons
        // of the same parent when one is checked.
        auto* button = new QRadioButton(QStringLiteral("Tyyli (%1)").arg(i + 1), styles);
        button->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        button->setAccessibleName(button->text());
        WidgetGeometry::place(button, styleLefts[i], styleTop, styleButtonSize.width(),
                              styleButtonSize.height());
        m_styleButtons[std::size_t(i)] = button;
        auto* drawing = new StyleDrawing(drawingLines[std::size_t(i)], button, styles);
        drawing->setObjectName(QStringLiteral("StyleDrawing%1").arg(i + 1));
        WidgetGeometry::place(drawing, styleLefts[i], drawingTop, drawingSize.width(), drawingSize.height());
    }
    // One style is chosen from the start, and a click cannot uncheck an exclusive button, so
    // style() finds a checked one.
    m_styleButtons[0]->setChecked(true);
}

void PrintWindow::createCopies()
{
    QGroupBox* copies = frame(this, "Frame2", QStringLiteral("Muut asetukset:"), copiesFramePlace);
    QLabel* caption = Controls::label(copies, "Label9", QStringLiteral("Kopiot:"), 180, 270);
    QPushButton* fewer = Controls::button(copies, "Command2", QStringLiteral("<"), 180, 480, 195, 285);
    // Read aloud, "<" and ">" say nothing.
    fewer->setAccessibleName(QStringLiteral("Yksi kopio vähemmän"));
    m_copiesBox = new QLineEdit(copies);
    m_copiesBox->setObjectName(QStringLiteral("Text1"));
    m_copiesBox->setReadOnly(true);
    m_copiesBox->setAlignment(Qt::AlignCenter);
    // The box spans 360 to 810 and overlaps each arrow button by 15 twips, one pixel at 96 dpi:
    // "<" ends at 375 and ">" begins at 795.
    WidgetGeometry::place(m_copiesBox, 360, 480, 450, 285);
    caption->setBuddy(m_copiesBox);
    m_copiesBox->setAccessibleName(caption->text());
    QPushButton* more = Controls::button(copies, "Command1", QStringLiteral(">"), 795, 480, 195, 285);
    more->setAccessibleName(QStringLiteral("Yksi kopio enemmän"));
    connect(fewer, &QPushButton::clicked, this, &PrintWindow::fewerCopies);
    connect(more, &QPushButton::clicked, this, &PrintWindow::moreCopies);
    showCopies();
}

// Turns the index of the checked button into the enum's number, which starts at 1: index 2 gives
// PrintStyle(3), TitleText. With none checked the first style is the answer.
PrintStyle PrintWindow::style() const
{
    for (std::size_t i = 0; i < m_styleButtons.size(); ++i) {
        if (m_styleButtons[i]->isChecked())
            return PrintStyle(int(i) + 1);
    }
    return PrintStyle::TitleRuleText;
}

void PrintWindow::fewerCopies()
{
    m_copies.decrease();
    showCopies();
}

void PrintWindow::moreCopies()
{
    m_copies.increase();
    showCopies();
}

// Every change of m_copies must be followed by this call, or the window shows an old count.
void PrintWindow::showCopies()
{
    m_copiesBox->setText(QString::number(m_copies.value()));
}

} // namespace mirvano
