/*
 * Switches the window between browsing and editing and takes a card through new, save, cancel and
 * delete. The state is spread over the captions of UniNappi, UniPoista and Command3 and the flags
 * EditModeOn, NewCardPending and EditingExistingCard; the methods branch on these, so captions and
 * flags must change together. ToggleEditMode sets up the window for either mode, while
 * NewOrSaveCard and DeleteOrCancelCard do the card's own steps around it. When a save fails,
 * NewOrSaveCard returns before it changes any of this state, and the edit goes on.
 */
#include "editing/editmode.h"

#include "app/form1.h"
#include "cards/boundlabel.h"
#include "cards/navigatorbar.h"
#include "editing/richtextbox.h"
#include "favourites/favouritemenu.h"
#include "pictures/picturelayout.h"
#include "platform/prompts.h"
#include "rtf/rtf.h"
#include "templates/activetemplate.h"
#include "ui/toolbarimage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace mirvano {

namespace {
// These captions are compared as well as shown. text() returns the ampersand too, so the
// comparisons need these exact strings.
const QString newCardCaption = QStringLiteral("&Uusi kortti");
const QString saveCaption = QStringLiteral("&Tallenna");
const QString deleteCaption = QStringLiteral("&Poista kortti");
const QString cancelCaption = QStringLiteral("&Peruuta");
const QString editOnCaption = QStringLiteral("&Muokkaus päälle");
const QString editOffCaption = QStringLiteral("&Muokkaus pois päältä");

const std::pair<const char*, const char*> divisionItems[] = {
    {"ei", "m_eij"}, {"1/1", "m_11"}, {"1/2", "m_12"}, {"1/3", "m_13"}};
} // namespace

EditMode::EditMode(Form1& form, PictureLayout& pictures, FavouriteMenu& favourites,
                   ActiveTemplate& activeTemplate)
    : m_form(form), m_pictures(pictures), m_favourites(favourites), m_template(activeTemplate)
{}

void EditMode::setOpenImagesDisabled(bool disabled)
{
    for (const char* name : {"iUusi", "iAvaa", "iLista"})
        m_form.image(name)->showPicture(disabled ? ToolbarImage::Picture::Disabled
                                                 : ToolbarImage::Picture::Normal);
}

void EditMode::setSearchControlsVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_form.Label7, m_form.Option1, m_form.Label8,
                                                      m_form.option2, m_form.Label9, m_form.Curr,
                                                      m_form.Label10, m_form.Command4, m_form.cmdGO})
        w->setVisible(visible);
    m_form.Combo1->setEnabled(visible);
}

void EditMode::setTemplateControlsVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_form.Label11, m_form.Command5, m_form.nLisaaMalli,
                                                      m_form.Check1, m_form.Label6})
        w->setVisible(visible);
}

// Copies the three texts to Undo1, Undo2 and Undo3 before the boxes are unlocked, so that a cancel
// has them as they were. The edit is marked as one of an existing card; NewOrSaveCard clears that
// mark afterwards for a new card. The caption of UniNappi is left to the caller.
void EditMode::switchOn()
{
    m_form.Undo1 = m_form.Text1->value();
    m_form.Undo2 = m_form.Text2->value();
    m_form.Undo3 = m_form.Text3->value();
    m_form.EditingExistingCard = true;
    m_form.UniPoista->setText(cancelCaption);
    m_form.UniPoista->setEnabled(true);
    m_form.Command3->setText(editOffCaption);
    m_form.EditModeOn = true;
    setOpenImagesDisabled(true);
    m_favourites.DisableFavouriteMenu();
    m_form.action("mLkuva")->setVisible(true);
    m_form.action("m_KuvanJ")->setVisible(true);
    m_form.Command1->setEnabled(false);
    for (const auto& [code, item] : divisionItems)
        m_form.action(item)->setChecked(m_form.Kuva2->text() == QLatin1String(code));
    m_form.action("mLasteK")->setEnabled(false);
    m_form.action("mListakorteista")->setEnabled(false);
    m_form.Image1->hide();
    setTemplateControlsVisible(true);
    m_form.action("mKortisto")->setEnabled(false);
    setSearchControlsVisible(false);
    for (RichTextBox* box : m_form.cardBoxes())
        box->setLocked(false);
}

