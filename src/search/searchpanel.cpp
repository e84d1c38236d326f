/*
 * Creates the search controls on the client widget and keeps their state in step with the session.
 * A change of mode shows, hides or enables them, and a click on an option or its label settles the
 * choice and returns the focus to the word box. The panel does no searching: Return and the
 * buttons become signals, and whoever handles them reads the typed word and the options back and
 * adds words to the history.
 */
#include "search/searchpanel.h"

#include "cards/cardsession.h"
#include "platform/accessibleroles.h"
#include "platform/controls.h"
#include "platform/widgetgeometry.h"
#include "platform/windowcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mirvano {

namespace {
// The field boxes, of which one is always chosen, are announced as radio buttons.
template <class Box = QCheckBox>
QCheckBox* makeCheck(QWidget* parent, const char* name, const char* accessibleName, int top, int height)
{
    // The parent owns the box. It has no caption of its own: a separate label beside it shows the
    // text, so the accessible name has to carry it.
    auto* box = new Box(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    WidgetGeometry::place(box, 4830, top, 195, height);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, const QFont& font, int left)
{
    QPushButton* button = Controls::button(parent, name, QString::fromUtf8(caption), left, 5160, 315, 315);
    button->setFont(font);
    return button;
}
} // namespace

// The panel is a child of the client widget and is deleted with it. The session is kept by
// reference and must outlive the panel.
SearchPanel::SearchPanel(CardSession& session, QWidget* client) : QObject(client), m_session(session)
{
    m_searchLabel = Controls::label(client, "Label7", QStringLiteral("Haku:"), 4830, 4305);
    m_titlesBox = makeCheck<RadioCheckBox>(client, "Option1", "Otsikko", 4500, 195);
    m_titlesBox->setChecked(true);

    m_titlesLabel = Controls::label(client, "Label8", QStringLiteral("Otsikko"), 5070, 4485);
    m_textsBox = makeCheck<RadioCheckBox>(client, "option2", "Teksti", 4710, 210);
    m_textsLabel = Controls::label(client, "Label9", QStringLiteral("Teksti"), 5070, 4710);
    m_shownCardBox = makeCheck(client, "Curr", "Nyk.K.", 4920, 195);
    m_shownCardLabel = Controls::label(client, "Label10", QStringLiteral("Nyk.K."), 5070, 4920);
    m_wordLabel = Controls::label(client, "Label4", QStringLiteral("Etsi:"), 1905, 4965);
    WidgetGeometry::place(m_wordLabel, 1905, 4965, 795, 225);
    m_wordBox = new QComboBox(client);
    m_wordBox->setObjectName(QStringLiteral("Combo1"));
    m_wordBox->setEditable(true);
    // Return must not add items by itself; the list is filled from the history in addToHistory().
    m_wordBox->setInsertPolicy(QComboBox::NoInsert);
    m_wordBox->setAccessibleName(QStringLiteral("Etsi:"));
    m_wordBox->lineEdit()->setAccessibleName(QStringLiteral("Etsi:"));
    m_wordLabel->setBuddy(m_wordBox);
    WidgetGeometry::place(m_wordBox, 1905, 5160, 2535, 315);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.75);
    fixed.setBold(true);
    m_searchButton = makeButton(client, "Command4", ">", fixed, 4815);
    // The captions are signs; the names say what the buttons do.
    m_searchButton->setAccessibleName(QStringLiteral("Etsi seuraava"));
    m_searchButton->setToolTip(QStringLiteral("Etsi seuraava"));
    QFont bold = client->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    m_startOverButton = makeButton(client, "cmdGO", "X", bold, 5145);
    m_startOverButton->setAccessibleName(QStringLiteral("Aloita haku alusta"));
    m_startOverButton->setToolTip(QStringLiteral("Aloita haku alusta"));

    connect(m_wordBox->lineEdit(), &QLineEdit::returnPressed, this, &SearchPanel::searchRequested);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchPanel::searchRequested);
    connect(m_startOverButton, &QPushButton::clicked, this, &SearchPanel::startOverRequested);
    // Connected to clicked, not toggled: setChecked() does not emit clicked, so optionClicked()
    // can set the other box without being called again.
    for (QCheckBox* box : {m_titlesBox, m_textsBox, m_shownCardBox})
        connect(box, &QCheckBox::clicked, this, [this, box] { optionClicked(box); });
    // A label has no clicked signal, so its mouse releases are caught in eventFilter().
    for (QLabel* label : {m_titlesLabel, m_textsLabel, m_shownCardLabel})
        label->installEventFilter(this);
    connect(&session, &CardSession::modeChanged, this, &SearchPanel::followMode);
    connect(&session, &CardSession::cardFileChanged, this, &SearchPanel::cardFileOpened);
    // Sets the controls for the mode the session is already in. With the same mode given twice,
    // this is no return from editing and the focus is not taken.
    followMode(session.mode(), session.mode());
}

