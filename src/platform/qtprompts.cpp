/*
 * Answers the prompt interface with Qt dialogs. Each method builds its dialog on the stack over
 * m_parent, or takes the caller's, runs it modally and turns the outcome into the interface's own
 * types. The helpers at the top translate icons, buttons and file filters into Qt's terms. For
 * text, files, colours and fonts, a cancelled dialog gives nullopt, which callers can tell from an
 * empty answer.
 */
#include "platform/qtprompts.h"

#include "platform/colourdialog.h"
#include "platform/dialogbuttontexts.h"
#include "platform/fontchooser.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace mirvano {

namespace {
QMessageBox::Icon toQt(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Cancel comes before No where both are offered, since it backs out of the question altogether; a
// box with OK alone has no other choice.
QMessageBox::StandardButton harmlessButton(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::YesNo:
        return QMessageBox::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel:
        return QMessageBox::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// "Name (*.crf)|*.crf|" -> "Name (*.crf)"
QString toQtFilter(const QString& filter)
{
    // Descriptions and patterns alternate, so every second part is taken. The closing bar leaves
    // no empty part, and a last part without a partner is dropped. The patterns can go because Qt
    // reads them from the brackets in the description.
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i];
    return entries.join(QLatin1String(";;"));
}
} // namespace

PromptAnswer QtPrompts::message(const QString& text, const QString& title, PromptIcon icon,
                                PromptButtons buttons, PromptDefault defaultButton)
{
    QMessageBox box(toQt(icon), title.isEmpty() ? programTitle() : title, text, toQt(buttons), m_parent);
    // For First no button is set, and QMessageBox picks its default from the button roles.
    if (defaultButton == PromptDefault::Harmless)
        box.setDefaultButton(harmlessButton(buttons));
    DialogButtonTexts::apply(box);
    // Closing the box or pressing Escape counts as its escape button: Cancel where there is one,
    // No in a Yes/No box, OK when it stands alone.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

std::optional<QString> QtPrompts::input(const QString& prompt, const QString& title, const QString& proposed)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title.isEmpty() ? programTitle() : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposed);
    dialog.setCancelButtonText(DialogButtonTexts::cancel());
    // Wide enough for its title, which a window manager would otherwise cut short: room for the
    // title bar's buttons is added. The window takes the size of its contents, so the box widens.
    QFont titleFont = dialog.font();
    // Measured in bold, the wider case for a title. A title 200 pixels wide gives the box a
    // minimum of 320.
    titleFont.setBold(true);
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + 120);
    // Confirming an empty box returns an empty text, not nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompts::openFile(const FileDialogRequest& request)
{
    QFileDialog dialog(m_parent, request.title, request.folder, toQtFilter(request.filter));
    // Save mode with AnyFile accepts a name that is not there yet; open mode with ExistingFile
    // insists on one that is.
    dialog.setAcceptMode(request.forNewFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.forNewFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The caller asks its own question about replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // A name with an asterisk is a pattern such as "*.crf", which must not be filled in as a file
    // name.
    if (!request.initialName.contains(QLatin1Char('*')))
        dialog.selectFile(request.initialName);
    dialog.setLabelText(QFileDialog::Reject, DialogButtonTexts::cancel());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Both file modes allow one file only, so the first is the whole choice.
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtPrompts::chooseColour(const QColor& initial)
{
    // The same picker as behind the colour button of FontChooser.
    return ColourDialog::choose(initial, m_parent);
}

std::optional<FontChoice> QtPrompts::chooseFont(const FontChoice& initial)
{
    FontChooser dialog(initial, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog still exists, as the font lives in its widgets.
    return dialog.choice();
}

// The dialog stays the caller's, with the parent it already has; the result code passes through
// unchanged.
int QtPrompts::exec(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace mirvano
