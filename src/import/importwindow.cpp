/*
 * Asks for the format, the source and, for CSV, the columns, and shows beforehand the name the new
 * card file would get. A change of format or source runs sourceChanged(), which for CSV reads the
 * first rows into m_rows; the table, the column boxes and the proposed choices are all built from
 * those rows. The order is fixed: rows, then table, then box entries, then selections, because
 * each step uses the one before. Once the dialog is accepted, the caller reads the answers through
 * format(), source() and csvColumns().
 */
#include "import/importwindow.h"

#include "import/importsources.h"
#include "jet/convertedname.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/workingfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirvano {

namespace {
// Both arrays run parallel to m_columns and to the first entries of CsvColumns::columns, so a
// change of order must be made in all of them. The labels hold non-ASCII letters and are therefore
// decoded as UTF-8.
const char* const fieldLabels[] = {"&Otsikko:", "&Teksti:", "&Lähde:"};
const char* const fieldNames[] = {"OtsikkoSarake", "TekstiSarake", "LahdeSarake"};

QString filterOf(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Csv:
        return QStringLiteral("CSV-tiedostot (*.csv *.txt)|*.csv;*.txt|");
    case ImportFormat::TextFolder:
        return QStringLiteral("Teksti- ja Markdown-tiedostot (*.txt *.md)|*.txt;*.md;*.markdown;*.text|");
    case ImportFormat::Gnote:
        return QStringLiteral("Muistiinpanot (*.note)|*.note|");
    case ImportFormat::Zim:
        return QStringLiteral("Zim-sivut (*.txt)|*.txt|");
    case ImportFormat::CherryTree:
        return QStringLiteral("CherryTree-asiakirjat (*.ctb *.ctd)|*.ctb;*.ctd|");
    }
    return QString();
}
} // namespace

