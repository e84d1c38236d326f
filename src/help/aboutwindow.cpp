/*
 * Lays out a small modal dialog from positions in twips: a picture in a white box on the left, two
 * title texts and two lines on the right, and an OK button that closes it. The texts and lines
 * take their middle or their ends from one pair of edges, so they stay lined up when these change.
 * The constructor does all the work.
 */
#include "help/aboutwindow.h"

#include "platform/controls.h"
#include "platform/fixeddialog.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "ui/artwork.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace mirvano {

namespace {
// The name and the version stand centred over the lines between these two edges.
constexpr int linesLeft = 3300;
constexpr int linesRight = 6690;
constexpr int linesMiddle = (linesLeft + linesRight) / 2;

// The width follows from left so that the label's middle falls on linesMiddle, 4995: left 4005
// gives 2 * 990 = 1980, and the label ends at 5985. left must stay below linesMiddle, or the width
// is not positive.
QLabel* centredTitle(QWidget* parent, const char* name, const QString& text, qreal points, int left, int top)
{
    QLabel* label = Controls::label(parent, name, text, left, top);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    WidgetGeometry::place(label, left, top, 2 * (linesMiddle - left), 285);
    return label;
}

void horizontalLine(QWidget* parent, int top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    WidgetGeometry::place(line, linesLeft, top, linesRight - linesLeft, 30);
}
} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, fixedDialogFlags)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Mirvano - Tietoja"));
    setModal(true);
    setFixedSize(Twips::toPixels(6840, logicalDpiX()), Twips::toPixels(2220, logicalDpiY()));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Box);
    picture->setAlignment(Qt::AlignCenter);
    // Without this the child widget would not fill itself with its Window colour, and the white
    // set below would not show.
    picture->setAutoFillBackground(true);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, Qt::white);
    picture->setPalette(palette);
    WidgetGeometry::place(picture, 105, 255, 3060, 1560);
    const int side = Twips::toPixels(1320, logicalDpiY());
    picture->setPixmap(Artwork::picture(QStringLiteral("mirvano"), QSize(side, side)));
    centredTitle(this, "Label1", QStringLiteral("Mirvano"), 12, 4005, 30);
    centredTitle(this, "Label2", QStringLiteral("Versio 5.0"), 8.25, 3255, 330);
    horizontalLine(this, 615);
    horizontalLine(this, 1170);
    QPushButton* ok = Controls::button(this, "Command1", QStringLiteral("OK"), 105, 1860, 3060, 330);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    WidgetGeometry::centreOnScreen(this);
}

} // namespace mirvano
