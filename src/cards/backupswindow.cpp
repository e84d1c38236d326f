/*
 * Builds the whole window in its constructor from values worked out beforehand: the copies, their
 * total, the rule and, where there is one, the reason for the last skip. It copies and opens
 * nothing itself; the caller runs it and, once it is accepted, asks selectedCopy which row was
 * current. That has to happen while the window still exists, since the answer is read from the
 * list widget.
 */
#include "cards/backupswindow.h"

#include "cards/backupbound.h"
#include "cards/backupoverview.h"
#include "platform/systempath.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mirvano {

namespace {
// The parent owns the label; wrapping keeps a long text from widening the window.
QLabel* paragraph(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}
} // namespace

BackupsWindow::BackupsWindow(const QString& cardFilePath, const BackupOverview& overview,
                             const BackupBound& bound, const QString& lastSkip, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("backupsWindow"));
    setWindowTitle(QStringLiteral("Varmuuskopiot"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paragraph(this, "backupsOf",
                                QStringLiteral("Kortiston %1 varmuuskopiot:")
                                    .arg(SystemPath::displayed(QDir::toNativeSeparators(cardFilePath)))));
    // The day and the size in columns of their own, so that each is read and aligned on its own.
    m_copies = new QTreeWidget(this);
    m_copies->setObjectName(QStringLiteral("keptCopies"));
    m_copies->setRootIsDecorated(false);
    m_copies->setHeaderLabels({QStringLiteral("Päivä"), QStringLiteral("Koko")});
    // Rows go in as the overview gives them and are not sorted, which selectedCopy needs for its
    // row numbers.
    for (const QStringList& row : overview.rows()) {
        auto* item = new QTreeWidgetItem(m_copies, row);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_copies->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_copies->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Qt names no list by its label: the screen reader hears what the line above it says.
    m_copies->setAccessibleName(QStringLiteral("Varmuuskopiot"));
    // With the first row current, accepting at once proposes the first copy.
    if (m_copies->topLevelItemCount() > 0)
        m_copies->setCurrentItem(m_copies->topLevelItem(0));
    layout->addWidget(m_copies);
    layout->addWidget(paragraph(this, "keptTotal", overview.summary()));
    layout->addWidget(paragraph(this, "backupRule", bound.described()));
    if (!lastSkip.isEmpty()) {
        layout->addWidget(
            paragraph(this, "lastSkip", QStringLiteral("Viimeisin kopio jäi ottamatta: %1").arg(lastSkip)));
    }
    auto* buttons = new QDialogButtonBox(this);
    // The roles decide which of the box's signals a button sends: AcceptRole gives accepted,
    // RejectRole gives rejected.
    QPushButton* open = buttons->addButton(QStringLiteral("Avaa kopio..."), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("openCopyButton"));
    open->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("Sulje"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row, such as by a double click, does the same as the open button.
    connect(m_copies, &QTreeWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Gives -1 when no row is current; openBackup then takes the first copy.
int BackupsWindow::selectedCopy() const
{
    return m_copies->indexOfTopLevelItem(m_copies->currentItem());
}

} // namespace mirvano
