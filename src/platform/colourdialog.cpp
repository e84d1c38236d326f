#include "platform/colourdialog.h"

#include "platform/dialogbuttontexts.h"

#include <QColorDialog>

namespace mirvano {

std::optional<QColor> ColourDialog::choose(const QColor& initial, QWidget* parent)
{
    QColorDialog dialog(initial, parent);
    // The same dialog on every desktop, so that its texts are the program's.
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    DialogButtonTexts::apply(dialog);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace mirvano
