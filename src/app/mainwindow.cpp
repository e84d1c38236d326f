/*
 * Builds the main window, joins its parts and lays the controls out for the window's size. The
 * constructor creates the session, the panels, the controllers and the command objects in an order
 * where later steps take references to what earlier ones made, then connects them to one another.
 * The toggles for the hint bar and spell checking do not act directly: they change a preference,
 * and the followers set in followPreferences() bring the window into line. Resizes and state
 * changes lead to layOutForWindowState(), which measures the controls in twips, gets their new
 * places from WindowLayout and applies them.
 */
#include "app/mainwindow.h"

#include "app/appearance.h"
#include "app/closesteps.h"
#include "app/commandavailability.h"
#include "app/windowlayout.h"
#include "cards/backupcommands.h"
#include "cards/browsepanel.h"
#include "cards/browsing.h"
#include "cards/cardfiles.h"
#include "cards/cardfiletitle.h"
#include "cards/cardsession.h"
#include "cards/deletedcards.h"
#include "cards/editrecovery.h"
#include "cards/recoveryslot.h"
#include "clipboard/clipboardcommands.h"
#include "editing/cardediting.h"
#include "editing/cardview.h"
#include "editing/deletedcardcommand.h"
#include "editing/formatting.h"
#include "editing/richtextbox.h"
#include "editing/undocommands.h"
#include "exchange/exportcommands.h"
#include "favourites/favouritecommands.h"
#include "favourites/favouritemenu.h"
#include "favourites/recentcommands.h"
#include "favourites/recentlist.h"
#include "files/filemanagercommands.h"
#include "help/helpcommands.h"
#include "import/importcommands.h"
#include "jet/jetfileopening.h"
#include "jet/jettemplateimport.h"
#include "language/personalwordlist.h"
#include "language/spellchecking.h"
#include "pictures/divisionlayout.h"
#include "pictures/picturecommands.h"
#include "pictures/picturepanel.h"
#include "platform/keptfolders.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widgetgeometry.h"
#include "printing/printcommands.h"
#include "search/cardlistcommand.h"
#include "search/findallcommand.h"
#include "search/searchcontroller.h"
#include "search/searchpanel.h"
#include "settings/settingscommands.h"
#include "templates/activetemplate.h"
#include "templates/templatechooser.h"
#include "templates/templatecommands.h"
#include "templates/templatepanel.h"
#include "ui/commandregistry.h"
#include "ui/controlhints.h"
#include "ui/hintbar.h"
#include "ui/toolbar.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QResizeEvent>

namespace mirvano {

namespace {
// Client area in twips with the hint bar hidden; the window adds its frame (705 twips high).
constexpr int clientWidth = 8175;
constexpr int clientHeight = 5535;
// The window grows by 280 twips when the hint bar shows (6240 -> 6520).
constexpr int hintBarGrowth = 280;
// heightTwips() adds it to the client height: 5535 + 705 = 6240 without the hint bar, 5815 + 705 =
// 6520 with it.
constexpr int frameHeight = 705;
} // namespace

// The order of the calls below is a rule. The panels need the session and the commands, the
// controllers need the panels, and the file, settings and help commands and the keepers need the
// controllers. The connect steps and followPreferences() use pointers that all of these have set,
// so they come after them.
MainWindow::MainWindow(Prompts& prompts, SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), m_prompts(prompts), m_preferencesStore(settings), m_preferences(m_preferencesStore)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Prompts::programTitle());
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(m_client);
    m_session = std::make_unique<CardSession>();
    m_commands = std::make_unique<CommandRegistry>(menuBar());
    m_activeTemplate = std::make_unique<ActiveTemplate>();
    m_spelling = std::make_unique<SpellChecking>(m_prompts, PersonalWordList::defaultPath());
    createPanels();
    createControllers();
    createFileCommands();
    createSettingsCommands(settings);
    createHelpCommands();
    createKeepers();
    connectCardFileCommands();
    connectBrowsing();
    connectHintBar();
    followPreferences();
    updateClientSize();
}

