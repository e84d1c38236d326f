/*
 * Finds button boxes at any depth under the dialog, so the dialog must have built them first; a
 * box without a Cancel button is passed over.
 */
#include "platform/dialogbuttontexts.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace mirvano {

QString DialogButtonTexts::cancel()
{
    return QStringLiteral("Peruuta");
}

void DialogButtonTexts::apply(QWidget& dialog)
{
    const QList<QDialogButtonBox*> boxes = dialog.findChildren<QDialogButtonBox*>();
    for (QDialogButtonBox* box : boxes) {
        if (QPushButton* button = box->button(QDialogButtonBox::Cancel))
            button->setText(cancel());
    }
}

} // namespace mirvano