ImportWindow::ImportWindow(Prompts& prompts, const WorkingFolder& folder, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_folder(folder)
{
    setObjectName(QStringLiteral("TuontiIkkuna"));
    setWindowTitle(QStringLiteral("Tuo kortteja"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("TuontiMuoto"));
    // Items are added in enum order, so an item's index is the format's value; format() and
    // chooseSource() cast between the two.
    for (int format = 0; format < ImportFormats::count; ++format)
        m_format->addItem(ImportFormats::label(ImportFormat(format)));
    form->addRow(QStringLiteral("&Muoto:"), m_format);

    auto* sourceRow = new QHBoxLayout;
    m_source = new QLineEdit(this);
    m_source->setObjectName(QStringLiteral("TuontiLahde"));
    m_source->setMinimumWidth(360);
    auto* browseButton = new QPushButton(QStringLiteral("&Selaa..."), this);
    browseButton->setObjectName(QStringLiteral("TuontiSelaa"));
    sourceRow->addWidget(m_source);
    sourceRow->addWidget(browseButton);
    // A form row whose field is a layout gets no buddy by itself, so the label is made by hand to
    // let its shortcut key reach the source field.
    auto* sourceLabel = new QLabel(QStringLiteral("Lähde (tiedosto tai &kansio):"), this);
    sourceLabel->setBuddy(m_source);
    form->addRow(sourceLabel, sourceRow);
    m_target = new QLabel(this);
    m_target->setObjectName(QStringLiteral("TuontiKohde"));
    m_target->setWordWrap(true);
    form->addRow(QStringLiteral("Uusi kortisto:"), m_target);

    m_csvPart = new QWidget(this);
    auto* csvLayout = new QVBoxLayout(m_csvPart);
    csvLayout->setContentsMargins(0, 0, 0, 0);
    m_headerRow = new QCheckBox(QStringLiteral("&Ensimmäinen rivi on otsikkorivi"), m_csvPart);
    m_headerRow->setObjectName(QStringLiteral("OtsikkoRivi"));
    csvLayout->addWidget(m_headerRow);
    auto* columnForm = new QFormLayout;
    for (size_t field = 0; field < m_columns.size(); ++field) {
        m_columns[field] = new QComboBox(m_csvPart);
        m_columns[field]->setObjectName(QLatin1String(fieldNames[field]));
        columnForm->addRow(QString::fromUtf8(fieldLabels[field]), m_columns[field]);
    }
    csvLayout->addLayout(columnForm);
    m_previewNote = new QLabel(m_csvPart);
    m_previewNote->setObjectName(QStringLiteral("EsikatseluTeksti"));
    csvLayout->addWidget(m_previewNote);
    m_preview = new QTableWidget(m_csvPart);
    m_preview->setObjectName(QStringLiteral("Esikatselu"));
    m_preview->setAccessibleName(QStringLiteral("Ensimmäiset rivit"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->setVisible(false);
    m_preview->setMinimumHeight(180);
    csvLayout->addWidget(m_preview);
    layout->addWidget(m_csvPart);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("&Tuo"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("TuoNappi"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("PeruutaNappi"));
    layout->addWidget(buttons);

    // Connected after the widgets are filled: adding the first item to m_format already changes
    // its current index, and the slot would then use widgets not made yet. The target name follows
    // each keystroke, while the file is read for the preview only when editing finishes. The
    // closing sourceChanged() sets up the first view.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseButton, &QPushButton::clicked, this, &ImportWindow::browse);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ImportWindow::sourceChanged);
    connect(m_source, &QLineEdit::editingFinished, this, &ImportWindow::sourceChanged);
    connect(m_source, &QLineEdit::textChanged, this, &ImportWindow::showTarget);
    connect(m_headerRow, &QCheckBox::toggled, this, &ImportWindow::headerToggled);
    sourceChanged();
}

ImportFormat ImportWindow::format() const
{
    return ImportFormat(m_format->currentIndex());
}

QString ImportWindow::source() const
{
    QString path = m_source->text().trimmed();
    // Trailing slashes go, but a lone "/" stays: "/a/b//" becomes "/a/b". An empty field stays
    // empty instead of turning into the working folder, and callers test for that.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.isEmpty() ? path : m_folder.absolute(path);
}

CsvColumns ImportWindow::csvColumns() const
{
    CsvColumns columns;
    columns.headerRow = m_headerRow->isChecked();
    // Entry 0 of a box means no column, so index 0 becomes -1 and index 3 becomes column 2,
    // counted from zero.
    for (size_t field = 0; field < m_columns.size(); ++field)
        columns.columns[field] = m_columns[field]->currentIndex() - 1;
    // A header row's picture column is taken by its name, as the program's own export writes it.
    columns.columns[CsvColumns::Picture] = -1;
    // The picture has no box of its own; without a header row or any rows read it stays -1.
    if (columns.headerRow && !m_rows.isEmpty())
        columns.columns[CsvColumns::Picture] =
            CsvColumns::proposed(m_rows.constFirst()).columns[CsvColumns::Picture];
    return columns;
}

void ImportWindow::chooseSource(ImportFormat format, const QString& path)
{
    m_format->setCurrentIndex(int(format));
    m_source->setText(path);
    // setText() does not emit editingFinished, so the preview would still show the former source
    // without this call.
    sourceChanged();
}

void ImportWindow::browse()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Valitse tuotava tiedosto");
    request.filter = filterOf(format());
    // source() is absolute already: its folder part needs no resolving.
    request.folder = m_source->text().isEmpty() ? m_folder.path() : QFileInfo(source()).path();
    const std::optional<QString> chosen = m_prompts.openFile(request);
    if (!chosen)
        return;
    // A folder of notes or pages is chosen by one of its files; a single text file is a folder of one.
    const bool folder = ImportFormats::readsFolder(format()) && format() != ImportFormat::Gnote;
    const QString picked = SystemPath::resolveDialogPath(*chosen, request.folder);
    // For Zim, picking "/a/vihko/Koti.txt" puts "/a/vihko" in the field. A Gnote file stays as
    // picked, although that format also reads folders.
    m_source->setText(folder ? QFileInfo(picked).path() : picked);
    sourceChanged();
}

void ImportWindow::sourceChanged()
{
    const bool csv = format() == ImportFormat::Csv;
    m_csvPart->setVisible(csv);
    // Other formats skip the reading and leave m_rows as it was, so csvColumns() has meaning only
    // while the format is CSV.
    if (csv)
        showPreview();
    showTarget();
    adjustSize();
}

void ImportWindow::showTarget()
{
    const QString path = source();
    // Only a forecast: the name is looked up again after the dialog closes. With no source or no
    // free name a dash is shown and importing is disabled.
    const QString target = path.isEmpty() ? QString() : ConvertedName::firstFree(path);
    m_target->setText(target.isEmpty() ? QStringLiteral("-") : SystemPath::displayed(target));
    m_import->setEnabled(!target.isEmpty());
}

void ImportWindow::showPreview()
{
    // Cleared first, so an empty or unreadable source leaves no rows of the former one behind.
    m_rows.clear();
    QString error;
    if (!source().isEmpty()) {
        if (const std::optional<QList<QStringList>> rows =
                ImportSources::csvPreview(source(), previewRows, &error))
            m_rows = *rows;
    }
    // Rows may differ in length; the table is as wide as the longest, and the cells a shorter row
    // lacks get no item.
    qsizetype width = 0;
    for (const QStringList& row : std::as_const(m_rows))
        width = std::max(width, row.size());
    m_preview->clear();
    m_preview->setRowCount(int(m_rows.size()));
    m_preview->setColumnCount(int(width));
    QStringList numbers;
    for (qsizetype column = 0; column < width; ++column)
        numbers << QString::number(column + 1);
    m_preview->setHorizontalHeaderLabels(numbers);
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        for (qsizetype column = 0; column < m_rows[row].size(); ++column) {
            // One line of each field, so a long text keeps its row short.
            const QString text = m_rows[row][column].section(QLatin1Char('\n'), 0, 0);
            m_preview->setItem(int(row), int(column), new QTableWidgetItem(text.left(200)));
        }
    }
    m_previewNote->setText(error.isEmpty() ? QStringLiteral("Ensimmäiset rivit:") : error);
    // Comes last because it needs the new m_rows and the filled table, whose first row may turn
    // bold.
    proposeColumns();
}

void ImportWindow::proposeColumns()
{
    const CsvColumns proposed = CsvColumns::proposed(m_rows.value(0));
    // setChecked() emits toggled only when the state changes, so the signal is blocked and
    // headerToggled() called directly: it then runs exactly once, even if the box keeps its state.
    // It must run before the loop, which selects among the entries it makes.
    const QSignalBlocker blocker(m_headerRow);
    m_headerRow->setChecked(proposed.headerRow);
    headerToggled();
    for (size_t field = 0; field < m_columns.size(); ++field) {
        const int column = proposed.columns[field];
        // count() - 1 is the number of columns. With three columns, proposed column 2 selects
        // entry 3, while column 3 does not exist and falls back to entry 0; -1 also lands on entry
        // 0.
        m_columns[field]->setCurrentIndex(column < m_columns[field]->count() - 1 ? column + 1 : 0);
    }
}

void ImportWindow::headerToggled()
{
    const bool header = m_headerRow->isChecked();
    const QStringList first = m_rows.value(0);
    qsizetype width = 0;
    for (const QStringList& row : std::as_const(m_rows))
        width = std::max(width, row.size());
    for (QComboBox* box : m_columns) {
        // clear() loses the selection, so it is put back by index; toggling changes the names but
        // not the number of columns. An empty box reports -1, which the clamp below turns into
        // entry 0.
        const int kept = box->currentIndex();
        box->clear();
        box->addItem(QStringLiteral("(ei mitään)"));
        for (qsizetype column = 0; column < width; ++column) {
            // A header row shorter than the widest row, or a blank name in it, gives an empty
            // string here, and the entry falls back to its number, as "Sarake 4".
            const QString name = header ? first.value(column).trimmed() : QString();
            box->addItem(name.isEmpty() ? QStringLiteral("Sarake %1").arg(column + 1)
                                        : QStringLiteral("%1 (sarake %2)").arg(name).arg(column + 1));
        }
        box->setCurrentIndex(std::clamp(kept, 0, box->count() - 1));
    }
    // The header row is no card: the preview shows it apart.
    for (int column = 0; column < m_preview->columnCount(); ++column) {
        QFont font = m_preview->font();
        font.setBold(header);
        // Visits row 0 alone, or nothing in an empty table. The font is set in both states, so
        // unticking the box takes the bold away again.
        for (int row = 0; row < std::min(1, m_preview->rowCount()); ++row) {
            if (QTableWidgetItem* item = m_preview->item(row, column))
                item->setFont(font);
        }
    }
    // Sized after the header row's font, so a bold name is not cut short.
    m_preview->resizeColumnsToContents();
}

} // namespace mirvano
