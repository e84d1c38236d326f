/*
 * Walks the card titles into a list, opens a modal dialog over it and gives back the row id of the
 * card to show. showCardList runs the whole command: it builds the list under a progress dialog,
 * tells of trouble, then opens the window. The window keeps two views in one place, one per order,
 * and the check box state says which of them counts. Toggling the box swaps the views, and the
 * hidden one gives up its model while its selection is kept aside. Both buttons store the order
 * before they end the dialog.
 */
#include "search/cardlistwindow.h"

#include "cards/browsing.h"
#include "cards/recordnavigator.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"
#include "platform/walkprogressdialog.h"
#include "search/cardlistmodel.h"
#include "settings/livepreferences.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QScreen>

namespace mirvano {

namespace {

// Design geometry of Form9 in twips, on the client area.
constexpr QSize formSize(4830, 4125);
constexpr QRect frame1Place(45, 45, 4725, 3375);
// List1 and List2 lie in the same place; one of them is shown.
constexpr QRect listPlace(165, 300, 4485, 2985);
constexpr QRect fetchPlace(210, 3555, 1485, 435);
constexpr QRect closePlace(1755, 3555, 1485, 435);
constexpr QRect check1Place(3285, 3615, 1410, 300);

} // namespace

CardListWindow::CardListWindow(CardList cards, LivePreferences& preferences, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_cards(std::move(cards)), m_preferences(preferences)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Lista korteista"));
    setModal(true);
    setupControls();
    setupWiring();
    // Comes last: it swaps the lists through the box's toggled signal, which does nothing before
    // setupWiring has connected it.
    applyStoredOrder();
}

CardListWindow::~CardListWindow() = default;

void CardListWindow::setupControls()
{
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the form is 322 by 275 pixels.
    const qreal dpi = logicalDpiX();
    const auto place = [dpi](QWidget* control, const QRect& twips) {
        control->setGeometry(Twips::toPixels(twips, dpi));
    };
    setFixedSize(Twips::toPixels(formSize.width(), dpi), Twips::toPixels(formSize.height(), dpi));

    const QString caption = QStringLiteral("Kortteja on %1 kappaletta.").arg(m_cards.cardCount());
    m_countFrame = new QGroupBox(caption, this);
    m_countFrame->setObjectName(QStringLiteral("Frame1"));
    m_countFrame->setAccessibleName(caption);
    place(m_countFrame, frame1Place);

    m_tableOrder = new CardListModel(m_cards, CardListModel::TableOrder, this);
    m_alphabetical = new CardListModel(m_cards, CardListModel::Alphabetical, this);
    const auto makeList = [&](const QString& name, const QString& accessibleName, CardListModel* model) {
        auto* list = new QListView(this);
        list->setObjectName(name);
        list->setAccessibleName(accessibleName);
        list->setModel(model);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setUniformItemSizes(true);
        place(list, listPlace);
        return list;
    };
    m_tableOrderList =
        makeList(QStringLiteral("List2"), QStringLiteral("Kortit taulukon järjestyksessä"), m_tableOrder);
    m_alphabeticalList =
        makeList(QStringLiteral("List1"), QStringLiteral("Kortit aakkosjärjestyksessä"), m_alphabetical);
    // Taken before detachHidden, because setModel gives a view a new selection model and
    // selectionModel() would then return that one.
    m_tableOrderSelection = m_tableOrderList->selectionModel();
    m_alphabeticalSelection = m_alphabeticalList->selectionModel();
    m_alphabeticalList->hide();
    detachHidden(m_alphabeticalList);

    m_fetchButton = new QPushButton(QStringLiteral("Hae kortti"), this);
    m_fetchButton->setObjectName(QStringLiteral("Command1(0)"));
    m_fetchButton->setAccessibleName(m_fetchButton->text());
    m_fetchButton->setDefault(true);
    m_fetchButton->setEnabled(false);
    place(m_fetchButton, fetchPlace);

    m_closeButton = new QPushButton(QStringLiteral("Sulje"), this);
    m_closeButton->setObjectName(QStringLiteral("Command1(1)"));
    m_closeButton->setAccessibleName(m_closeButton->text());
    // With auto default on, this button would become the default one when focused, and Enter would
    // close instead of fetch.
    m_closeButton->setAutoDefault(false);
    place(m_closeButton, closePlace);

    m_alphabeticalBox = new QCheckBox(QStringLiteral("Aakkosjärjestys"), this);
    m_alphabeticalBox->setObjectName(QStringLiteral("Check1"));
    m_alphabeticalBox->setAccessibleName(m_alphabeticalBox->text());
    place(m_alphabeticalBox, check1Place);
    fitCaption();
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());

