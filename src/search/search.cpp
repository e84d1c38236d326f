/*
 * Runs the search controls of Form1: a press finds the next hit and selects it, and cmdGO starts
 * over. The constructor ties buttons, check boxes and labels to SearchNext, ResetSearch and
 * optionClicked. SearchNext reads the word and options from the controls and passes them to
 * pressSearch with m_form.search, which carries the place between presses. The result then decides
 * whether the hit is selected or the end is announced.
 */
#include "search/search.h"

#include "app/form1.h"
#include "editing/richtextbox.h"
#include "pictures/picturelayout.h"
#include "platform/prompts.h"
#include "search/searchpress.h"
#include "search/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mirvano {

Search::Search(Form1& form, PictureLayout& pictures) : m_form(form), m_pictures(pictures)
{
    // Combo1 must be editable by now, since lineEdit() is null for a combo box that is not.
    connect(m_form.Combo1->lineEdit(), &QLineEdit::returnPressed, this, &Search::SearchNext);
    connect(m_form.Command4, &QPushButton::clicked, this, &Search::SearchNext);
    connect(m_form.cmdGO, &QPushButton::clicked, this, &Search::ResetSearch);
    for (QCheckBox* box : {m_form.Option1, m_form.option2, m_form.Curr})
        connect(box, &QCheckBox::clicked, this, [this, box] { optionClicked(box); });
    for (QLabel* label : {m_form.Label8, m_form.Label9, m_form.Label10})
        label->installEventFilter(this);
}

bool Search::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        optionClicked(watched);
    // The base filter returns false, so the label still gets its own event.
    return QObject::eventFilter(watched, event);
}

void Search::focusSearchBox()
{
    if (m_form.Combo1->isEnabled())
        m_form.Combo1->setFocus();
}

void Search::optionClicked(QObject* control)
{
    // A check box has already changed when clicked arrives, so giving its partner the opposite
    // state keeps one of the two checked. setChecked does not emit clicked, so this does not call
    // itself.
    if (control == m_form.Option1) {
        m_form.option2->setChecked(!m_form.Option1->isChecked());
    } else if (control == m_form.option2) {
        m_form.Option1->setChecked(!m_form.option2->isChecked());
    } else if (control == m_form.Label8) {
        m_form.Option1->setChecked(true);
        m_form.option2->setChecked(false);
    } else if (control == m_form.Label9) {
        m_form.Option1->setChecked(false);
        m_form.option2->setChecked(true);
    } else if (control == m_form.Label10) {
        m_form.Curr->setChecked(!m_form.Curr->isChecked());
    }
    focusSearchBox();
}

void Search::setCardBoxesVisible(bool visible)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_form.Text1, m_form.Text2, m_form.Text3, m_form.k_KUVA})
        w->setVisible(visible);
}

void Search::HideCardBoxes()
{
    setCardBoxesVisible(false);
}

void Search::ShowCardBoxes()
{
    setCardBoxesVisible(true);
}

void Search::refreshPicture()
{
    m_pictures.RefreshPictureIndicator();
    m_pictures.RefreshPictureWindow();
    m_pictures.LayOutCardPicture();
}

void Search::SearchNext()
{
    const QString typed = m_form.Combo1->currentText();
    SearchOptions options;
    options.field = m_form.option2->isChecked() ? CardField::Text : CardField::Title;
    options.currentCardOnly = m_form.Curr->isChecked();
    SearchResult result;
    {
        const WaitCursor wait;
        // Stays set through the moves, the message and the picture refresh, and is cleared as the
        // last step.
        m_form.WalkingCards = true;
        HideCardBoxes();
        result =
            pressSearch(m_form.navigator, typed, options, m_form.navigator.currentRowId(), m_form.search);
        if (result.startedNew)
            m_form.Combo1->addItem(typed);
        if (result.kind == SearchResult::Kind::Hit && result.rowId != m_form.navigator.currentRowId())
            m_form.navigator.moveToRowId(result.rowId);
        // The navigator has moved by now, so the boxes reappear with the hit's card current.
        ShowCardBoxes();
    }
    if (result.kind == SearchResult::Kind::Hit) {
        RichTextBox* box = options.field == CardField::Text ? m_form.Text2 : m_form.Text1;
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        // Positions in the result count from 1 and the cursor's from 0: position 5 with length 3
        // selects from 4 to 7.
        cursor.setPosition(result.position - 1);
        cursor.setPosition(result.position - 1 + result.length, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        m_form.cmdGO->setEnabled(true);
    } else if (result.kind == SearchResult::Kind::Ended) {
        m_form.prompts->message(QStringLiteral("Etsintä lopetettu."), QStringLiteral("Etsi: ") + typed,
                                PromptIcon::Exclamation, PromptButtons::Ok);
        focusSearchBox();
        m_form.cmdGO->setEnabled(false);
        if (result.backToFirst)
            m_form.navigator.moveFirst();
    }
    refreshPicture();
    m_form.WalkingCards = false;
}

void Search::ResetSearch()
{
    m_form.WalkingCards = false;
    m_form.search.reset();
    // Empties the edit field alone; the words added to the drop-down list stay.
    m_form.Combo1->setEditText(QString());
    focusSearchBox();
    m_form.cmdGO->setEnabled(false);
}

} // namespace mirvano
