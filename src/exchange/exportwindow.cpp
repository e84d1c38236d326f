/*
 * Collects the choices for one export: which cards, which format, the PDF style and the target
 * file. The controls themselves hold the state, and format(), style(), target() and listedOnly()
 * read them when asked. A change of format passes through followFormat, which keeps the style box
 * and the file name's ending in step with it. Accepting the window checks nothing, so an empty or
 * already used target is for the caller to handle.
 */
#include "exchange/exportwindow.h"

#include "exchange/exporttargetname.h"
#include "platform/prompts.h"
#include "platform/systempath.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mirvano {

ExportWindow::ExportWindow(Prompts& prompts, const QString& cardFile, int allCards,
                           std::optional<int> listedCards, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_cardFile(cardFile)
{
    setObjectName(QStringLiteral("vientiIkkuna"));
    setWindowTitle(QStringLiteral("Vie kortteja"));
    setupControls(allCards, listedCards);
    // The format is chosen while the file field is still empty, and forFormat leaves an empty name
    // alone. The proposed name set next already has the matching HTML ending.
    choose(ExportFormat::Html);
    setTarget(ExportTargetName::proposed(SystemPath::displayed(cardFile), ExportFormat::Html));
}

void ExportWindow::setupControls(int allCards, std::optional<int> listedCards)
{
    auto* layout = new QVBoxLayout(this);

    auto* which = new QGroupBox(QStringLiteral("Viedään:"), this);
    auto* whichLayout = new QVBoxLayout(which);
    m_allButton = new QRadioButton(QStringLiteral("&Koko kortisto (%1 korttia)").arg(allCards), which);
    m_allButton->setObjectName(QStringLiteral("vieKaikki"));
    m_listedButton = new QRadioButton(
        listedCards ? QStringLiteral("&Etsi kaikki -ikkunan kortit (%1 korttia)").arg(*listedCards)
                    : QStringLiteral("&Etsi kaikki -ikkunan kortit"),
        which);
    m_listedButton->setObjectName(QStringLiteral("vieLoydetyt"));
    // Without a list the choice stays visible but disabled, and the whole card file is
    // preselected; with one, the listed cards are preselected.
    m_listedButton->setEnabled(listedCards.has_value());
    (listedCards ? m_listedButton : m_allButton)->setChecked(true);
    whichLayout->addWidget(m_allButton);
    whichLayout->addWidget(m_listedButton);
    layout->addWidget(which);

    auto* formats = new QGroupBox(QStringLiteral("Muoto:"), this);
    auto* formatLayout = new QVBoxLayout(formats);
    m_formats = new QButtonGroup(this);
    for (const ExportFormatInfo& info : ExportFormats::all()) {
        auto* button =
            new QRadioButton(QStringLiteral("%1 (*%2)")
                                 .arg(QString::fromUtf8(info.caption), ExportFormats::extension(info.format)),
                             formats);
        button->setObjectName(QStringLiteral("muoto_") + QLatin1String(info.name));
        // The button's id is the enum value, which format() casts back, so the values must not be
        // negative: Qt uses -1 to mean no id.
        m_formats->addButton(button, int(info.format));
        formatLayout->addWidget(button);
    }
    layout->addWidget(formats);
    // Changing the format toggles two buttons, the old one off and the new one on; only the second
    // calls followFormat. No button may be checked before setup ends, because followFormat uses
    // m_styleBox and m_targetBox, which are created further down.
    connect(m_formats, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            followFormat();
    });

    auto* form = new QFormLayout;
    m_styleBox = new QComboBox(this);
    m_styleBox->setObjectName(QStringLiteral("pdfTyyli"));
    // The number is stored as the item's data, and style() casts that to PrintStyle, so the item's
    // position in the list does not matter.
    for (int style = 1; style <= 4; ++style)
        m_styleBox->addItem(QStringLiteral("Tyyli (%1)").arg(style), style);
    auto* styleLabel = new QLabel(QStringLiteral("PDF:n &tyyli:"), this);
    styleLabel->setBuddy(m_styleBox);
    form->addRow(styleLabel, m_styleBox);

    auto* targetRow = new QHBoxLayout;
    m_targetBox = new QLineEdit(this);
    m_targetBox->setObjectName(QStringLiteral("vientiTiedosto"));
    auto* browseButton = new QPushButton(QStringLiteral("&Selaa..."), this);
    browseButton->setObjectName(QStringLiteral("vientiSelaa"));
    // Otherwise Enter would open the file dialog, not start the export, while this button has the
    // focus.
    browseButton->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, &ExportWindow::browse);
    targetRow->addWidget(m_targetBox, 1);
    targetRow->addWidget(browseButton);
    auto* targetLabel = new QLabel(QStringLiteral("T&iedosto:"), this);
    // The field sits inside a nested row, so the label is tied to it by hand to let its shortcut
    // key move the focus there.
    targetLabel->setBuddy(m_targetBox);
    form->addRow(targetLabel, targetRow);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton(QStringLiteral("&Vie"), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("vientiVie"));
    exportButton->setDefault(true);
    QPushButton* cancelButton = buttons->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("vientiPeruuta"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setFixedWidth(480);
}

ExportFormat ExportWindow::format() const
{
    // checkedId() is -1 when no button is checked; the lower bound turns that into 0, which is
    // Html.
    return ExportFormat(std::max(0, m_formats->checkedId()));
}

PrintStyle ExportWindow::style() const
{
    return PrintStyle(m_styleBox->currentData().toInt());
}

QString ExportWindow::target() const
{
    // A name typed without a folder goes beside the card file, where the proposed one goes.
    return SystemPath::resolveDialogPath(m_targetBox->text().trimmed(), QFileInfo(m_cardFile).path());
}

bool ExportWindow::listedOnly() const
{
    return m_listedButton->isChecked();
}

void ExportWindow::choose(ExportFormat format)
{
    m_formats->button(int(format))->setChecked(true);
    // Called directly as well, because checking a button that is already checked sends no toggle
    // signal.
    followFormat();
}

// Puts the path in as given, without fitting its ending to the chosen format.
void ExportWindow::setTarget(const QString& path)
{
    m_targetBox->setText(path);
}

void ExportWindow::followFormat()
{
    m_styleBox->setEnabled(format() == ExportFormat::Pdf);
    // Going from HTML to PDF turns "kortit.html" into "kortit.pdf"; an ending that is not a known
    // format's is kept.
    m_targetBox->setText(ExportTargetName::forFormat(m_targetBox->text(), format()));
}

void ExportWindow::browse()
{
    const QFileInfo current(m_targetBox->text());
    FileDialogRequest request;
    request.title = QStringLiteral("Vie kortteja");
    request.initialName = current.fileName();
    request.filter = ExportFormats::filter(format());
    request.folder = current.path();
    request.forNewFile = true;
    // Leaving the dialog without a choice keeps the field as it was. A chosen name without an
    // ending gets the current format's, and one with another format's ending has it exchanged, so
    // the ending typed there does not change the format.
    if (const std::optional<QString> chosen = m_prompts.openFile(request))
        m_targetBox->setText(ExportTargetName::forFormat(*chosen, format()));
}

} // namespace mirvano
