#include "platform/fontchooser.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvano {

FontChooser::FontChooser(const FontChoice& initial, QWidget* parent)
    : QDialog(parent), m_fonts(new QFontDialog(this)), m_colourButton(new QPushButton(this)),
      m_colour(initial.colour.isValid() ? initial.colour : QColor(Qt::black))
{
    setWindowTitle(QStringLiteral("Fontti"));
    QFont font(initial.family);
    if (initial.pointSize)
        font.setPointSizeF(*initial.pointSize);
    font.setBold(initial.bold.value_or(false));
    font.setItalic(initial.italic.value_or(false));
    font.setUnderline(initial.underline.value_or(false));
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setCurrentFont(font);
    m_fonts->setWindowFlags(Qt::Widget);

    auto* colourRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Väri:"), this);
    label->setBuddy(m_colourButton);
    m_colourButton->setAccessibleName(QStringLiteral("Väri"));
    colourRow->addWidget(label);
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch();
    showColour();
    connect(m_colourButton, &QPushButton::clicked, this, &FontChooser::chooseColour);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

void FontChooser::chooseColour()
{
    const QColor colour = QColorDialog::getColor(m_colour, this);
    if (colour.isValid()) {
        m_colour = colour;
        showColour();
    }
}

void FontChooser::showColour()
{
    QPixmap swatch(32, 16);
    swatch.fill(m_colour);
    m_colourButton->setIcon(QIcon(swatch));
    m_colourButton->setText(m_colour.name());
}

FontChoice FontChooser::choice() const
{
    const QFont font = m_fonts->currentFont();
    FontChoice chosen;
    chosen.family = font.family();
    chosen.pointSize = font.pointSizeF();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    chosen.colour = m_colour;
    return chosen;
}

} // namespace mirvano
