#include "pictures/addpicturewindow.h"

#include "pictures/pictureattachment.h"
#include "pictures/picturefile.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>

namespace mirvano {

namespace {
// The window's questions through the program's prompts.
class PromptedQuestions final : public AttachQuestions {
public:
    explicit PromptedQuestions(Prompts& prompts) : m_prompts(prompts) {}

    Replace askReplace() override
    {
        switch (m_prompts.message(QStringLiteral("Tiedosto on jo kuvat kansiossa, korvataanko se?"),
                                  QStringLiteral("Huom!"), PromptIcon::Question,
                                  PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            return Replace::Yes;
        case PromptAnswer::No:
            return Replace::No;
        default:
            return Replace::Cancel;
        }
    }
    std::optional<QString> askNewName() override
    {
        return m_prompts.input(QStringLiteral("Tiedosto on jo olemassa, anna toinen nimi.\n"
                                              "Tiedosto päätettä .bmp ei tarvitse laittaa."),
                               QString(), QString());
    }
    void refuseName(const QString& typed) override
    {
        m_prompts.message(QStringLiteral("Nimi \"%1\" ei kelpaa. Anna pelkkä tiedoston nimi, jossa ei ole "
                                         "merkkejä / tai \\ eikä kahta pistettä peräkkäin.")
                              .arg(typed),
                          QStringLiteral("Huom!"), PromptIcon::Exclamation, PromptButtons::Ok);
    }
    void reportCopyFailed(const QString& target) override
    {
        m_prompts.message(QStringLiteral("Kuvaa ei voitu kopioida kuvat kansioon:\n%1\n\nKansio voi olla "
                                         "kirjoitussuojattu, tai levy voi olla täynnä.")
                              .arg(target),
                          QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
    }
    void reportUnreadable(const QString& path) override
    {
        m_prompts.message(QStringLiteral("Kuva tiedosto on väärää tyyppiä tai se on vahingoittunut"), path,
                          PromptIcon::Exclamation, PromptButtons::Ok);
    }

private:
    Prompts& m_prompts;
};

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* made = new QGroupBox(caption, parent);
    made->setObjectName(QString::fromUtf8(name));
    WidgetGeometry::place(made, left, top, width, height);
    return made;
}

template <class T> T* control(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* made = new T(parent);
    made->setObjectName(QString::fromUtf8(name));
    made->setAccessibleName(accessibleName);
    return made;
}
} // namespace

AddPictureWindow::AddPictureWindow(Prompts& prompts, const QString& pictureFolder, bool copyToPictureFolder,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_prompts(prompts), m_pictureFolder(pictureFolder), m_copy(copyToPictureFolder)
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Lisää kuva"));
    // Sized only: placed like any dialog, over the main window.
    setFixedSize(Twips::toPixels(6720, logicalDpiX()), Twips::toPixels(3330, logicalDpiY()));
    createLists();
    QPushButton* add = Controls::button(this, "Command1", QStringLiteral("Lisää"), 30, 2880, 1515, 390);
    QPushButton* cancel =
        Controls::button(this, "Command2", QStringLiteral("Peruuta"), 1575, 2880, 1515, 390);
    add->setDefault(true);
    connect(add, &QPushButton::clicked, this, &AddPictureWindow::attachSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFolder(QDir::currentPath());
}

void AddPictureWindow::createLists()
{
    QGroupBox* files = frame(this, "frame1", QStringLiteral("Tiedosto:"), 30, 45, 4305, 2745);
    m_drives = control<QComboBox>(files, "Drive1", QStringLiteral("Asema"));
    WidgetGeometry::place(m_drives, 75, 210, 2025, 315);
    m_folders = control<QListWidget>(files, "Dir1", QStringLiteral("Kansio"));
    WidgetGeometry::place(m_folders, 75, 555, 2025, 2055);
    m_files = control<QListWidget>(files, "File1", QStringLiteral("Tiedosto"));
    WidgetGeometry::place(m_files, 2160, 210, 2025, 2400);
    QGroupBox* pictureFrame = frame(this, "Frame2", QStringLiteral("Kuva:"), 4395, 45, 2265, 2745);
    m_preview = control<QLabel>(pictureFrame, "Image1", QStringLiteral("Kuva"));
    m_preview->setScaledContents(true);
    WidgetGeometry::place(m_preview, 60, 180, 2145, 2490);

    connect(m_drives, &QComboBox::activated, this, &AddPictureWindow::driveChosen);
    connect(m_folders, &QListWidget::itemActivated, this, &AddPictureWindow::folderChosen);
    connect(m_files, &QListWidget::currentItemChanged, this, &AddPictureWindow::preview);
}

void AddPictureWindow::setFolder(const QString& folder)
{
    m_folder = QDir(folder).absolutePath();
    fillDrives();
    fillFolders();
    fillFiles();
}

// Linux has no drives: the list shows the mounted volumes and the home folder, and the drive of a
// folder is the volume that holds it.
void AddPictureWindow::fillDrives()
{
    QStringList roots{QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    const QString current = QStorageInfo(m_folder).rootPath();
    if (!current.isEmpty() && !roots.contains(current))
        roots << current;
    const QSignalBlocker quiet(m_drives);
    m_drives->clear();
    m_drives->addItems(roots);
    m_drives->setCurrentIndex(int(roots.indexOf(current)));
}

void AddPictureWindow::fillFolders()
{
    // As a folder tree: the folders down to the current one, then its subfolders, each a step in.
    m_folders->clear();
    QDir up(m_folder);
    QStringList chain{up.absolutePath()};
    // A folder that has gone away stops the climb where its parents end.
    while (!up.isRoot() && up.cdUp())
        chain.prepend(up.absolutePath());
    const auto addFolder = [this](const QString& path, qsizetype depth) {
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, m_folders);
        item->setData(Qt::UserRole, path);
        return item;
    };
    for (qsizetype i = 0; i < chain.size(); ++i)
        addFolder(chain[i], i)->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_folders->setCurrentRow(int(chain.size() - 1));
    const QDir dir(m_folder);
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware))
        addFolder(dir.absoluteFilePath(sub), chain.size())
            ->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    m_folders->setToolTip(QDir::toNativeSeparators(m_folder));
    m_folders->setAccessibleDescription(QDir::toNativeSeparators(m_folder));
}

void AddPictureWindow::fillFiles()
{
    const QSignalBlocker quiet(m_files);
    m_files->clear();
    // The pattern "*.bmp" in any capitals, as on the original's file system.
    m_files->addItems(QDir(m_folder).entryList({QStringLiteral("*.bmp")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
}

void AddPictureWindow::driveChosen(int index)
{
    if (index >= 0)
        setFolder(m_drives->itemText(index));
}

void AddPictureWindow::folderChosen(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(Qt::UserRole).toString();
    if (QFileInfo(path).isDir())
        setFolder(path);
}

bool AddPictureWindow::selectFile(const QString& name)
{
    const QList<QListWidgetItem*> found = m_files->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    m_files->setCurrentItem(found.constFirst());
    return true;
}

QString AddPictureWindow::selectedPath() const
{
    const QListWidgetItem* item = m_files->currentItem();
    return item ? Paths::join(m_folder, item->text()) : QString();
}

void AddPictureWindow::preview()
{
    // A file that cannot be shown leaves the preview as it was.
    const QImage picture = PictureFile::load(selectedPath());
    if (!picture.isNull())
        m_preview->setPixmap(QPixmap::fromImage(picture));
}

void AddPictureWindow::attachSelected()
{
    const QString source = selectedPath();
    if (source.isEmpty())
        return;
    PromptedQuestions questions(m_prompts);
    const AttachOutcome outcome = PictureAttachment(m_pictureFolder, m_copy, questions).attach(source);
    if (!outcome.changed)
        return;
    m_reference = outcome.reference;
    accept();
}

} // namespace mirvano
