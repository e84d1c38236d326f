/*
 * Lets the user browse folders and open, copy, move, delete or rename the highlighted file, with a
 * picture preview that widens the window. Buttons and menu items lead to the same methods, which
 * ask m_lists for the selected path when they run. Changes to files go through FileOperations, and
 * its outcome is turned into a message for the user. Move, delete and rename turn away the card
 * file open in the main window before asking anything. The folder slots are read from and written
 * to the shared preferences, with the menu items kept in step.
 */
#include "files/filemanagerwindow.h"

#include "files/destinationwindow.h"
#include "files/filenamerules.h"
#include "files/folderslotwindow.h"
#include "pictures/picturefile.h"
#include "platform/controls.h"
#include "platform/fileidentity.h"
#include "platform/fittedpicture.h"
#include "platform/fixeddialog.h"
#include "platform/folderlists.h"
#include "platform/paths.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/systempath.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "settings/livepreferences.h"
#include "settings/preferencesstore.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvano {

namespace {
// In twips, and the same with or without a preview. The button row ends at 2925 + 390 = 3315,
// which leaves 45 below it.
constexpr int contentHeight = 3360;

QAction* item(QMenu* menu, const char* name, const QString& caption, const QString& key = QString())
{
    QAction* made = menu->addAction(caption);
    // Read as UTF-8 because some object names hold letters such as "ä".
    made->setObjectName(QString::fromUtf8(name));
    if (!key.isEmpty())
        made->setShortcut(QKeySequence(key));
    return made;
}

// Makes a widget owned by its parent, so nothing here deletes it. The caller still has to place
// it.
template <class T> T* control(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* made = new T(parent);
    made->setObjectName(QString::fromUtf8(name));
    made->setAccessibleName(accessibleName);
    return made;
}
} // namespace

FileManagerWindow::FileManagerWindow(Parts parts, QWidget* parent)
    : QDialog(parent, fixedDialogFlags), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Mirvano tiedostojenhallinta"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog follows the size of its content, so setWidthTwips resizes the whole window by
    // fixing the size of m_content alone.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    m_content = new QWidget(this);
    layout->addWidget(m_content);
    // These two calls come first: showFolderSlots needs the items that createMenus stores, and
    // setFolder needs the m_lists that createControls makes.
    createControls();
    createMenus(bar);
    setWidthTwips(designWidth);
    showFolderSlots();
    m_lists->setFolder(m_parts.workingFolder);
    // Done last, when the content has its starting width, since centring depends on the size.
    WidgetGeometry::centreOnScreen(this);
}