MainWindow::~MainWindow()
{
    // An orderly end leaves nothing to recover; only a crash or a kill leaves the slot's files.
    m_editRecovery->finish();
    m_deletedCards->clear();
    // The edit file and the folder of deleted cards both lie at paths the slot gave out, so their
    // keepers finish with them before the slot removes what is left.
    m_recoverySlot->removeAll();
    // The panels unbind their boxes from the session's navigator: they go first.
    delete m_client;
}

// The panels are children of m_client, which is why deleting it in the destructor takes them
// along.
void MainWindow::createPanels()
{
    m_toolbar = new Toolbar(*m_commands, m_client);
    m_cardView = new CardView(*m_session, m_client);
    m_cardView->setReservedShortcuts(m_commands->shortcuts());
    m_picturePanel = new PicturePanel(*m_session, *m_commands, m_workingFolder, m_client);
    // The text box and the picture share one area. The picture panel works out the text box's
    // part, and the card view, which owns the box, applies it.
    connect(m_picturePanel, &PicturePanel::textBoxLaidOut, m_cardView, &CardView::setTextBoxLayout);
    m_browsePanel = new BrowsePanel(*m_session, m_client);
    m_searchPanel = new SearchPanel(*m_session, m_client);
    m_templatePanel = new TemplatePanel(*m_session, m_client);
    // The top is given so that the bar's lower edge falls at 5535 + 280 = 5815 twips, the client
    // height with the bar shown.
    m_hintBar = new HintBar(m_client, clientHeight + hintBarGrowth - HintBar::heightTwips, clientWidth);
    m_availability = new CommandAvailability(*m_commands, *m_session, this);
    // Each panel enters its own controls in the shared map. layOutForWindowState() looks up the
    // controls there by number, so a control must be entered before the first layout.
    m_toolbar->nameControls(m_controls);
    m_hintBar->nameControls(m_controls);
    m_cardView->nameControls(m_controls);
    m_picturePanel->nameControls(m_controls);
    m_browsePanel->nameControls(m_controls);
    m_searchPanel->nameControls(m_controls);
    m_templatePanel->nameControls(m_controls);
    m_controlHints =
        new ControlHints(m_controls, m_client, [this] { return m_picturePanel->pictureReference(); });
}

// The order follows the references handed over: the search comes before the editing, which takes
// its state, and the editing comes before the formatting, the templates and the clipboard, which
// take the editing itself.
void MainWindow::createControllers()
{
    CardSession& session = *m_session;
    m_recentList = std::make_unique<RecentList>(m_preferences, *m_commands);
    m_favouriteMenu = new FavouriteMenu(m_preferences, *m_commands, session, this);
    m_search = new SearchController(session, *m_searchPanel, m_prompts, *this);
    m_cardFiles = new CardFiles(CardFiles::Parts{
        session, m_prompts, m_preferences.value(), m_workingFolder, *this,
        [this](const QString& path, const QString& title) { return convertOlderFile(path, title); }});
    // The source given when a file is opened travels with the signal and decides two things
    // separately: whether the path joins the recent list, and whether the template named after the
    // file is loaded.
    connect(m_cardFiles, &CardFiles::opened, this, [this](const QString& path, CardFiles::Source source) {
        if (CardFiles::joinsRecentList(source))
            m_recentList->push(path);
        if (CardFiles::loadsOwnTemplate(source))
            m_activeTemplate->loadByName(CardFileTitle::templateName(path));
    });
    m_browsing = new Browsing(session, *m_hintBar, m_prompts);
    // The template's parts are passed as a function, so they are fetched when a card needs them
    // and a template loaded later is the one used.
    m_editing = new CardEditing(CardEditing::Parts{session, m_prompts, *m_cardView,
                                                   [this] { return m_activeTemplate->rtfParts(); },
                                                   m_preferences.value(), m_search->state()});
    m_formatting = new Formatting(
        Formatting::Parts{session, *m_editing, *m_cardView, *m_commands, m_prompts, m_preferences});
    // Owned by the card view.
    new UndoCommands(session, *m_cardView, *m_commands);
    m_cardList = new CardListCommand(session, m_prompts, m_preferences, *this);
    m_findAll = new FindAllCommand(session, m_prompts, m_preferences, *this);
    m_closeSteps = std::make_unique<CloseSteps>(CloseSteps::Parts{session, m_prompts, m_preferences, *this});
    // Set here and not in the constructor of CardFiles, because the editing did not exist yet when
    // m_cardFiles was made.
    m_cardFiles->setBeforeOpening([this] { return m_editing->finishBeforeOpening(); });
    // importOlderTemplates is passed without an object, so it must stay a static member. The
    // spelling is made in the constructor, before this step.
    m_templates = new TemplateCommands(TemplateCommands::Parts{
        session, m_prompts, *m_commands, *m_templatePanel, *m_editing, *m_activeTemplate,
        m_preferences.value(), m_workingFolder, importOlderTemplates, *m_spelling, *this});
    // Owned by the picture panel.
    auto* pictures = new PictureCommands(PictureCommands::Parts{
        session, *m_picturePanel, *m_commands, m_prompts, m_preferences.value(), m_workingFolder, *this});
    connect(pictures, &PictureCommands::hintRequested, m_hintBar, &HintBar::write);
    m_printing = new PrintCommands(PrintCommands::Parts{session, *m_commands, m_prompts, *this});
    m_exports = new ExportCommands(ExportCommands::Parts{session, *m_commands, m_prompts, *this});
    m_clipboard = new ClipboardCommands(
        ClipboardCommands::Parts{session, *m_editing, *m_cardView, *m_commands, m_prompts});
    // Comes after m_editing is set, since the boxes' callback goes through it when a suggestion is
    // about to be written.
    createSpellChecking();
}

