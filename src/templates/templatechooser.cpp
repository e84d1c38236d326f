/*
 * Shows a small modal list of template names and hands back the picked one. The static choose()
 * reads the names from the store, runs the dialog through Prompts and turns its outcome into an
 * optional, where an empty string is still an answer and differs from nullopt.
 */
#include "templates/templatechooser.h"

#include "platform/controls.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "templates/templatestore.h"

#include <QListWidget>
#include <QPushButton>

namespace mirvano {

TemplateChooser::TemplateChooser(const QStringList& names, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Mallit"));
    setModal(true);
    const qreal dpi = logicalDpiX();
    // Sizes are in twips, 1440 to the inch: at 96 dpi 2190 by 3900 becomes 146 by 260 pixels.
    setFixedSize(Twips::toPixels(2190, dpi), Twips::toPixels(3900, dpi));
    Controls::label(this, "Label1", QStringLiteral("Valitse malli:"), 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Valitse malli:"));
    m_list->addItems(names);
    // The list ends at 240 + 3180 = 3420, just above the buttons at 3450; two buttons of 1095 fill
    // the width of 2190.
    WidgetGeometry::place(m_list, 0, 240, 2190, 3180);
    QPushButton* ok = Controls::button(this, "Command1", QStringLiteral("OK"), 0, 3450, 1095, 375);
    QPushButton* cancel =
        Controls::button(this, "Command2", QStringLiteral("Peruuta"), 1095, 3450, 1095, 375);
    // These slots set the result code that choose() compares with Accepted.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TemplateChooser::chosenName() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

std::optional<QString> TemplateChooser::choose(Prompts& prompts, QWidget* parent)
{
    const std::optional<QStringList> names = TemplateStore::chooserNames();
    // Only a failed read stops here; a store without templates still shows the chooser with an
    // empty list.
    if (!names) {
        prompts.message(TemplateStore::unavailableMessage(), QStringLiteral("Mallit"),
                        PromptIcon::Exclamation, PromptButtons::Ok);
        return std::nullopt;
    }
    TemplateChooser chooser(*names, parent);
    if (prompts.exec(chooser) != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosenName();
}

} // namespace mirvano
