/*
 * Builds the dialog and keeps its lists and m_choice in step. A change in a list goes to m_choice
 * first, and what the window then shows is read back from it. Choosing a table refills the column
 * lists with that table's columns and proposals, while choosing a column only updates whether the
 * convert button can be pressed. The constructor fills the table list before connecting it and
 * makes the button before the first refresh, as the handlers use widgets made along the way.
 */
#include "jet/jetmappingwindow.h"

#include "platform/dialogbuttontexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace mirvano {

namespace {
// Item 0 of each column list, so the column at index n of choosable() is item n + 1.
const QString noColumn = QStringLiteral("(ei mitään)");

struct FieldControl {
    const char* objectName;
    const char* caption;
};
// In the order of JetCardMapping::Field, since the array index is cast to a field. The mnemonics
// must differ within the window: Te&ksti uses k, as T is already taken by &Taulukko.
constexpr std::array<FieldControl, JetMappingChoice::fieldCount> fieldControls{
    {{"jetTitleColumn", "&Otsikko:"}, {"jetTextColumn", "Te&ksti:"}, {"jetSourceColumn", "&Lähde:"}}};

QString kindName(JetListing::ColumnKind kind)
{
    switch (kind) {
    case JetListing::ColumnKind::Text:
        return QStringLiteral("teksti");
    case JetListing::ColumnKind::Memo:
        return QStringLiteral("muistio");
    // Binary columns are never choosable, so only Other gets here from this window.
    case JetListing::ColumnKind::Other:
    case JetListing::ColumnKind::Binary:
        break;
    }
    return QStringLiteral("muu");
}

// A list and the caption of its label, which also names it for screen readers (without the
// mnemonic mark and the colon).
QComboBox* labelledBox(QWidget* parent, QFormLayout* form, const char* objectName, const QString& caption)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // addRow() makes the box the label's buddy, so the caption's mnemonic moves the focus to the
    // box.
    form->addRow(caption, box);
    return box;
}
} // namespace

JetMappingWindow::JetMappingWindow(JetListing listing, const QString& fileName, QWidget* parent)
    : QDialog(parent), m_choice(std::move(listing))
{
    setObjectName(QStringLiteral("jetMappingWindow"));
    setWindowTitle(QStringLiteral("Muunna kortistoksi"));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        QStringLiteral("Tiedostossa %1 ei ole vanhan ohjelman kortiston taulukkoa tietoa.\n"
                       "Valitse taulukko ja sarakkeet, joista korttien otsikko, teksti ja lähde tehdään.")
            .arg(fileName),
        this);
    explanation->setObjectName(QStringLiteral("jetExplanation"));
    explanation->setWordWrap(true);
    // Read as one passage, as it shows, not as two names.
    explanation->setAccessibleName(explanation->text().simplified());
    // Wide enough for the explanation's sentences and long column names.
    explanation->setMinimumWidth(explanation->fontMetrics().averageCharWidth() * 64);
    layout->addWidget(explanation);

    auto* form = new QFormLayout;
    m_table = labelledBox(this, form, "jetTable", QStringLiteral("&Taulukko:"));
    for (const JetListing::Table& table : m_choice.listing().tables)
        m_table->addItem(table.name);
    for (size_t field = 0; field < m_columns.size(); ++field) {
        const FieldControl& control = fieldControls.at(field);
        m_columns.at(field) = labelledBox(this, form, control.objectName, QString::fromUtf8(control.caption));
        connect(m_columns.at(field), &QComboBox::currentIndexChanged, this, [this, field](int index) {
            // The first item is "no column".
            m_choice.chooseColumn(JetCardMapping::Field(field), index - 1);
            showConvertible();
        });
    }
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    m_convert = buttons->addButton(QStringLiteral("&Muunna"), QDialogButtonBox::AcceptRole);
    m_convert->setObjectName(QStringLiteral("jetConvert"));
    m_convert->setAccessibleName(QStringLiteral("Muunna"));
    m_convert->setDefault(true);
    QPushButton* cancel = buttons->addButton(DialogButtonTexts::cancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("jetCancel"));
    cancel->setAccessibleName(DialogButtonTexts::cancel());
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_table, &QComboBox::currentIndexChanged, this, &JetMappingWindow::tableChosen);
    // The first item added to the box already became its current one, so this emits no signal and
    // showColumns() has to be called for the first proposals.
    m_table->setCurrentIndex(m_choice.table());
    showColumns();
    m_table->setFocus();
}

void JetMappingWindow::tableChosen(int index)
{
    m_choice.chooseTable(index);
    showColumns();
}

void JetMappingWindow::showColumns()
{
    for (size_t field = 0; field < m_columns.size(); ++field) {
        QComboBox* box = m_columns.at(field);
        // Without this, clear() on a filled box would signal index -1 and the slot would pass -2
        // to chooseColumn(), wiping the proposal before it is read below.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(noColumn);
        for (const JetListing::Column& column : m_choice.choosable())
            box->addItem(QStringLiteral("%1 (%2)").arg(column.name, kindName(column.kind)));
        box->setCurrentIndex(m_choice.column(JetCardMapping::Field(field)) + 1);
    }
    // The blocked signals have not updated the button.
    showConvertible();
}

void JetMappingWindow::showConvertible()
{
    // A disabled default button does not react to Enter either, so neither a click nor the key
    // accepts a choice without a column.
    m_convert->setEnabled(m_choice.canConvert());
}

} // namespace mirvano
