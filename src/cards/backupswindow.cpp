#include "cards/backupswindow.h"

#include "cards/backupbound.h"
#include "cards/backupoverview.h"
#include "platform/systempath.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvano {

namespace {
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
    m_copies = new QListWidget(this);
    m_copies->setObjectName(QStringLiteral("keptCopies"));
    m_copies->addItems(overview.lines());
    m_copies->setCurrentRow(0);
    layout->addWidget(m_copies);
    layout->addWidget(paragraph(this, "keptTotal", overview.summary()));
    layout->addWidget(paragraph(this, "backupRule", bound.described()));
    if (!lastSkip.isEmpty()) {
        layout->addWidget(
            paragraph(this, "lastSkip", QStringLiteral("Viimeisin kopio jäi ottamatta: %1").arg(lastSkip)));
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("Avaa kopio..."), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("openCopyButton"));
    open->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("Sulje"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_copies, &QListWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int BackupsWindow::selectedCopy() const
{
    return m_copies->currentRow();
}

} // namespace mirvano