    m_tableOrderList->setFocus();
}

void CardListWindow::fitCaption()
{
    // "Aakkosjärjestys" needs more room than its place leaves in most fonts: the box takes its
    // caption's width, and the window, its frame and its lists grow by what it lacks.
    const int margin = m_alphabeticalBox->x() - m_closeButton->geometry().right();
    // At 96 dpi the box starts at 219, the margin is 4 and the window is 322 wide: a hint of 120
    // gives 219 + 120 + 4 - 322 = 21 pixels to add.
    const int extra = m_alphabeticalBox->x() + m_alphabeticalBox->sizeHint().width() + margin - width();
    // Done before the early return: at 96 dpi a hint of 97 gives an extra of -2, yet the box is 94
    // wide and still has to grow.
    m_alphabeticalBox->resize(std::max(m_alphabeticalBox->width(), m_alphabeticalBox->sizeHint().width()),
                              m_alphabeticalBox->height());
    if (extra <= 0)
        return;
    for (QWidget* grown : std::initializer_list<QWidget*>{m_countFrame, m_tableOrderList, m_alphabeticalList})
        grown->resize(grown->width() + extra, grown->height());
    setFixedSize(width() + extra, height());
}

void CardListWindow::setupWiring()
{
    // Connects the kept selection models, not what the views hold now: the hidden view has a
    // placeholder that attachShown deletes. The kept ones go back into their views, so one
    // connection lasts.
    for (QItemSelectionModel* selection : {m_alphabeticalSelection, m_tableOrderSelection})
        connect(selection, &QItemSelectionModel::selectionChanged, this, &CardListWindow::titleSelected);
    for (QListView* list : {m_alphabeticalList, m_tableOrderList}) {
        connect(list, &QAbstractItemView::doubleClicked, this, &CardListWindow::fetchPickedCard);
        // A click on a title that is already selected changes no selection, yet it picks the title.
        connect(list, &QAbstractItemView::clicked, this, &CardListWindow::titleSelected);
    }
    connect(m_fetchButton, &QPushButton::clicked, this, &CardListWindow::fetchPickedCard);
    connect(m_closeButton, &QPushButton::clicked, this, &CardListWindow::closeWithSulje);
    connect(m_alphabeticalBox, &QCheckBox::toggled, this, &CardListWindow::showAlphabetical);
}

void CardListWindow::applyStoredOrder()
{
    // Another running copy of the program may have stored the order since this one read it.
    m_preferences.reread(Setting::CardListAlphabetical);
    // setChecked emits toggled on a change alone: a stored true runs showAlphabetical, a stored
    // false leaves the lists as setupControls made them.
    m_alphabeticalBox->setChecked(m_preferences.value().cardListAlphabetical);
}

void CardListWindow::detachHidden(QListView* list)
{
    // A screen reader would announce the hidden list's lines as showing: it has none while hidden.
    // Its selection stays alive, owned by the list, for when it shows again.
    list->setModel(nullptr);
}

// Undoes detachHidden. setModel makes a fresh selection model, and the kept one can be set after
// it but not before, since Qt refuses a selection model that works on another model. Qt does not
// delete the ones it replaces, so both leftovers are deleted here; otherwise they would pile up
// with each toggle.
void CardListWindow::attachShown(QListView* list, CardListModel* model, QItemSelectionModel* kept)
{
    QItemSelectionModel* overNothing = list->selectionModel();
    list->setModel(model);
    QItemSelectionModel* made = list->selectionModel();
    list->setSelectionModel(kept);
    delete made;
    delete overNothing;
}

