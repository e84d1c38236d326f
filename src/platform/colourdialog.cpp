#include "platform/colourdialog.h"

#include "platform/dialogbuttontexts.h"

#include <QColorDialog>
#include <QLabel>

namespace mirvano {

std::optional<QColor> ColourDialog::choose(const QColor& initial, QWidget* parent)
{
    QColorDialog dialog(initial, parent);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

void ColourDialog::prepare(QColorDialog& dialog)
{
    // The same dialog on every desktop, so that its texts are the program's.
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    DialogButtonTexts::apply(dialog);
    // The label that tells where the screen colour is picked holds a blank line meanwhile, which
    // screen readers would read as its name: it shows nothing, in the same room.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->text().trimmed().isEmpty()) {
            label->setMinimumHeight(label->sizeHint().height());
            label->clear();
        }
    }
}

} // namespace mirvano