void EditMode::switchOff()
{
    m_form.Command3->setText(editOnCaption);
    m_form.EditModeOn = false;
    setOpenImagesDisabled(false);
    m_favourites.RefreshFavouriteMenu();
    // Writes whatever the navigator still holds. The save paths have already been through
    // storeOrReport by now, and a cancelled new card has been discarded.
    m_form.navigator.store();
    m_form.action("mKortisto")->setEnabled(true);
    setTemplateControlsVisible(false);
    setSearchControlsVisible(true);
    m_form.action("mListakorteista")->setEnabled(true);
    m_form.action("mLasteK")->setEnabled(true);
    m_form.Label4->show();
    for (RichTextBox* box : m_form.cardBoxes())
        box->setLocked(true);
    m_form.Command1->setEnabled(true);
    m_form.action("mLkuva")->setVisible(false);
    m_pictures.RefreshPictureIndicator();
    // Has to follow setSearchControlsVisible(true), which enables Combo1 again: a disabled widget
    // cannot take the focus.
    m_form.Combo1->setFocus();
}

// The caption of Command3 is the switch: switchOn and switchOff each replace it, so the next call
// goes the other way. A caption that is neither leaves the mode alone.
void EditMode::ToggleEditMode()
{
    const QString caption = m_form.Command3->text();
    if (caption == editOnCaption)
        switchOn();
    else if (caption == editOffCaption)
        switchOff();
}

