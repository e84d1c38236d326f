#include "platform/fontchooser.h"

#include "platform/colourdialog.h"
#include "platform/dialogbuttontexts.h"
#include "platform/fontstylekeeper.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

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
    m_styleKeeper = new FontStyleKeeper(*m_fonts, font);
    m_fonts->setWindowFlags(Qt::Widget);
    // The embedded dialog would swallow Enter and hide itself on Escape. Its own filter on the
    // family and style lists answers Enter there by hiding itself, so ours goes before it.
    m_fonts->installEventFilter(this);
    for (QAbstractItemView* list : m_fonts->findChildren<QAbstractItemView*>())
        list->installEventFilter(this);

    auto* colourRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Väri:"), this);
    label->setBuddy(m_colourButton);
    m_colourButton->setAccessibleName(QStringLiteral("Väri"));
    colourRow->addWidget(label);
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch();
    showColour();
    connect(m_colourButton, &QPushButton::clicked, this, &FontChooser::chooseColour);
    // Enter confirms the dialog; the colour picker opens only when asked for.
    m_colourButton->setAutoDefault(false);
    hideStrikeOut();
    nameBoxesAndLists();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
    DialogButtonTexts::apply(*this);
}

void FontChooser::nameBoxesAndLists()
{
    // Qt's font window labels each column (family, style, size) once, above a box and a list,
    // and screen readers hear neither by it: both take the label's text.
    const QList<QLabel*> labels = m_fonts->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const QList<QLineEdit*> boxes = m_fonts->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    const QList<QAbstractItemView*> lists =
        m_fonts->findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < std::min({labels.size(), boxes.size(), lists.size()}); ++i) {
        const QString name = QString(labels[i]->text()).remove(QLatin1Char('&'));
        boxes[i]->setAccessibleName(name);
        lists[i]->setAccessibleName(name);
    }
}

bool FontChooser::eventFilter(QObject* watched, QEvent* event)
{
    // Watches only the embedded dialog and its lists.
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontChooser::hideStrikeOut()
{
    // A card cannot store struck-out text, so the effect is not offered.
    const QString strikeOut = QCoreApplication::translate("QFontDialog", "Stri&keout");
    // QFontDialog gives no access to its effect boxes, so the box is found by its label,
    // translated in the dialog's own context to match the language in use. If no label matches,
    // nothing is hidden.
    const QList<QCheckBox*> effects = m_fonts->findChildren<QCheckBox*>();
    for (QCheckBox* effect : effects) {
        if (effect->text() == strikeOut)
            effect->hide();
    }
}

void FontChooser::chooseColour()
{
    // An empty result leaves both the colour and the button as they were.
    if (const std::optional<QColor> colour = ColourDialog::choose(m_colour, this)) {
        m_colour = *colour;
        showColour();
    }
}

void FontChooser::showColour()
{
    QPixmap swatch(32, 16);
    swatch.fill(m_colour);
    m_colourButton->setIcon(QIcon(swatch));
    // The name has the form #rrggbb, so black shows as #000000; an alpha value would not appear in
    // it.
    m_colourButton->setText(m_colour.name());
}

FontChoice FontChooser::choice() const
{
    const QFont font = m_styleKeeper->withKeptStyle(m_fonts->currentFont());
    FontChoice chosen;
    chosen.family = font.family();
    chosen.pointSize = font.pointSizeF();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.colour = m_colour;
    return chosen;
}

} // namespace mirvano