// Called on each change of mode, and once from the constructor. The focus is cleared before the
// word box is disabled, because Qt would otherwise pass it on to another widget.
void SearchPanel::followMode(CardMode mode, CardMode previous)
{
    const bool editing = isEditingMode(mode);
    // The focus does not wander into a card box that a command would then act on.
    if (editing && m_wordBox->hasFocus())
        m_wordBox->clearFocus();
    setOptionsVisible(!editing);
    m_wordBox->setEnabled(mode == CardMode::Browsing);
    m_searchButton->setEnabled(mode != CardMode::NoCardFile);
    if (!editing)
        m_wordLabel->show();
    // Only a return from editing takes the focus; other ways into browsing leave it where it is.
    if (mode == CardMode::Browsing && isEditingMode(previous))
        focusWordBox();
}

// An empty path leaves the button as it was.
void SearchPanel::cardFileOpened(const QString& path)
{
    if (!path.isEmpty())
        m_startOverButton->setEnabled(true);
}

// The word box and its label are not in this list: followMode() handles them separately.
void SearchPanel::setOptionsVisible(bool visible)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_searchLabel, m_titlesBox, m_titlesLabel, m_textsBox, m_textsLabel,
                                         m_shownCardBox, m_shownCardLabel, m_searchButton, m_startOverButton})
        w->setVisible(visible);
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The release is acted on but not consumed; the base class still decides what is returned.
    if (event->type() == QEvent::MouseButtonRelease)
        optionClicked(watched);
    return QObject::eventFilter(watched, event);
}

// Takes either a box or its label. A clicked box has already changed its state when this runs, so
// its partner gets the opposite: unchecking Otsikko checks Teksti. A click on a label has changed
// nothing yet, so both boxes are set here. The shown card box matches no branch, as its own click
// is enough, and only the focus moves.
void SearchPanel::optionClicked(QObject* control)
{
    // Titles and texts are a pair: exactly one is searched.
    if (control == m_titlesBox) {
        m_textsBox->setChecked(!m_titlesBox->isChecked());
    } else if (control == m_textsBox) {
        m_titlesBox->setChecked(!m_textsBox->isChecked());
    } else if (control == m_titlesLabel) {
        m_titlesBox->setChecked(true);
        m_textsBox->setChecked(false);
    } else if (control == m_textsLabel) {
        m_titlesBox->setChecked(false);
        m_textsBox->setChecked(true);
    } else if (control == m_shownCardLabel) {
        // The label stands in for the box, so it has to flip the state itself.
        m_shownCardBox->setChecked(!m_shownCardBox->isChecked());
    }
    focusWordBox();
}

QString SearchPanel::typedWord() const
{
    return m_wordBox->currentText();
}

SearchOptions SearchPanel::options() const
{
    SearchOptions options;
    // One box is enough to ask, since optionClicked() keeps the two opposite.
    options.field = m_textsBox->isChecked() ? CardField::Text : CardField::Title;
    options.currentCardOnly = m_shownCardBox->isChecked();
    return options;
}

// The whole list is replaced by the history's words. Clearing the box also empties its edit field,
// so the text has to be put back by choosing an item.
void SearchPanel::addToHistory(const QString& word)
{
    m_history.add(word);
    m_wordBox->clear();
    m_wordBox->addItems(m_history.words());
    // The word, now the first item, stays in the box as typed.
    m_wordBox->setCurrentIndex(0);
}

void SearchPanel::clearWord()
{
    // Empties only the edit field; the history items stay in the list.
    m_wordBox->setEditText(QString());
}

void SearchPanel::setStartOverEnabled(bool enabled)
{
    m_startOverButton->setEnabled(enabled);
}

// Does nothing in other modes, so callers need not check the mode first.
void SearchPanel::focusWordBox()
{
    // The word box takes input while browsing only.
    if (m_session.mode() == CardMode::Browsing)
        m_wordBox->setFocus();
}

void SearchPanel::setColours(const QColor& background, const QColor& text)
{
    // Starts from the present palette, so the colour roles not set here are kept.
    QPalette palette = m_wordBox->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    m_wordBox->setPalette(palette);
}

QList<QLabel*> SearchPanel::labels() const
{
    return {m_wordLabel, m_searchLabel, m_titlesLabel, m_textsLabel, m_shownCardLabel};
}

void SearchPanel::nameControls(WindowControls& controls) const
{
    controls.set(WindowControl::SearchHeading, m_searchLabel);
    controls.set(WindowControl::TitlesBox, m_titlesBox);
    controls.set(WindowControl::TitlesLabel, m_titlesLabel);
    controls.set(WindowControl::TextsBox, m_textsBox);
    controls.set(WindowControl::TextsLabel, m_textsLabel);
    controls.set(WindowControl::ShownCardBox, m_shownCardBox);
    controls.set(WindowControl::ShownCardLabel, m_shownCardLabel);
    controls.set(WindowControl::WordLabel, m_wordLabel);
    controls.set(WindowControl::WordBox, m_wordBox);
    controls.set(WindowControl::SearchButton, m_searchButton);
    controls.set(WindowControl::StartOverButton, m_startOverButton);
}

} // namespace mirvano