bool EditMode::storeOrReport()
{
    if (m_form.navigator.store())
        return true;
    // A card that cannot be written stays in edit mode with the user's text in its boxes.
    m_form.prompts->message(
        QStringLiteral("Korttia ei voitu tallentaa kortistoon\n%1\n\nTiedosto voi olla "
                       "kirjoitussuojattu tai poistettu, tai levy voi olla täynnä. Kirjoittamasi "
                       "teksti on yhä kortilla.")
            .arg(m_form.CurrentCardFile),
        QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
    return false;
}

// Replaces the whole text of each box, so it must run after addNew, when the boxes belong to the
// new card.
void EditMode::putActiveTemplateIntoCard()
{
    const std::pair<RichTextBox*, const QTextDocument*> parts[] = {{m_form.Text1, &m_form.Otsikko_Malli},
                                                                   {m_form.Text2, &m_form.Tieto_Malli},
                                                                   {m_form.Text3, &m_form.Tietolahde_Malli}};
    for (const auto& [box, part] : parts)
        box->setRtf(rtf::write(*part));
}

// The caption of UniNappi and the flags pick one of three jobs: the save caption without a pending
// new card saves the edited card, the save caption with one saves the new card, and the new card
// caption begins a card.
void EditMode::NewOrSaveCard()
{
    const QString caption = m_form.UniNappi->text();
    if (m_form.EditModeOn && !m_form.NewCardPending && caption == saveCaption) {
        if (!storeOrReport())
            return;
        m_form.UniNappi->setText(newCardCaption);
        m_form.UniPoista->setText(deleteCaption);
        ToggleEditMode();
        m_form.UniPoista->setEnabled(true);
        m_form.Data1->setEnabled(true);
        return;
    }
    if (caption == saveCaption && m_form.NewCardPending) {
        if (!storeOrReport())
            return;
        m_form.NewCardPending = false;
        m_form.Data1->setEnabled(true);
        m_form.UniNappi->setText(newCardCaption);
        m_form.UniPoista->setText(deleteCaption);
        m_form.Command3->setEnabled(true);
        // Read before moveLast, which can put other text into the boxes. The texts are not
        // trimmed, so a card holding a single space does not count as blank.
        const bool blank = m_form.Text1->text().isEmpty() && m_form.Text2->text().isEmpty() &&
                           m_form.Text3->text().isEmpty();
        if (blank)
            m_form.navigator.reload();
        m_form.navigator.moveLast();
        ToggleEditMode();
        return;
    }
    if (caption != newCardCaption)
        return;
    ToggleEditMode();
    m_form.navigator.store();
    for (RichTextBox* box : m_form.cardBoxes()) {
        box->setEnabled(true);
        box->setLocked(false);
    }
    m_form.navigator.addNew();
    m_form.NewCardPending = true;
    m_form.Data1->setEnabled(false);
    m_form.Command3->setEnabled(false);
    m_form.UniNappi->setText(saveCaption);
    m_form.UniPoista->setText(cancelCaption);
    // switchOn has just set this to true. Left so, a cancel would put the previous card's texts
    // into the new card and save it instead of discarding it.
    m_form.EditingExistingCard = false;
    m_pictures.LayOutCardPicture();
    MarkDivisionMenu();
    if (m_form.Check1->isChecked())
        putActiveTemplateIntoCard();
    QWidget* focus = QApplication::focusWidget();
    if (focus != m_form.Text2 && focus != m_form.Text3)
        m_form.Text1->setFocus();
}

void EditMode::DeleteOrCancelCard()
{
    if (m_form.UniPoista->text() == cancelCaption && m_form.EditingExistingCard) {
        // Cancelling is a save of the old texts: they go back into the boxes, then NewOrSaveCard
        // stores them and leaves edit mode. If that store fails, edit mode stays on and the button
        // keeps its cancel caption.
        m_form.Text1->setRtf(m_form.Undo1.toUtf8());
        m_form.Text2->setRtf(m_form.Undo2.toUtf8());
        m_form.Text3->setRtf(m_form.Undo3.toUtf8());
        NewOrSaveCard();
        if (!m_form.EditModeOn)
            m_form.UniPoista->setText(deleteCaption);
        return;
    }
    if (m_form.NewCardPending) {
        const PromptAnswer answer = m_form.prompts->message(
            QStringLiteral("Peruuttaminen poistaa uuden kortin kokonaan!\nPoistetaanko uusi kortti?"),
            QStringLiteral("Varoitus"), PromptIcon::Exclamation, PromptButtons::OkCancel);
        if (answer == PromptAnswer::Ok) {
            // The added card has to go before ToggleEditMode, because switchOff calls store() and
            // could otherwise write the card being cancelled.
            m_form.navigator.discardAdded();
            m_form.Data1->setEnabled(true);
            m_form.UniPoista->setText(deleteCaption);
            m_form.UniNappi->setText(newCardCaption);
            m_form.Command3->setEnabled(true);
            m_form.NewCardPending = false;
            ToggleEditMode();
        }
        m_pictures.LayOutCardPicture();
        MarkDivisionMenu();
        return;
    }
    const PromptAnswer answer =
        m_form.prompts->message(QStringLiteral("Poistetaanko kortti?"), QStringLiteral("Huom!"),
                                PromptIcon::Question, PromptButtons::YesNo);
    if (!m_form.navigator.isEmpty()) {
        if (answer == PromptAnswer::Yes && !m_form.navigator.deleteCurrent())
            m_form.prompts->message(
                QStringLiteral("Korttia ei voitu poistaa kortistosta\n%1\n\nTiedosto voi olla "
                               "kirjoitussuojattu tai poistettu.")
                    .arg(m_form.CurrentCardFile),
                QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
        m_form.navigator.reload();
        // Trimmed here, so unlike in NewOrSaveCard a card with nothing but spaces counts as blank.
        const bool blank = m_form.Text1->text().trimmed().isEmpty() &&
                           m_form.Text2->text().trimmed().isEmpty() &&
                           m_form.Text3->text().trimmed().isEmpty();
        if (blank) {
            m_form.navigator.reload();
            m_form.navigator.store();
        }
    }
    m_pictures.LayOutCardPicture();
    MarkDivisionMenu();
}

// An empty code and "-" both count as "ei" and check m_eij, while "1/2" checks m_12. A code
// outside the table matches none of the items.
void EditMode::MarkDivisionMenu()
{
    QString code = m_form.Kuva2->text();
    if (code.isEmpty() || code == QLatin1String("-"))
        code = QStringLiteral("ei");
    for (const auto& [value, item] : divisionItems)
        m_form.action(item)->setChecked(code == QLatin1String(value));
}

// UniPoista is disabled only until switchOn enables it again with the cancel caption. UniNappi
// must be set here, since switchOn does not touch it and the next press reads it to know that it
// has to save.
void EditMode::editShownCard()
{
    m_form.UniNappi->setText(saveCaption);
    m_form.Data1->setEnabled(false);
    m_form.UniPoista->setEnabled(false);
    ToggleEditMode();
}

// A caption of UniNappi other than the new card one is taken as an edit in progress. The answer is
// false even after a new card was started, so true means that a card of the file is being edited
// or a new one was already pending.
bool EditMode::EnsureEditMode(OnEmpty onEmpty)
{
    if (m_form.UniNappi->text() != newCardCaption)
        return true;
    if (m_form.navigator.isEmpty()) {
        if (onEmpty == OnEmpty::StartNewCard)
            NewOrSaveCard();
        return false;
    }
    editShownCard();
    return true;
}

void EditMode::startEditingByTyping()
{
    if (m_form.navigator.isEmpty()) {
        NewOrSaveCard();
        return;
    }
    if (m_form.UniNappi->text() == newCardCaption && m_form.Command3->isEnabled()) {
        editShownCard();
    }
}

bool EditMode::finishBeforeOpening()
{
    // As the navigator writes pending edits before it is rebound: the edited or new card is saved.
    if (m_form.EditModeOn)
        NewOrSaveCard();
    // NewOrSaveCard returns with EditModeOn still set when the store fails, so the flag tells
    // whether the edit has ended.
    return !m_form.EditModeOn;
}

} // namespace mirvano
