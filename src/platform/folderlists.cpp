/*
 * Keeps a drive list, a folder list and an optional file list on one folder, m_folder. A choice in
 * the drive or folder list ends in setFolder(), which stores the folder, refills the lists from it
 * and then emits folderChanged. Each folder row carries its full path and its depth as item data,
 * so opening a row reads the path while DepthIndent draws the depth. Refilling the file list is
 * silent, and fileSelected follows only if the selected name has changed.
 */
#include "platform/folderlists.h"

#include "platform/paths.h"
#include "platform/widgetgeometry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

namespace mirvano {

namespace {
template <class T>
T* placed(QWidget* frame, const char* name, const QString& accessibleName, const QRect& place)
{
    auto* made = new T(frame);
    made->setObjectName(QString::fromUtf8(name));
    made->setAccessibleName(accessibleName);
    WidgetGeometry::place(made, place.left(), place.top(), place.width(), place.height());
    return made;
}

// Where a folder stands in the chain down to the shown one.
constexpr int depthRole = Qt::UserRole + 1;

// Indents each folder by its depth, drawn rather than typed, so that an item's text is the folder's
// name alone for type-ahead and for a screen reader.
class DepthIndent final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option is const, so a copy is shifted; the base class then draws the whole item from
        // the new left edge.
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(shifted.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(option, index), 0);
    }

private:
    static int indent(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        // Two spaces for each level: at depth 3 with a space 4 pixels wide, the indent is 3 * 2 *
        // 4 = 24 pixels.
        return index.data(depthRole).toInt() * 2 * option.fontMetrics.horizontalAdvance(QLatin1Char(' '));
    }
};
} // namespace

FolderLists* FolderLists::create(QWidget* frame, const QRect& drives, const QRect& folders,
                                 const QRect& files, QObject* parent)
{
    return new FolderLists(
        placed<QComboBox>(frame, "Drive1", QStringLiteral("Asema"), drives),
        placed<QListWidget>(frame, "Dir1", QStringLiteral("Kansio"), folders),
        files.isEmpty() ? nullptr : placed<QListWidget>(frame, "File1", QStringLiteral("Tiedosto"), files),
        parent);
}

FolderLists::FolderLists(QComboBox* drives, QListWidget* folders, QListWidget* files, QObject* parent)
    : QObject(parent), m_drives(drives), m_folders(folders), m_files(files)
{
    // activated is emitted for the user's choice and not for setCurrentIndex(), so refilling the
    // drive list does not lead back into driveChosen().
    connect(m_drives, &QComboBox::activated, this, &FolderLists::driveChosen);
    connect(m_folders, &QListWidget::itemActivated, this, &FolderLists::folderChosen);
    // This also fires while fillFolders() empties and refills the list; with no current item,
    // highlightedFolder() then answers with m_folder.
    connect(m_folders, &QListWidget::currentItemChanged, this,
            [this] { Q_EMIT folderHighlighted(highlightedFolder()); });
    m_folders->installEventFilter(this);
    m_folders->setItemDelegate(new DepthIndent(m_folders));
    // Every row is one line high: the lists need not measure each of thousands of rows.
    m_folders->setUniformItemSizes(true);
    if (m_files) {
        m_files->setUniformItemSizes(true);
        connect(m_files, &QListWidget::itemSelectionChanged, this,
                [this] { Q_EMIT fileSelected(selectedName()); });
    }
}

void FolderLists::setFolder(const QString& folder)
{
    // Must be set before the lists are filled: the fill methods read it, and so do the signals
    // raised on the way. folderChanged comes last, when all the lists show the new folder.
    m_folder = QDir::cleanPath(folder);
    fillDrives();
    fillFolders();
    refreshFiles();
    Q_EMIT folderChanged(m_folder);
}

void FolderLists::setNameFilters(const QStringList& filters)
{
    m_filters = filters;
    refreshFiles();
}