void MainWindow::createSpellChecking()
{
    // A suggestion is written as typing is: the shown card goes into edit mode first.
    for (RichTextBox* box : m_cardView->boxes())
        m_spelling->attach(*box, [this] { return m_editing->ensureEditMode(CardEditing::OnEmpty::Stop); });
    QAction* item = m_commands->action(Command::SpellCheck);
    // Without a working checker the item is greyed out. The reason goes to the settings commands
    // in createSettingsCommands().
    item->setEnabled(m_spelling->isAvailable());
    // The toggle changes the preference and nothing else; the follower in followPreferences()
    // turns the checking on or off. That follower also calls setChecked(), but with the state the
    // item already has, so toggled is not sent again and the circle ends.
    connect(item, &QAction::toggled, this,
            [this](bool on) { m_preferences.change([on](Preferences& p) { p.spellCheck = on; }); });
}

TemplateEditor::Import MainWindow::importOlderTemplates(const QString& olderStorePath,
                                                        const QString& storePath)
{
    // One text field carries both outcomes: a summary of what was imported on success, the error
    // otherwise. The flag beside it tells the caller which it is.
    const JetTemplateImport::Result result = JetTemplateImport::run(olderStorePath, storePath);
    return {result.imported, result.imported ? JetTemplateImport::summary(result) : result.error};
}

CardFiles::Conversion MainWindow::convertOlderFile(const QString& path, const QString& title)
{
    // Translates the three outcomes of the Jet offer for CardFiles. A file that is not Jet gives a
    // default Conversion, a converted one gives the path to use in place of the old, and the last
    // case leaves the switch for the return below, with no path.
    const JetFileOpening::Result jet = JetFileOpening(m_prompts, *this).offer(path, title);
    switch (jet.outcome) {
    case JetFileOpening::Outcome::NotJet:
        return {};
    case JetFileOpening::Outcome::Converted:
        return {CardFiles::Conversion::Outcome::Converted, jet.path};
    case JetFileOpening::Outcome::NotConverted:
        break;
    }
    return {CardFiles::Conversion::Outcome::NotConverted, {}};
}

void MainWindow::createFileCommands()
{
    // Makes an opening function that remembers where the request came from. The inner lambda
    // copies source, since it is called long after opener and its argument are gone. The source
    // comes back in the opened signal and steers the recent list and the template.
    const auto opener = [this](CardFiles::Source source) {
        return [this, source](const QString& path) { return m_cardFiles->open(path, source); };
    };
    m_favourites = new FavouriteCommands(
        FavouriteCommands::Parts{*m_session, m_prompts, *m_commands, m_preferences, m_workingFolder,
                                 opener(CardFiles::Source::Favourite), *this},
        this);
    m_recentCommands =
        new RecentCommands(*m_recentList, *m_commands, opener(CardFiles::Source::RecentEntry), this);
    m_fileManager = new FileManagerCommands(
        FileManagerCommands::Parts{*m_session, m_prompts, *m_commands, m_preferences, m_workingFolder,
                                   opener(CardFiles::Source::FileManager), *this},
        this);
}

