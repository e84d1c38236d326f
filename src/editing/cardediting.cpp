/*
 * Drives a card from browsing through editing to saved, cancelled or deleted, asking the user
 * wherever text could be lost and leaving the storing to the session. The two button methods
 * branch on the session's mode, and keys from a locked box come in through the filter that the
 * constructor installs. Saving an edit and cancelling one both run through finishEdit, which tries
 * again with the consent the user has given. Edit state lives in the session, so the methods ask
 * it anew instead of keeping flags here.
 */
#include "editing/cardediting.h"

#include "cards/cardsession.h"
#include "editing/browsekeys.h"
#include "editing/richtextbox.h"
#include "platform/prompts.h"
#include "rtf/rtf.h"
#include "search/searchstate.h"
#include "settings/preferences.h"

#include <QKeyEvent>

namespace mirvano {

namespace {
// Longer titles are cut, so that the question stays a question.
constexpr qsizetype longestShownTitle = 200;

// The question names the card by its title on a line of its own. The first line holds no
// markup, so the message box shows the title as plain text whatever it holds.
QString deleteQuestion(const QString& title)
{
    QString question = QStringLiteral("Poistetaanko kortti?");
    // Line breaks and runs of blanks fold into single spaces, which keeps the title on its one
    // line. A title of nothing but blanks becomes empty, and the question then stands alone.
    QString shown = title.simplified();
    if (shown.isEmpty())
        return question;
    // A title of 250 characters shows its first 200 and an ellipsis; one of exactly 200 is shown
    // whole.
    if (shown.size() > longestShownTitle)
        shown = shown.left(longestShownTitle) + QChar(0x2026);
    return question + QLatin1Char('\n') + shown;
}
} // namespace

// The session becomes the QObject parent and deletes this object with itself. Parts holds
// references, so what they refer to must outlive this object.
CardEditing::CardEditing(const Parts& parts) : QObject(&parts.session), m_parts(parts)
{
    m_parts.cardView.setKeyFilter(
        [this](CardView::Box box, QKeyEvent* event) { return browseKeyPressed(box, event); });
}

QString CardEditing::refusedWriteReason() const
{
    // The reason is read from the navigator and not kept here, so callers ask for it directly
    // after the refused write.
    return m_parts.session.navigator().lastFailure().text();
}

bool CardEditing::refusedAsReadOnly()
{
    const std::optional<FailureCause> cause = m_parts.session.readOnlyCause();
    if (!cause)
        return false;
    // Both values go in with one arg call, which replaces the markers in a single pass: a path
    // that itself contains %2 is shown as it is. Two chained calls would put the sentence into the
    // path.
    m_parts.prompts.message(
        QStringLiteral("Kortistoa ei voi muuttaa, se on vain luettavissa:\n%1\n\n%2 Kortteja "
                       "voi selata, mutta niitä ei voi muokata eikä uusia lisätä.")
            .arg(m_parts.session.cardFilePath(), Failure::sentence(*cause)),
        QStringLiteral("Huom!"), PromptIcon::Information, PromptButtons::Ok);
    return true;
}

void CardEditing::reportFailedSave()
{
    // A card that cannot be written stays in edit mode with the user's text in its boxes.
    m_parts.prompts.message(QStringLiteral("Korttia ei voitu tallentaa kortistoon\n%1\n\n%2 Kirjoittamasi "
                                           "teksti on yhä kortilla.")
                                .arg(m_parts.session.cardFilePath(), refusedWriteReason()),
                            QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
}

void CardEditing::newOrSave()
{
    switch (m_parts.session.mode()) {
    case CardMode::EditingCard:
    case CardMode::AddingCard:
        saveCard();
        break;
    case CardMode::Browsing:
        beginNewCard(NewCardFocus::Title);
        break;
    case CardMode::NoCardFile:
        break;
    }
}

void CardEditing::saveCard()
{
    // The result can be dropped: when the edit goes on, finishEdit has already asked or told the
    // user why, and the session is still editing.
    static_cast<void>(finishEdit(false));
}

// True means that the edit is over, not that this window's text was stored: dropping the edit in
// favour of the version saved elsewhere also returns true.
bool CardEditing::finishEdit(bool cancel)
{
    CardSession& session = m_parts.session;
    // Consents gather over the passes of the loop and end with the call, so the next save asks
    // again. A card that is partly read and also changed elsewhere can take three passes: refused,
    // Yes to the first question, refused, Yes to the second, then tried with both consents.
    StoreConsent consent;
    for (;;) {
        if (cancel ? session.cancelEdit(consent) : session.save(consent))
            return true;
        switch (session.navigator().lastProblem()) {
        case RecordNavigator::StoreProblem::PartlyRead:
            if (!agreesToStoreOverUnreadText())
                return false;
            consent.overPartlyRead = true;
            break;
        case RecordNavigator::StoreProblem::PartlyShown:
            // This case is told and not asked. The edit stays open, so the user can restore the
            // field or cancel.
            reportPartlyShownCard(QStringLiteral("Palauta muutettu kenttä ennalleen tai peruuta muokkaus."));
            return false;
        case RecordNavigator::StoreProblem::ChangedElsewhere:
            // Putting this window's copy from before the edit back would throw away what the
            // other window saved: a cancel keeps that and shows it.
            if (cancel) {
                // The edit is dropped and the signal sent before the message, because the message
                // says that the stored card is already on show.
                session.dropEdit();
                Q_EMIT cardSettled();
                m_parts.prompts.message(
                    QStringLiteral("Korttia on muutettu toisessa ikkunassa tai ohjelmassa sen jälkeen, kun "
                                   "aloitit muokkauksen. Muokkaus peruttiin, ja kortti näytetään sellaisena "
                                   "kuin se on tallennettu."),
                    QStringLiteral("Huom!"), PromptIcon::Information, PromptButtons::Ok);
                return true;
            }
            switch (askAboutChangeElsewhere()) {
            case PromptAnswer::Yes:
                consent.overChangedElsewhere = true;
                // Leaves the inner switch only; the break after it leaves the outer one, and the
                // loop tries the store again with the new consent.
                break;
            case PromptAnswer::No:
                session.dropEdit();
                Q_EMIT cardSettled();
                return true;
            // Cancel ends up here: nothing is dropped and the user goes on typing.
            default:
                return false;
            }
            break;
        case RecordNavigator::StoreProblem::Deleted:
            // A cancel gets this question too, since there is no stored card left to go back to.
            return settleDeletedCard();
        default:
            reportFailedSave();
            return false;
        }
    }
}

bool CardEditing::agreesToStoreOverUnreadText()
{
    return m_parts.prompts.message(
               QStringLiteral("Kortilla on tekstiä, jota ei voitu lukea kokonaan. Jos tallennat, lukematon "
                              "osa katoaa lopullisesti.\n\nTallennetaanko silti?"),
               QStringLiteral("Huom!"), PromptIcon::Exclamation, PromptButtons::YesNo) == PromptAnswer::Yes;
}

void CardEditing::reportPartlyShownCard(const QString& advice)
{
    m_parts.prompts.message(
        QStringLiteral("Kortilla on kenttä, joka on liian suuri näytettäväksi kokonaan. "
                       "Korttia ei tallennettu, koska kentän näyttämätön osa katoaisi.\n\n") +
            advice,
        QStringLiteral("Huom!"), PromptIcon::Exclamation, PromptButtons::Ok);
}

PromptAnswer CardEditing::askAboutChangeElsewhere()
{
    return m_parts.prompts.message(
        QStringLiteral("Korttia on muutettu toisessa ikkunassa tai ohjelmassa sen jälkeen, kun aloitit "
                       "muokkauksen.\n\nKyllä: tallenna tämän ikkunan versio.\nEi: näytä tallennettu "
                       "versio (tämän ikkunan muutokset hylätään).\nPeruuta: jatka muokkausta."),
        QStringLiteral("Huom!"), PromptIcon::Question, PromptButtons::YesNoCancel);
}

// Yes and No both end the edit, by a new card or by dropping the text. Cancel or a failed save
// returns false and leaves the text in the boxes.
bool CardEditing::settleDeletedCard()
{
    CardSession& session = m_parts.session;
    switch (m_parts.prompts.message(
        QStringLiteral("Kortti on poistettu toisessa ikkunassa tai ohjelmassa.\n\nKyllä: tallenna "
                       "kortin teksti uutena korttina.\nEi: hylkää teksti.\nPeruuta: jatka "
                       "muokkausta."),
        QStringLiteral("Huom!"), PromptIcon::Question, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        // A partly shown field blocks a new card as well, as the part not shown would be missing
        // from it. The advice differs from that in finishEdit: here the way out is to drop the
        // text.
        if (!session.saveAsNewCard()) {
            if (session.navigator().lastProblem() == RecordNavigator::StoreProblem::PartlyShown)
                reportPartlyShownCard(QStringLiteral("Voit hylätä tekstin tai jatkaa muokkausta."));
            else
                reportFailedSave();
            return false;
        }
        break;
    case PromptAnswer::No:
        session.dropEdit();
        break;
    default:
        return false;
    }
    Q_EMIT cardSettled();
    return true;
}

void CardEditing::beginNewCard(NewCardFocus focus)
{
    // The order matters: on a read-only file the user gets the explanation and the session is
    // never asked to begin a card.
    if (refusedAsReadOnly() || !m_parts.session.beginNewCard())
        return;
    Q_EMIT cardSettled();
    // The template goes in after the session has begun the card, because changeTexts enters it as
    // changes to be stored with that card.
    if (m_parts.preferences.autoAddTemplate)
        m_parts.cardView.changeTexts(m_parts.activeTemplateTexts());
    if (focus == NewCardFocus::Title)
        m_parts.cardView.box(CardView::Box::Title)->setFocus();
    else
        m_parts.cardView.focusTitleUnlessInTextOrSource();
}

void CardEditing::deleteOrCancel()
{
    switch (m_parts.session.mode()) {
    case CardMode::EditingCard:
        // False leaves the card in edit mode with the user already informed, so there is nothing
        // more to do here.
        static_cast<void>(finishEdit(true));
        break;
    case CardMode::AddingCard:
        cancelNewCard();
        break;
    case CardMode::Browsing:
        deleteShownCard();
        break;
    case CardMode::NoCardFile:
        break;
    }
}

void CardEditing::cancelNewCard()
{
    const PromptAnswer answer = m_parts.prompts.message(
        QStringLiteral("Peruuttaminen poistaa uuden kortin kokonaan!\nPoistetaanko uusi kortti?"),
        QStringLiteral("Varoitus"), PromptIcon::Exclamation, PromptButtons::OkCancel,
        PromptDefault::Harmless);
    // Cancel keeps the new card with its text.
    if (answer == PromptAnswer::Ok)
        static_cast<void>(m_parts.session.discardNewCard());
    // Sent for either answer, so listeners must cope with a new card that is still being edited.
    Q_EMIT cardSettled();
}

void CardEditing::deleteShownCard()
{
    // The shown value is RTF; without the conversion the question would show its control words
    // instead of the title.
    const PromptAnswer answer = m_parts.prompts.message(
        deleteQuestion(rtf::plainText(m_parts.session.shownValue(CardSession::titleField).toUtf8())),
        QStringLiteral("Huom!"), PromptIcon::Question, PromptButtons::YesNo, PromptDefault::Harmless);
    // No leaves the card shown, so that a second delete does not hit another card.
    if (!m_parts.session.navigator().isEmpty() && answer == PromptAnswer::Yes) {
        // The test for an empty file stands after the prompt, so Yes on a file without cards
        // deletes nothing.
        if (!m_parts.session.deleteShownCard())
            m_parts.prompts.message(QStringLiteral("Korttia ei voitu poistaa kortistosta\n%1\n\n%2")
                                        .arg(m_parts.session.cardFilePath(), refusedWriteReason()),
                                    QStringLiteral("Virhe!"), PromptIcon::Critical, PromptButtons::Ok);
    }
    Q_EMIT cardSettled();
}

bool CardEditing::ensureEditMode(OnEmpty onEmpty)
{
    CardSession& session = m_parts.session;
    if (session.isEditing())
        return true;
    if (session.navigator().isEmpty()) {
        // With no edit running, newOrSave takes its browsing branch and begins a card, or does
        // nothing when no card file is open.
        if (onEmpty == OnEmpty::StartNewCard)
            newOrSave();
        return false;
    }
    // A read-only file is explained to the user first; when beginEdit itself refuses, the caller
    // just gets false.
    return !refusedAsReadOnly() && session.beginEdit();
}

bool CardEditing::browseKeyPressed(CardView::Box box, QKeyEvent* event)
{
    CardSession& session = m_parts.session;
    // While a card is edited the keys belong to the box, so the filter steps aside.
    if (session.mode() != CardMode::Browsing)
        return false;
    // The box is converted by its number, which works because CardView::Box and BrowseKeys::Box
    // both list Title, Text, Source in that order. Change one and the other must follow.
    switch (BrowseKeys::decide(BrowseKeys::Box(int(box)), event->key(), event->modifiers(), event->text(),
                               m_parts.search.phase != SearchState::NewSearch)) {
    case BrowseKeys::Action::Ignore:
        // Moving and selecting in a locked box still work.
        return false;
    case BrowseKeys::Action::SearchNext:
        Q_EMIT searchRequested();
        return true;
    case BrowseKeys::Action::StartEditing:
        // The default focus leaves the caret in the text or source box. Typing "a" in the text box
        // of an empty file begins a card, isEditing turns true, the filter returns false, and the
        // box itself inserts the "a".
        if (session.navigator().isEmpty())
            beginNewCard();
        else if (!refusedAsReadOnly())
            static_cast<void>(session.beginEdit()); // refused while something holds the card
        // Once editing, the box takes the key; otherwise it stays locked and the key is ignored.
        return !session.isEditing();
    }
    return false;
}

bool CardEditing::finishBeforeOpening()
{
    // As the navigator writes pending edits before it is rebound: the edited or new card is saved.
    if (m_parts.session.isEditing())
        saveCard();
    // The mode is asked again because saveCard passes no result on. An edit the user chose to drop
    // during the save counts as finished too.
    return !m_parts.session.isEditing();
}

} // namespace mirvano