void FileManagerWindow::createControls()
{
    QGroupBox* frame = Controls::frame(m_content, "Frame1", QStringLiteral("Tiedosto:"), 75, 45, 6210, 2775);
    // The first two areas share the left column, which ends at 120 + 2775 = 2895; the third starts
    // just beyond it at 2925.
    m_lists = FolderLists::create(frame, QRect(120, 255, 2775, 315), QRect(120, 600, 2775, 2055),
                                  QRect(2925, 240, 3165, 2400), this);
    connect(m_lists, &FolderLists::fileSelected, this, &FileManagerWindow::preview);

    // Starts at 6330, to the right of the file frame's edge at 75 + 6210 = 6285, and ends at 8820,
    // inside the wide width of 9000.
    m_previewFrame = Controls::frame(m_content, "Frame2", QStringLiteral("Kuva:"), 6330, 45, 2490, 2775);
    m_previewFrame->hide();
    // The bitmap and icon widgets overlap in the same frame, so preview shows one and hides the
    // other.
    m_bitmapPreview = control<FittedPicture>(m_previewFrame, "Image1", QStringLiteral("Kuva"));
    WidgetGeometry::place(m_bitmapPreview, 60, 180, 2370, 2535);
    m_bitmapPreview->hide();
    m_iconPreview = control<QLabel>(m_previewFrame, "Image2", QStringLiteral("Kuvake"));
    m_iconPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // 480 twips are 32 pixels at 96 dpi. The top left alignment above makes a picture of another
    // size start at the corner.
    WidgetGeometry::place(m_iconPreview, 1035, 1140, 480, 480);
    m_iconPreview->hide();

    const std::pair<const char*, QString> buttons[] = {
        {"Command1", QStringLiteral("Avaa")},   {"Command2", QStringLiteral("Sulje")},
        {"Command3", QStringLiteral("Siirrä")}, {"Command4", QStringLiteral("Kopioi")},
        {"Command5", QStringLiteral("Poista")},
    };
    // Buttons are 1200 wide, so 75 and 1275 touch; the step to 2685 leaves a gap of 210 between
    // the first two and the three file operations. The last one ends at 6285, level with the file
    // frame.
    const int lefts[] = {75, 1275, 2685, 3885, 5085};
    std::array<QPushButton*, 5> made{};
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i] = Controls::button(m_content, buttons[i].first, buttons[i].second, lefts[i], 2925, 1200, 390);
    connect(made[0], &QPushButton::clicked, this, &FileManagerWindow::openSelected);
    // Closing this way gives Rejected; only a card file that opened ends the window with accept.
    connect(made[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(made[2], &QPushButton::clicked, this, [this] { moveSelected(true); });
    connect(made[3], &QPushButton::clicked, this, [this] { copySelected(true); });
    connect(made[4], &QPushButton::clicked, this, &FileManagerWindow::deleteSelected);
}

void FileManagerWindow::createMenus(QMenuBar* bar)
{
    QMenu* file = bar->addMenu(QStringLiteral("Tiedosto"));
    file->setObjectName(QStringLiteral("mTiedosto"));
    connect(item(file, "mAvaa", QStringLiteral("Avaa")), &QAction::triggered, this,
            &FileManagerWindow::openSelected);
    file->addSeparator()->setObjectName(QStringLiteral("mViiva2"));
    // The menu's "Siirrä" starts the destination window on the current folder, not on this one.
    connect(item(file, "mSiirrä", QStringLiteral("Siirrä"), QStringLiteral("Ctrl+M")), &QAction::triggered,
            this, [this] { moveSelected(false); });
    connect(item(file, "mKopioi", QStringLiteral("Kopioi"), QStringLiteral("Ctrl+C")), &QAction::triggered,
            this, [this] { copySelected(true); });
    connect(item(file, "mPoista", QStringLiteral("Poista"), QStringLiteral("Ctrl+D")), &QAction::triggered,
            this, &FileManagerWindow::deleteSelected);
    connect(item(file, "mNimeäuudelleen", QStringLiteral("Nimeä uudelleen"), QStringLiteral("Ctrl+R")),
            &QAction::triggered, this, &FileManagerWindow::renameSelected);
    file->addSeparator()->setObjectName(QStringLiteral("mViiva3"));
    connect(item(file, "mSulje", QStringLiteral("Sulje")), &QAction::triggered, this, &QDialog::reject);

    QMenu* type = bar->addMenu(QStringLiteral("Tiedostotyyppi"));
    type->setObjectName(QStringLiteral("mTiedostotyyppi"));
    // The group is exclusive by default, so checking one type unchecks the one before it.
    auto* group = new QActionGroup(this);
    const std::tuple<const char*, QString, FileType> types[] = {
        {"mkortistot", QStringLiteral("Kortistot (*.crf)"), FileType::CardFiles},
        {"mKuvat", QStringLiteral("Kuvat (*.bmp, *.png, *.jpg, *.gif)"), FileType::Pictures},
        {"mKaikki", QStringLiteral("Kaikki (*.*)"), FileType::All},
        {"mMuu", QStringLiteral("Muu..."), FileType::Other},
    };
    for (const auto& [name, caption, fileType] : types) {
        if (fileType == FileType::Other)
            type->addSeparator()->setObjectName(QStringLiteral("mviiva100"));
        QAction* made = item(type, name, caption);
        made->setCheckable(true);
        group->addAction(made);
        // The enum value is the index here and in the patterns of setFileType, so a new FileType
        // needs its place in both.
        m_typeItems[std::size_t(fileType)] = made;
        // The capture copies the value under the same name, because a structured binding cannot be
        // captured directly in C++17.
        connect(made, &QAction::triggered, this, [this, fileType = fileType] { setFileType(fileType); });
    }

    QMenu* slots = bar->addMenu(QStringLiteral("Suosikit"));
    slots->setObjectName(QStringLiteral("mSuosikit"));
    connect(item(slots, "mLisääsuosikkeihin", QStringLiteral("Lisää suosikkeihin")), &QAction::triggered,
            this, &FileManagerWindow::storeFolderSlot);
    slots->addSeparator()->setObjectName(QStringLiteral("mviiva"));
    for (int i = 0; i < Preferences::folderSlotCount; ++i) {
        // Object names and captions count from 1 while the slot index counts from 0: index 0 is
        // "mS_Paikka1" with the caption "[paikka1]".
        const QByteArray name = "mS_Paikka" + QByteArray::number(i + 1);
        m_slotItems[i] = item(slots, name.constData(), QStringLiteral("[paikka%1]").arg(i + 1));
        // Disabled until a folder is stored, either found by showFolderSlots or set by
        // storeFolderSlot.
        m_slotItems[i]->setEnabled(false);
        connect(m_slotItems[i], &QAction::triggered, this, [this, i] { goToFolderSlot(i); });
    }

    QMenu* folders = bar->addMenu(QStringLiteral("Kansiot"));
    folders->setObjectName(QStringLiteral("mKansiot"));
    connect(item(folders, "mOletushakemistoon", QStringLiteral("Oletus kansioon")), &QAction::triggered, this,
            &FileManagerWindow::goToDefaultFolder);
    connect(item(folders, "mTietvhakemistoon", QStringLiteral("Mirvano:n kansioon")), &QAction::triggered,
            this, &FileManagerWindow::goToProgramFolder);
}

// Only fills and enables items. An empty slot is skipped and keeps the placeholder caption and
// disabled state from createMenus.
void FileManagerWindow::showFolderSlots()
{
    for (int i = 0; i < Preferences::folderSlotCount; ++i) {
        const QString& folder = m_parts.preferences.value().folderSlots[std::size_t(i)];
        if (folder.isEmpty())
            continue;
        m_slotItems[i]->setText(folder);
        m_slotItems[i]->setEnabled(true);
    }
}

// Width and height are converted with their own dpi. At 96 dpi a pixel is 15 twips, so the
// starting 6345 by 3360 becomes 423 by 224 pixels and the wide 9000 becomes 600.
void FileManagerWindow::setWidthTwips(int twips)
{
    m_widthTwips = twips;
    m_content->setFixedSize(Twips::toPixels(twips, logicalDpiX()),
                            Twips::toPixels(contentHeight, logicalDpiY()));
}

// Runs when the file list reports a selection. The name decides the kind of preview, and the file
// is read only when there is one to show.
void FileManagerWindow::preview(const QString& name)
{
    const FileNameRules::Preview kind = FileNameRules::previewOf(name);
    if (kind == FileNameRules::Preview::None) {
        setWidthTwips(narrowWidth);
        // The frame starts at 6330, inside the narrow width of 6465, so narrowing alone would
        // leave a strip of it in view.
        m_previewFrame->hide();
        m_bitmapPreview->hide();
        m_iconPreview->hide();
        return;
    }
    // A picture that cannot be read leaves the preview as it was.
    const QImage picture = PictureFile::load(m_lists->selectedPath());
    if (picture.isNull())
        return;
    // Anything that is neither None nor Picture goes to the icon widget.
    const bool bitmap = kind == FileNameRules::Preview::Picture;
    setWidthTwips(wideWidth);
    m_previewFrame->show();
    QLabel* shown = bitmap ? m_bitmapPreview : m_iconPreview;
    shown->setPixmap(QPixmap::fromImage(picture));
    shown->show();
    (bitmap ? m_iconPreview : m_bitmapPreview)->hide();
}

void FileManagerWindow::openSelected()
{
    const QString path = m_lists->selectedPath();
    if (!FileNameRules::isCardFile(path)) {
        m_parts.prompts.message(QStringLiteral("Tiedosto on väärää tyyppiä"), QStringLiteral("Virhe!"),
                                PromptIcon::Information, PromptButtons::Ok);
        return;
    }
    // The window closes only when the callback reports success; otherwise it stays, and another
    // file can be chosen.
    if (m_parts.openInMainWindow(path))
        accept();
}

// Silent on Done, so callers can pass every outcome without testing it first.
void FileManagerWindow::report(FileOperations::Kind kind, FileOperations::Outcome outcome,
                               const QString& path)
{
    if (outcome == FileOperations::Outcome::Done)
        return;
    m_parts.prompts.message(FileOperations::message(kind, outcome, path), QString(), PromptIcon::Exclamation,
                            PromptButtons::Ok);
}

void FileManagerWindow::copySelected(bool presetDestination)
{
    copyOrMove(FileOperations::Kind::Copy, presetDestination);
}

void FileManagerWindow::moveSelected(bool presetDestination)
{
    copyOrMove(FileOperations::Kind::Move, presetDestination);
}

// True means the file was refused and the user has already been told, so the caller only has to
// stop. FileIdentity decides whether both paths mean the same file.
bool FileManagerWindow::refuseOpenCardFile(FileOperations::Kind kind, const QString& path)
{
    if (!FileIdentity::same(path, m_parts.openCardFile))
        return false;
    report(kind, FileOperations::Outcome::OpenCardFile, path);
    return true;
}

// Shared by copy and move. The source is fixed before the destination window opens, and no
// selection ends the call silently.
void FileManagerWindow::copyOrMove(FileOperations::Kind kind, bool presetDestination)
{
    const QString source = m_lists->selectedPath();
    if (source.isEmpty())
        return;
    const bool move = kind == FileOperations::Kind::Move;
    // Only a move is refused for the open card file; a copy leaves the source in place and goes
    // on.
    if (move && refuseOpenCardFile(kind, source))
        return;
    // With a preset the window starts on the folder shown in the lists, otherwise on the working
    // folder. The "Siirrä" button passes true and the menu item of that name passes false.
    DestinationWindow destination(move ? QStringLiteral("Siirrä") : QStringLiteral("Kopioi"), source,
                                  presetDestination ? m_lists->folder() : m_parts.workingFolder, this);
    if (m_parts.prompts.exec(destination) != QDialog::Accepted)
        return;
    const FileOperations operations(m_parts.openCardFile);
    const FileOperations::Outcome outcome =
        move ? operations.move(source, destination.folder()) : operations.copy(source, destination.folder());
    // Refreshed before the report, so the list behind a message already shows the result. This
    // runs after a failure as well.
    m_lists->refreshFiles();
    report(kind, outcome, source);
}

void FileManagerWindow::deleteSelected()
{
    const QString path = m_lists->selectedPath();
    // The empty test comes first, so with no selection the refusal is not tried and no message
    // appears.
    if (path.isEmpty() || refuseOpenCardFile(FileOperations::Kind::Delete, path))
        return;
    // Any answer other than Yes, including one that is no choice at all, leaves the file alone.
    if (m_parts.prompts.message(QStringLiteral("Poistetaanko tiedosto: ") + path,
                                QStringLiteral("Poiston vahvistus"), PromptIcon::None, PromptButtons::YesNo,
                                PromptDefault::Harmless) != PromptAnswer::Yes)
        return;
    const FileOperations::Outcome outcome = FileOperations(m_parts.openCardFile).remove(path);
    if (outcome == FileOperations::Outcome::DeleteFailed) {
        // The list is left as it was.
        m_parts.prompts.message(FileOperations::message(FileOperations::Kind::Delete, outcome, path),
                                QString(), PromptIcon::None, PromptButtons::Ok);
        return;
    }
    m_lists->refreshFiles();
    report(FileOperations::Kind::Delete, outcome, path);
}

// Asks for a name, checks it, confirms a changed ending and then renames. Every way out refreshes
// the file list, also when nothing was renamed.
void FileManagerWindow::renameSelected()
{
    const QString path = m_lists->selectedPath();
    if (path.isEmpty() || refuseOpenCardFile(FileOperations::Kind::Rename, path)) {
        m_lists->refreshFiles();
        return;
    }
    const QString oldName = m_lists->selectedName();
    const QString prompt = QStringLiteral("Kirjoita uusi nimi.");
    const QString title = QStringLiteral("Nimeä uudelleen");
    // A cancelled prompt becomes an empty name, so cancelling and clearing the field both end at
    // the empty check further down.
    QString newName = m_parts.prompts.input(prompt, title, oldName).value_or(QString());
    // A path in place of a name is refused before anything is asked about its ending.
    if (!newName.isEmpty() && !FileNameRules::isAcceptableNewName(newName)) {
        m_lists->refreshFiles();
        report(FileOperations::Kind::Rename, FileOperations::Outcome::NameRefused, newName);
        return;
    }
    // Declining the new ending asks once more, starting from the old name again. The second answer
    // replaces the first and is not asked about its ending.
    if (!newName.isEmpty() && FileNameRules::changesEnding(oldName, newName) &&
        m_parts.prompts.message(QStringLiteral("Haluatko todella muuttaa tiedosto tunnistetta?"),
                                QStringLiteral("Huom!"), PromptIcon::None,
                                PromptButtons::YesNo) != PromptAnswer::Yes)
        newName = m_parts.prompts.input(prompt, title, oldName).value_or(QString());
    if (newName.isEmpty()) {
        m_lists->refreshFiles();
        return;
    }
    const FileOperations::Outcome outcome = FileOperations(m_parts.openCardFile).rename(path, newName);
    m_lists->refreshFiles();
    // Selecting has to follow the refresh, since the new name is not in the list before it.
    if (outcome == FileOperations::Outcome::Done)
        m_lists->selectFile(newName);
    // When the new name was the trouble the message names it; for other failures it names the file
    // that was to be renamed.
    report(FileOperations::Kind::Rename, outcome,
           outcome == FileOperations::Outcome::NameRefused || outcome == FileOperations::Outcome::NameTaken
               ? newName
               : path);
}

// Called by the type menu and also open to other callers, so it sets the check mark itself.
// setChecked does not emit triggered, so this does not call back into the method.
void FileManagerWindow::setFileType(FileType type)
{
    // Built once and indexed by FileType. Other has no entry and must take the branch that asks
    // for a pattern.
    static const QString patterns[] = {QStringLiteral("*.crf"), PictureFile::offeredPatterns().join(u';'),
                                       QStringLiteral("*.*")};
    m_typeItems[std::size_t(type)]->setChecked(true);
    m_fileType = type;
    QString pattern;
    if (type == FileType::Other)
        pattern = m_parts.prompts
                      .input(QStringLiteral("Kirjoita tiedostotyyppi (esim. *.txt)"),
                             QStringLiteral("Tiedostotyypin valinta"), QString())
                      .value_or(QString());
    else
        pattern = patterns[std::size_t(type)];
    const std::optional<QStringList> filters = FileNameRules::filtersOf(pattern);
    // The repeated call also moves the check mark and m_fileType, which were already set to the
    // refused type, back to the card files.
    if (!filters) {
        // A pattern the list cannot take falls back to the card files.
        setFileType(FileType::CardFiles);
        return;
    }
    m_lists->setNameFilters(*filters);
}

// The common way to the default folder, the program folder and the slots. The text is trimmed,
// turned into a local path and made absolute before the folder test.
void FileManagerWindow::goToFolder(const QString& folder)
{
    // A folder that cannot be shown leaves the lists as they were. A relative one in the settings is
    // read where the program was started, as at start-up.
    const QString local = SystemPath::absolute(Paths::toLocal(folder.trimmed()), SystemPath::processFolder());
    if (local.isEmpty() || !QFileInfo(local).isDir())
        return;
    m_lists->setFolder(local);
}

void FileManagerWindow::goToDefaultFolder()
{
    goToFolder(m_parts.preferences.value().defaultFolder);
}

void FileManagerWindow::goToProgramFolder()
{
    goToFolder(ProgramFolder::path());
}

void FileManagerWindow::storeFolderSlot()
{
    FolderSlotWindow chooser(m_parts.preferences.value().folderSlots, this);
    if (m_parts.prompts.exec(chooser) != QDialog::Accepted)
        return;
    // Even an accepted window may carry no slot, and then nothing is stored.
    const std::optional<int> slot = chooser.chosenSlot();
    if (!slot)
        return;
    const QString folder = m_lists->folder();
    // The folder is captured by reference, so the change has to be applied before this method
    // returns.
    m_parts.preferences.change(
        [slot = *slot, &folder](Preferences& p) { p.folderSlots[std::size_t(slot)] = folder; });
    // Updates just this item, so the slot can be used at once without filling the whole menu
    // again.
    m_slotItems[*slot]->setText(folder);
    m_slotItems[*slot]->setEnabled(true);
}

void FileManagerWindow::goToFolderSlot(int slot)
{
    // The folder comes from the preferences and not from the item's caption. An index outside the
    // slots is ignored.
    if (slot >= 0 && slot < Preferences::folderSlotCount)
        goToFolder(m_parts.preferences.value().folderSlots[std::size_t(slot)]);
}

} // namespace mirvano