// Most of what the commands need from other parts is passed as functions that run when called. The
// reason why spell checking is unavailable is different: it is asked for here, once, while the
// window is being built.
void MainWindow::createSettingsCommands(SettingsStore& settings)
{
    m_settingsCommands = new SettingsCommands(
        SettingsCommands::Parts{m_prompts, *m_commands, m_preferences, settings, m_workingFolder,
                                [this] { return m_formatting->dialogColour(); },
                                [this](const QColor& colour) { m_formatting->setDialogColour(colour); },
                                [this] { return m_closeSteps->settlePendingCard(); },
                                [this] { m_closeSteps->quit(); },
                                [this](QWidget* over) { return TemplateChooser::choose(m_prompts, over); },
                                m_spelling->checker().unavailableReason(), *this},
        this);
}

void MainWindow::createHelpCommands()
{
    m_helpCommands = new HelpCommands(HelpCommands::Parts{*m_session, m_prompts, *m_commands, m_preferences,
                                                          [this] { m_cardFiles->openWithDialog(); }, *this},
                                      this);
}

void MainWindow::createKeepers()
{
    // Made first, because the edit recovery and the deleted cards below take their paths from it.
    m_recoverySlot = std::make_unique<RecoverySlot>(KeptFolders::recovery());
    m_editRecovery = std::make_unique<EditRecovery>(*m_session, m_recoverySlot->editFile());
    // All the card view's boxes report to the same keeper, so a change in the title, the text or
    // the source is noted alike.
    for (RichTextBox* box : m_cardView->boxes())
        connect(box, &QTextEdit::textChanged, m_editRecovery.get(), &EditRecovery::noteChange);
    connect(m_editRecovery.get(), &EditRecovery::writeFailed, this, [this](const QString& reason) {
        // Both values go into one arg() call, so a percent sign in the path cannot be taken for
        // the place of the reason.
        m_prompts.message(
            QStringLiteral("Muokattavaa korttia ei voitu kirjoittaa palautustiedostoon\n%1\n\n%2 Kortti on "
                           "yhä ikkunassa; tallenna se, niin se ei katoa.")
                .arg(m_recoverySlot->editFile(), reason),
            QStringLiteral("Huom!"), PromptIcon::Exclamation, PromptButtons::Ok);
    });
    m_deletedCards = std::make_unique<DeletedCards>(m_recoverySlot->deletedFolder());
    m_deletedCardCommand = new DeletedCardCommand(*m_session, *m_commands, m_prompts, *m_deletedCards, this);
    // A restored card may differ in its picture and division from the one shown before, so the
    // picture area is laid out and the division menu marked again, as after cardSettled in
    // connectBrowsing().
    connect(m_deletedCardCommand, &DeletedCardCommand::cardRestored, m_picturePanel, [this] {
        m_picturePanel->layOut();
        m_picturePanel->markDivisionMenu();
    });
    m_backups =
        new BackupCommands(BackupCommands::Parts{*m_session, m_prompts, *m_commands, *m_cardFiles, *this},
                           KeptFolders::backups());
    // No pointer is kept: the window is the parent and deletes it.
    new ImportCommands(ImportCommands::Parts{m_prompts, *m_commands, *m_cardFiles, m_workingFolder, *this},
                       this);
}

template <class Slot> void MainWindow::onTriggered(Command command, Slot slot)
{
    // The window is the connection's context, so the slot is dropped when the window goes. A slot
    // without parameters fits too, as Qt leaves out the triggered signal's checked value.
    connect(m_commands->action(command), &QAction::triggered, this, slot);
}

void MainWindow::connectCardFileCommands()
{
    onTriggered(Command::OpenCardFile, [this] { m_cardFiles->openWithDialog(); });
    onTriggered(Command::NewCardFile, [this] { m_cardFiles->createWithDialog(); });
    onTriggered(Command::Quit, [this] { m_closeSteps->quit(); });
}