void FolderLists::fillDrives()
{
    QStringList roots{QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The home folder is already in the list, so a volume mounted right there is not listed
        // twice; the check also drops a root that is mounted more than once.
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    const QString current = QStorageInfo(m_folder).rootPath();
    if (!current.isEmpty() && !roots.contains(current))
        roots << current;
    const QSignalBlocker quiet(m_drives);
    m_drives->clear();
    m_drives->addItems(roots);
    // When no root was found for the folder, indexOf() gives -1, which leaves the drive list
    // without a choice.
    m_drives->setCurrentIndex(int(roots.indexOf(current)));
}

void FolderLists::fillFolders()
{
    m_folders->clear();
    QDir up(m_folder);
    // Built from the bottom up by prepending: "/home/a/b" becomes "/", "/home", "/home/a",
    // "/home/a/b" at depths 0 to 3, and its subfolders get depth 4.
    QStringList chain{up.path()};
    // A folder that has gone away stops the climb where its parents end.
    while (!up.isRoot() && up.cdUp())
        chain.prepend(up.path());
    // One icon for all: each of the style's icons reads its pictures anew, which a folder of
    // thousands of subfolders would do thousands of times.
    const QIcon openIcon = m_folders->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = m_folders->style()->standardIcon(QStyle::SP_DirIcon);
    const auto addFolder = [this](const QString& path, qsizetype depth) {
        // The root has no file name, so its path is shown instead of an empty row.
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(name, m_folders);
        item->setData(Qt::UserRole, path);
        item->setData(depthRole, int(depth));
        return item;
    };
    for (qsizetype i = 0; i < chain.size(); ++i)
        addFolder(chain[i], i)->setIcon(openIcon);
    // The last of the chain is the shown folder itself, which is highlighted until the user moves
    // on.
    m_folders->setCurrentRow(int(chain.size() - 1));
    const QDir dir(m_folder);
    // Without QDir::Hidden in the filter, hidden folders are left out.
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware))
        addFolder(Paths::join(m_folder, sub), chain.size())->setIcon(closedIcon);
    m_folders->setToolTip(QDir::toNativeSeparators(m_folder));
    m_folders->setAccessibleDescription(QDir::toNativeSeparators(m_folder));
}

void FolderLists::refreshFiles()
{
    if (!m_files)
        return;
    // Read before the list is cleared, since clearing loses the selection.
    const QString selected = selectedName();
    {
        // Silences both the clearing and the reselection, which would otherwise report an empty
        // name and then the old one again.
        const QSignalBlocker quiet(m_files);
        m_files->clear();
        // Patterns match without regard to case, as on the original's file system.
        m_files->addItems(QDir(m_folder).entryList(m_filters, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
        const QList<QListWidgetItem*> found = m_files->findItems(selected, Qt::MatchExactly);
        if (!selected.isEmpty() && !found.isEmpty())
            m_files->setCurrentItem(found.constFirst());
    }
    // A file that has gone is reported once, with an empty name. After a change of folder, a file
    // of the same name stays selected without a signal although selectedPath() differs, so a
    // listener that needs the path must heed folderChanged too.
    if (selectedName() != selected)
        Q_EMIT fileSelected(selectedName());
}

QString FolderLists::highlightedFolder() const
{
    const QListWidgetItem* item = m_folders->currentItem();
    return item ? item->data(Qt::UserRole).toString() : m_folder;
}

bool FolderLists::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_folders && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no current item folderChosen() does nothing, yet the key is still consumed.
            folderChosen(m_folders->currentItem());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString FolderLists::selectedName() const
{
    // The line focus lands on is current without being selected: only a selected name counts.
    const QListWidgetItem* item = m_files ? m_files->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

QString FolderLists::selectedPath() const
{
    const QString name = selectedName();
    return name.isEmpty() ? QString() : Paths::join(m_folder, name);
}

bool FolderLists::selectFile(const QString& name)
{
    if (!m_files)
        return false;
    const QList<QListWidgetItem*> found = m_files->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // If this changes the selection, fileSelected is emitted, just as when the user picks the
    // file.
    m_files->setCurrentItem(found.constFirst());
    return true;
}

void FolderLists::driveChosen(int index)
{
    if (index < 0)
        return;
    const QString root = m_drives->itemText(index);
    // A drive that cannot be read: the list goes back to the drive of the shown folder.
    if (!QFileInfo(root).isDir() || !QFileInfo(root).isReadable()) {
        fillDrives();
        return;
    }
    setFolder(root);
}

void FolderLists::folderChosen(QListWidgetItem* item)
{
    if (!item)
        return;
    // The path is copied out first because setFolder() clears the list, which deletes the item.
    const QString path = item->data(Qt::UserRole).toString();
    // A folder removed since the list was filled is ignored, and the lists stay as they are.
    if (QFileInfo(path).isDir())
        setFolder(path);
}

} // namespace mirvano
