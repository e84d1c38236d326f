/*
 * Opens the find-all window for the current card file and takes the user from a hit in it to the
 * card itself. run() reuses the window while it belongs to the same card file; otherwise it has
 * the index prepared first, then creates, wires and places a new one. The window's signals lead
 * back here: a chosen hit moves the session's navigator and then goes out as hitShown, while a
 * change to the forms choice prepares the index again.
 */
#include "search/findallcommand.h"

#include "cards/cardsession.h"
#include "platform/prompts.h"
#include "platform/waitcursor.h"
#include "platform/walkprogressdialog.h"
#include "search/findallwindow.h"
#include "searchindex/searchindex.h"
#include "searchindex/wordforms.h"
#include "settings/livepreferences.h"

#include <QScreen>

#include <algorithm>

namespace mirvano {

namespace {

// Beside the main window where the screen has room (right, then left), so the card it shows stays
// in sight; otherwise over the main window's lower right.
void placeBeside(QWidget& window, const QWidget& main)
{
    const QRect frame = main.frameGeometry();
    const QScreen* screen = main.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // Before it is first shown the window has no frame yet: room is left for a title bar.
    constexpr int titleBar = 40;
    const QSize size = window.frameGeometry().size() + QSize(0, window.isVisible() ? 0 : titleBar);
    constexpr int gap = 8;
    QPoint at(frame.right() + gap, frame.top());
    // With room 0 to 1919, a frame from 900 to 1699 and a window 500 wide, the right side would
    // need 1708 + 500, so x becomes 900 - 8 - 500 = 392. With the frame's left at 300 that gives
    // -208, and the window goes to the screen's lower right corner instead.
    if (!room.isEmpty() && at.x() + size.width() > room.right()) {
        at.setX(frame.left() - gap - size.width());
        if (at.x() < room.left())
            at = QPoint(room.right() - size.width(), room.bottom() - size.height());
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a window taller than the room is aligned to its top.
    if (!room.isEmpty())
        at = QPoint(std::max(at.x(), room.left()),
                    std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    window.move(at);
}

} // namespace

FindAllCommand::FindAllCommand(CardSession& session, Prompts& prompts, LivePreferences& preferences,
                               QWidget& window)
    : QObject(&session), m_session(session), m_prompts(prompts), m_preferences(preferences), m_parent(window)
{
    connect(&session, &CardSession::cardFileChanged, this, &FindAllCommand::closeWindow);
}

FindAllCommand::~FindAllCommand()
{
    // The window is a child of the main window, not of this object, so it must be deleted here.
    closeWindow();
}

FindAllWindow* FindAllCommand::openWindow() const
{
    return m_window.data();
}

void FindAllCommand::closeWindow()
{
    // Deleting clears the QPointer, and with no window open this deletes null, which does nothing.
    delete m_window.data();
}

void FindAllCommand::prepareIndex()
{
    // A file that cannot be written is searched by the walk, and so is one whose index is not built.
    const std::unique_ptr<SearchIndex> index = SearchIndex::open(m_session.cardFilePath());
    if (!index)
        return;
    index->useForms(m_forms, m_preferences.value().findAllForms);
    const SearchIndex::State state = index->state();
    if (state != SearchIndex::State::Missing && state != SearchIndex::State::Damaged)
        return;
    const WaitCursor wait;
    const CardSession::Walk walk(m_session);
    RecordNavigator& cards = m_session.navigator();
    WalkProgressDialog progress(&m_parent, QStringLiteral("Luodaan hakemistoa"), 0, cards.lastRowId());
    static_cast<void>(index->build([&progress](qint64 rowId) { return progress.reached(rowId); }));
}

void FindAllCommand::run()
{
    if (!m_session.hasCardFile())
        return;
    if (m_window && m_window->cardFile() != m_session.cardFilePath())
        closeWindow();
    if (!m_window) {
        // Made before prepareIndex(), which hands it to the index, and kept for later windows.
        if (!m_forms)
            m_forms = std::make_shared<const WordForms>();
        prepareIndex();
        m_window = new FindAllWindow(m_session.cardFilePath(), m_preferences, m_forms, &m_parent);
        // The window asks its query again after the build.
        connect(m_window, &FindAllWindow::formsChosen, this, &FindAllCommand::prepareIndex);
        // Closing destroys the window and empties m_window, so the next run() prepares the index
        // again.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_window, &FindAllWindow::showCardRequested, this, &FindAllCommand::show);
        connect(m_window, &FindAllWindow::exportRequested, this, &FindAllCommand::exportRequested);
        placeBeside(*m_window, m_parent);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->focusWordBox();
}

void FindAllCommand::show(qint64 rowId, CardField field, int position, int length)
{
    if (m_session.isEditing()) {
        m_prompts.message(QStringLiteral("Tallenna tai peruuta ensin kortin muokkaus."),
                          QStringLiteral("Etsi kaikki"), PromptIcon::Information, PromptButtons::Ok);
        return;
    }
    RecordNavigator& cards = m_session.navigator();
    {
        // The walk ends with this block, before hitShown is emitted. A card that is already
        // current is not moved to again.
        const CardSession::Walk walk(m_session);
        if (rowId != cards.currentRowId() && !cards.moveToRowId(rowId)) {
            m_prompts.message(QStringLiteral("Korttia ei enää ole kortistossa."),
                              QStringLiteral("Etsi kaikki"), PromptIcon::Information, PromptButtons::Ok);
            return;
        }
    }
    Q_EMIT hitShown(field, position, length);
}

} // namespace mirvano