void MainWindow::connectBrowsing()
{
    onTriggered(Command::CountCards, [this] { m_browsing->countCards(); });
    onTriggered(Command::CardList, [this] { m_cardList->run(); });
    onTriggered(Command::FindAll, [this] { m_findAll->run(); });
    connect(m_findAll, &FindAllCommand::exportRequested, m_exports,
            [this](const QList<qint64>& rowIds) { m_exports->exportCards(rowIds); });
    connect(m_findAll, &FindAllCommand::hitShown, m_cardView,
            [this](CardField field, int position, int length) {
                // int(field) picks the box, so this order must match the values of CardField. A
                // field added there needs a place here, or the index runs past the end.
                constexpr CardView::Box boxes[] = {CardView::Box::Title, CardView::Box::Text,
                                                   CardView::Box::Source};
                m_cardView->select(boxes[int(field)], position, length);
            });
    connect(m_browsePanel, &BrowsePanel::newOrSaveClicked, m_editing, &CardEditing::newOrSave);
    connect(m_browsePanel, &BrowsePanel::deleteOrCancelClicked, m_editing, &CardEditing::deleteOrCancel);
    connect(m_editing, &CardEditing::searchRequested, m_search, &SearchController::searchNext);
    // The card search's hits go to two boxes: a hit in the text selects there, and one in another
    // field selects in the title. The find-all hits above can also lie in the source.
    connect(m_search, &SearchController::hitFound, m_cardView,
            [this](CardField field, int position, int length) {
                m_cardView->select(field == CardField::Text ? CardView::Box::Text : CardView::Box::Title,
                                   position, length);
            });
    // When the editing settles on a card, the picture area and the division menu are brought up to
    // date with it.
    connect(m_editing, &CardEditing::cardSettled, m_picturePanel, [this] {
        m_picturePanel->layOut();
        m_picturePanel->markDivisionMenu();
    });
    // After the user opens a file or counts the cards, the focus goes to the search word, ready
    // for typing.
    connect(m_cardFiles, &CardFiles::openedByUser, m_searchPanel, &SearchPanel::focusWordBox);
    connect(m_browsing, &Browsing::countShown, m_searchPanel, &SearchPanel::focusWordBox);
    connect(m_templatePanel, &TemplatePanel::autoAddToggled, this,
            [this](bool on) { m_preferences.change([on](Preferences& p) { p.autoAddTemplate = on; }); });
}

void MainWindow::connectHintBar()
{
    // Takes the same way round as spell checking: preference, follower, showHintBar(). The
    // setChecked() there finds the item already in that state and sends nothing more.
    connect(m_commands->action(Command::HintBar), &QAction::toggled, this,
            [this](bool on) { m_preferences.change([on](Preferences& p) { p.hintBar = on; }); });
    connect(m_toolbar, &Toolbar::hintRequested, m_hintBar, &HintBar::write);
    connect(m_controlHints, &ControlHints::hintRequested, m_hintBar, &HintBar::write);
    // Shared by the toolbar and the other controls, so that the pointer leaving for empty
    // background clears both the toolbar's images and the hint, whichever of them reports it.
    const auto overBackground = [this] {
        m_toolbar->leaveImages();
        m_hintBar->clear();
    };
    connect(m_toolbar, &Toolbar::backgroundPointerMoved, this, overBackground);
    connect(m_controlHints, &ControlHints::backgroundPointerMoved, this, overBackground);
    // Like the background case, except that the browse bar puts up its own hint where the other
    // clears the bar.
    connect(m_browsePanel, &BrowsePanel::navigatorPointerMoved, this, [this] {
        m_toolbar->leaveImages();
        m_browsing->showNavigatorHint();
    });
    for (const WindowControl box :
         {WindowControl::TitleBox, WindowControl::TextBox, WindowControl::SourceBox}) {
        // A scroll area receives mouse presses in its viewport and not in itself, so the viewport
        // is what the toolbar watches. A control that is not a scroll area is passed over.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(m_controls.at(box)))
            m_toolbar->resetImagesOnPressIn(area->viewport());
    }
}