void CardListWindow::showAlphabetical(bool alphabetical)
{
    QListView* shown = alphabetical ? m_alphabeticalList : m_tableOrderList;
    QListView* hidden = alphabetical ? m_tableOrderList : m_alphabeticalList;
    // A view that still holds its model must not be attached again: its current selection model
    // would be the kept one, and attachShown would delete it.
    if (shown->model() != (alphabetical ? m_alphabetical : m_tableOrder))
        attachShown(shown, alphabetical ? m_alphabetical : m_tableOrder,
                    alphabetical ? m_alphabeticalSelection : m_tableOrderSelection);
    shown->setVisible(true);
    hidden->setVisible(false);
    if (hidden->model() == m_alphabetical || hidden->model() == m_tableOrder)
        detachHidden(hidden);
    visibleList()->setFocus();
    // Turns the button off but not on: a list coming back with its kept selection leaves the
    // button as it was, until a title is clicked or selected.
    if (!selectedRowId(visibleList()))
        m_fetchButton->setEnabled(false);
}

void CardListWindow::titleSelected()
{
    if (selectedRowId(visibleList()))
        m_fetchButton->setEnabled(true);
}

QListView* CardListWindow::visibleList() const
{
    return m_alphabeticalBox->isChecked() ? m_alphabeticalList : m_tableOrderList;
}

std::optional<qint64> CardListWindow::selectedRowId(const QListView* list) const
{
    // Single selection leaves at most one index. The row id comes from the model's role, so it
    // names the same card in either order.
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.constFirst().data(CardListModel::RowIdRole).toLongLong();
}

// A double click comes here without the button, so a missing selection is checked again. m_picked
// is set before accept because showCardList reads it once the dialog ends.
void CardListWindow::fetchPickedCard()
{
    const std::optional<qint64> rowId = selectedRowId(visibleList());
    if (!rowId)
        return;
    m_picked = rowId;
    storeOrder();
    accept();
}

// The close box and Escape reach reject without passing here, so they leave the stored order
// alone.
void CardListWindow::closeWithSulje()
{
    storeOrder();
    reject();
}

void CardListWindow::storeOrder()
{
    m_preferences.change([alphabetical = m_alphabeticalBox->isChecked()](Preferences& p) {
        p.cardListAlphabetical = alphabetical;
    });
    m_preferences.save({Setting::CardListAlphabetical});
}

std::optional<qint64> CardListWindow::showCardList(Prompts& prompts, LivePreferences& preferences,
                                                   RecordNavigator& cards, QWidget* parent,
                                                   const std::function<void(qint64 firstRowId)>& listBuilt)
{
    std::optional<CardList> list;
    {
        // The block ends the wait cursor and the progress dialog before a message or the list
        // window opens.
        const WaitCursor wait;
        WalkProgressDialog progress(parent, QStringLiteral("Kootaan korttien listaa..."), 0,
                                    cards.lastRowId());
        list = CardList::build(cards, &progress);
        // An Escape pressed as the last titles were read cancels too: it would otherwise close
        // the list as it opens and show its first card.
        if (!list->wasCancelled() && progress.cancelledAtEnd())
            return std::nullopt;
    }
    // Cancelled by the user: the card shown stays and no list opens.
    if (list->wasCancelled())
        return std::nullopt;
    if (!list->isComplete()) {
        prompts.message(Browsing::unreadableText(cards.databasePath(), cards.lastErrorWasLock()),
                        QStringLiteral("Tiedotus"), PromptIcon::Exclamation, PromptButtons::Ok);
        // Returns here so that the message about an empty card file does not follow the one about
        // an unreadable file.
        if (list->cardCount() == 0)
            return std::nullopt;
    }
    if (list->cardCount() == 0) {
        prompts.message(QStringLiteral("Ei kortteja kortistossa."), QStringLiteral("Tiedotus"),
                        PromptIcon::Information, PromptButtons::Ok);
        return std::nullopt;
    }
    if (list->partlyReadCount() > 0)
        prompts.message(QStringLiteral("Huom: %1 kortin otsikkoa ei voitu lukea kokonaan; listassa on niistä "
                                       "vain luettava osa.")
                            .arg(list->partlyReadCount()),
                        QStringLiteral("Tiedotus"), PromptIcon::Information, PromptButtons::Ok);
    // Read before the list is moved into the window; it is also the answer when no card is picked.
    const qint64 first = list->firstRowId();
    if (listBuilt)
        listBuilt(first);
    CardListWindow window(std::move(*list), preferences, parent);
    prompts.exec(window);
    return window.pickedRowId().value_or(first);
}

} // namespace mirvano