void MainWindow::followPreferences()
{
    // The lambdas below run long after this function has returned. They refer to the object behind
    // now, not to the local name, so value() must return a reference to an object that stays in
    // place and is updated there.
    const Preferences& now = m_preferences.value();
    m_preferences.follow(Setting::AutoAddTemplate, m_templatePanel,
                         [this, &now] { m_templatePanel->setAutoAdd(now.autoAddTemplate); });
    m_preferences.follow(Setting::TextMargin, m_cardView,
                         [this, &now] { m_cardView->setTextMarginTwips(now.textMarginTwips); });
    m_preferences.follow(Setting::BigBrowseButtons, m_browsePanel,
                         [this, &now] { m_browsePanel->setBigNavigator(now.bigBrowseButtons); });
    m_preferences.follow(Setting::HintBar, this, [this, &now] { showHintBar(now.hintBar); });
    // The preference can also change by other ways than the menu, so the item's mark is set along
    // with the checking.
    m_preferences.follow(Setting::SpellCheck, this, [this, &now] {
        m_spelling->setOn(now.spellCheck);
        m_commands->action(Command::SpellCheck)->setChecked(now.spellCheck);
    });
    m_preferences.follow(Setting::TagTips, m_toolbar, [this, &now] { m_toolbar->setTagTipsOn(now.tagTips); });
    m_preferences.follow(Setting::CardBackground, this, [this] { applyColours(); });
    // The dialogs' colour starts as the label colour and follows it; a new background leaves it.
    m_preferences.follow(Setting::LabelColour, this, [this] {
        applyColours();
        m_formatting->setDialogColour(Appearance::labelColour(m_preferences.value(), *m_client));
    });
    m_preferences.follow(Setting::BackgroundPicture, this,
                         [this, &now] { Appearance::applyBackgroundPicture(now, *m_client); });
    // Loading replaces the stored entries as a whole, so the recent list is shown again from them.
    connect(&m_preferences, &LivePreferences::loaded, this, [this] { m_recentList->showStoredEntries(); });
}

void MainWindow::applyColours()
{
    // Labels live in four panels. Their lists are joined into one, so that a change of the label
    // colour reaches them together.
    Appearance::applyColours(m_preferences.value(),
                             Appearance::Parts{*m_client, *m_cardView, *m_searchPanel,
                                               m_cardView->labels() + m_searchPanel->labels() +
                                                   m_templatePanel->labels() + m_picturePanel->labels()});
}

void MainWindow::showHintBar(bool visible)
{
    // Must come before updateClientSize(), which reads isOn() to choose between 5535 and 5815
    // twips of height.
    m_hintBar->setOn(visible);
    m_commands->action(Command::HintBar)->setChecked(visible);
    // A minimised window is laid out when it comes back.
    if (windowState() & Qt::WindowMinimized)
        return;
    updateClientSize();
    // In these states updateClientSize() leaves the client's size as it is, so no resize follows
    // that would lay the controls out; it is done here.
    if (windowState() & Qt::WindowMaximized || isEnlarged())
        layOutForWindowState();
}

QSize MainWindow::designClientSize() const
{
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and 8175 by 5535 twips become 545 by
    // 369 pixels. The height depends on whether the hint bar is shown.
    return {Twips::toPixels(clientWidth, logicalDpiX()), Twips::toPixels(m_clientHeightTwips, logicalDpiY())};
}

bool MainWindow::isEnlarged() const
{
    // Sizes set by the window system do not count as the user's own; callers test for the
    // maximised state themselves.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return false;
    const QSize design = designClientSize();
    // One larger side is enough.
    return m_client->width() > design.width() || m_client->height() > design.height();
}

void MainWindow::updateClientSize()
{
    // A window at its design size follows the hint bar's growth; one the user made bigger keeps its size.
    const bool atDesignSize = !isEnlarged();
    // Changed after isEnlarged() was asked, because that compares with the old height. When the
    // bar is hidden, a client still 5815 twips high would look enlarged against the new 5535 and
    // would not shrink.
    m_clientHeightTwips = clientHeight + (m_hintBar->isOn() ? hintBarGrowth : 0);
    // The user can make the window bigger than the design but not smaller. This also restores the
    // minimum that layOutForWindowState() takes away while the window is maximised.
    m_client->setMinimumSize(designClientSize());
    m_client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (atDesignSize && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        m_client->resize(designClientSize());
        adjustSize();
    }
}

// Reckoned from the design height, so it does not change when the user makes the window bigger.
int MainWindow::heightTwips() const
{
    return m_clientHeightTwips + frameHeight;
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        layOutForWindowState();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A maximised window and a normal one the user made bigger both spread the controls over it;
    // one back at its design size puts them back.
    layOutForWindowState();
}

// Works in one pass: settle the client's limits, measure the controls, let WindowLayout compute,
// then apply the result. It can be entered again through resizeEvent() when updateClientSize()
// changes the size.
void MainWindow::layOutForWindowState()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (maximised) {
        // Lets the client fit a screen smaller than the design size, where the normal minimum
        // would push its edges out of the window.
        m_client->setMinimumSize(0, 0);
        m_client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (!isEnlarged()) {
        updateClientSize();
    }
    // Asked again after the limits were settled, since updateClientSize() may have changed the
    // client's size and the design height. The maximised state needs its own test because
    // isEnlarged() answers false for it.
    const bool spread = maximised || isEnlarged();
    WindowLayout::State state;
    // The numbers of WindowControl index the map, the state and the result alike, so they must run
    // from 0 to windowControlCount - 1 without gaps.
    for (int i = 0; i < windowControlCount; ++i)
        state.current[std::size_t(i)] = WidgetGeometry::twipsOf(m_controls.at(WindowControl(i)));
    state.hintBarShown = m_hintBar->isOn();
    state.hintBarHeight = HintBar::heightTwips;
    state.bigNavigator = m_preferences.value().bigBrowseButtons;
    state.pictureIndicatorShown = m_picturePanel->indicatorShown();
    state.wholePicture = m_picturePanel->division() == PictureDivision::Whole;
    // The spread layout is computed from the whole window with its frame, turned into twips like
    // the rest; the normal one needs no window size.
    const QSize frame = frameGeometry().size();
    const WindowLayout::Result result =
        spread ? WindowLayout::maximised(state, QSize(Twips::fromPixels(frame.width(), logicalDpiX()),
                                                      Twips::fromPixels(frame.height(), logicalDpiY())))
               : WindowLayout::normal(state);
    // An empty optional means leave this alone: a control without a new rectangle keeps its place,
    // and one without a visibility value stays shown or hidden as it was.
    for (int i = 0; i < windowControlCount; ++i) {
        QWidget* control = m_controls.at(WindowControl(i));
        if (const std::optional<QRect>& place = result.geometry[std::size_t(i)])
            WidgetGeometry::place(control, place->left(), place->top(), place->width(), place->height());
        if (const std::optional<bool>& shown = result.visible[std::size_t(i)])
            control->setVisible(*shown);
    }
    // A negative margin stands for no change.
    if (result.titleRightMargin >= 0)
        m_cardView->box(CardView::Box::Title)->setRightMarginTwips(result.titleRightMargin);
    // The hint bar keeps to the bottom of the window.
    QWidget* hintBar = m_controls.at(WindowControl::HintBar);
    // At the design size the bar has a fixed place, its lower edge at 5815 twips. When spread, it
    // is measured from the client's real bottom and takes the full width, replacing any place the
    // loop above gave it.
    if (!spread)
        WidgetGeometry::place(hintBar, 0, clientHeight + hintBarGrowth - HintBar::heightTwips, clientWidth,
                              HintBar::heightTwips);
    else
        WidgetGeometry::place(hintBar, 0,
                              Twips::fromPixels(m_client->height(), logicalDpiY()) - HintBar::heightTwips,
                              Twips::fromPixels(m_client->width(), logicalDpiX()), HintBar::heightTwips);
    // The text box and the picture share the text box's new place.
    const std::size_t textBox = std::size_t(WindowControl::TextBox);
    // If the layout gave the text box no new rectangle, the one measured at the start still holds
    // and is used. spread is passed on so that the picture panel knows which kind of layout its
    // area belongs to.
    m_picturePanel->setCardArea(CardArea{result.geometry[textBox].value_or(state.current[textBox]), spread});
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close steps decide: when they answer false, the event is ignored and the window stays
    // open.
    if (m_closeSteps->run())
        event->accept();
    else
        event->ignore();
}

} // namespace mirvano
