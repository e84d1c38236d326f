/*
 * Puts cards kept in recovery slots back into the session's edit mode. For each slot, run lets
 * offer read the edit file and ask; a Yes goes on to restore, which finds or opens the card file,
 * begins an edit or a new card and passes the kept texts to showRecovered. The bool comes back the
 * same way: true lets run remove the slot, false keeps it. The slots share one session, so a card
 * restored from the first can leave an edit running that restore meets when it handles the next.
 */
#include "app/recoveryoffer.h"

#include "app/mainwindow.h"
#include "cards/cardfileprobe.h"
#include "cards/cardfiles.h"
#include "cards/cardsession.h"
#include "cards/recoveryfile.h"
#include "cards/recoveryslot.h"
#include "cards/storedcardtitle.h"
#include "editing/cardview.h"
#include "platform/prompts.h"
#include "rtf/rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirvano {

namespace {
const QString offerTitle = QStringLiteral("Tallentamaton kortti");
// Longer titles are cut, so that the question stays a question.
constexpr qsizetype longestShownTitle = 200;

QString shownTitle(const QString& storedTitle)
{
    QString title = rtf::plainText(storedTitle.toUtf8()).simplified();
    // A title of 200 characters stays whole; one of 201 becomes its first 200 and an ellipsis.
    if (title.size() > longestShownTitle)
        title = title.left(longestShownTitle) + QChar(0x2026);
    return title.isEmpty() ? QStringLiteral("(ei otsikkoa)") : title;
}

// The card that "Tallenna" would write over, by its title in its card file now: the recovery file
// only tells a row id, and its own title says nothing of what that row holds.
QString replacedCardLine(const KeptCard& card)
{
    // A new card replaces none; a card file that is gone is said when the card is restored.
    if (card.rowId == 0 || !QDir::isAbsolutePath(card.cardFilePath) ||
        CardFileProbe::probe(card.cardFilePath) != CardFileProbe::Result::CardFile)
        return {};
    const StoredCardTitle::Result replaced = StoredCardTitle::read(card.cardFilePath, card.rowId);
    switch (replaced.found) {
    case StoredCardTitle::Found::Title:
        return QStringLiteral("Tallennettaessa se korvaa kortiston kortin: %1\n")
            .arg(shownTitle(replaced.title));
    // Matches restore, where moveToRowId fails for the missing row and the texts go into a new
    // card.
    case StoredCardTitle::Found::NoSuchCard:
        return QStringLiteral("Kortistossa ei enää ole korttia, jonka se korvaisi; se tallennetaan uutena "
                              "korttina.\n");
    case StoredCardTitle::Found::Unreadable:
        break;
    }
    return QStringLiteral("Kortistosta ei voitu lukea, minkä kortin se korvaisi tallennettaessa.\n");
}
} // namespace

void RecoveryOffer::run()
{
    for (const auto& slot : RecoverySlot::leftOvers(m_folder)) {
        if (offer(*slot))
            slot->removeAll();
    }
}

bool RecoveryOffer::offer(RecoverySlot& slot)
{
    Prompts& prompts = m_window.prompts();
    // With no edit file there is nothing to ask about; true still has run clear what else the slot
    // holds.
    if (!QFileInfo::exists(slot.editFile()))
        return true;
    QString problem;
    const std::optional<KeptCard> card = RecoveryFile::read(slot.editFile(), &problem);
    if (!card) {
        prompts.message(
            QStringLiteral("Edellisellä kerralla tallentamatta jääneen kortin palautustiedostoa ei voitu "
                           "käyttää, joten se ohitetaan.\n%1\n\n%2")
                .arg(QDir::toNativeSeparators(slot.editFile()), problem),
            offerTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        // Removing the slot keeps the same unreadable file from being reported again at every
        // start.
        return true;
    }
    // The three values go in through one arg call, so a "%2" inside a title is shown as text and
    // not replaced. replacedCardLine ends its sentence with a line break, so a blank line stands
    // before the question whether that sentence is there or empty.
    const PromptAnswer answer = prompts.message(
        QStringLiteral(
            "Mirvano päättyi edellisellä kerralla kesken kortin muokkauksen, eikä korttia tallennettu.\n\n"
            "Kortisto: %1\nKortti: %2\n%3\nPalautetaanko tallentamaton kortti?")
            .arg(QDir::toNativeSeparators(card->cardFilePath), shownTitle(card->fields.title),
                 replacedCardLine(*card)),
        offerTitle, PromptIcon::Question, PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes)
        return true;
    return restore(*card);
}

bool RecoveryOffer::restore(const KeptCard& card)
{
    CardSession& session = m_window.session();
    Prompts& prompts = m_window.prompts();
    // A path read from the file is used only to open an existing card file, never to write elsewhere.
    const bool cardFileThere = QDir::isAbsolutePath(card.cardFilePath) &&
                               CardFileProbe::probe(card.cardFilePath) == CardFileProbe::Result::CardFile;
    if (!cardFileThere) {
        if (!session.hasCardFile() || session.isEditing()) {
            prompts.message(
                QStringLiteral("Kortin kortistoa\n%1\nei enää löydy, eikä muuta kortistoa ole auki.\n\n"
                               "Avaa kortisto ja käynnistä Mirvano uudelleen, niin kortin tekstit "
                               "tarjotaan uutena korttina.")
                    .arg(QDir::toNativeSeparators(card.cardFilePath)),
                offerTitle, PromptIcon::Exclamation, PromptButtons::Ok);
            return false;
        }
        // Asked before the message below, which announces a new card that a read-only card file
        // could not take.
        if (keptWhileReadOnly())
            return false;
        prompts.message(QStringLiteral("Kortin kortistoa\n%1\nei enää löydy. Kortin tekstit näytetään uutena "
                                       "korttina avoimessa kortistossa\n%2")
                            .arg(QDir::toNativeSeparators(card.cardFilePath),
                                 QDir::toNativeSeparators(session.cardFilePath())),
                        offerTitle, PromptIcon::Information, PromptButtons::Ok);
        showAsNewCard(card);
        return true;
    }
    // Only the session's path is cleaned here. A kept path in another form, such as one with "..",
    // does not match and goes through open.
    const bool alreadyOpen =
        session.hasCardFile() && QDir::cleanPath(session.cardFilePath()) == card.cardFilePath;
    if (!alreadyOpen && !m_window.cardFiles().open(card.cardFilePath, CardFiles::Source::FileManager))
        return false;
    // showRecovered would write over the texts of an edit already running, so the slot waits
    // instead. The editing test comes first because keptWhileReadOnly shows a message.
    if (session.isEditing() || keptWhileReadOnly())
        return false;
    if (card.rowId == 0) {
        showAsNewCard(card);
        return true;
    }
    // The order matters: beginEdit runs only after the move has succeeded, so that the kept texts
    // do not land in some other card that happened to be current.
    if (!session.navigator().moveToRowId(card.rowId) || !session.beginEdit()) {
        prompts.message(
            QStringLiteral("Kortti on poistettu kortistosta sen jälkeen. Sen tekstit näytetään uutena "
                           "korttina."),
            offerTitle, PromptIcon::Information, PromptButtons::Ok);
        showAsNewCard(card);
        return true;
    }
    showRecovered(card);
    return true;
}

bool RecoveryOffer::keptWhileReadOnly()
{
    const CardSession& session = m_window.session();
    const std::optional<FailureCause> cause = session.readOnlyCause();
    if (!cause)
        return false;
    m_window.prompts().message(
        QStringLiteral("Tallentamatonta korttia ei voi palauttaa kortistoon\n%1\n\n%2 Kortti säilytetään, ja "
                       "se tarjotaan uudelleen, kun Mirvano seuraavan kerran käynnistyy.")
            .arg(QDir::toNativeSeparators(session.cardFilePath()), Failure::sentence(*cause)),
        offerTitle, PromptIcon::Exclamation, PromptButtons::Ok);
    // Both calls in restore turn this into false, so the slot stays as the message says.
    return true;
}

void RecoveryOffer::showAsNewCard(const KeptCard& card)
{
    if (!m_window.session().beginNewCard())
        return;
    showRecovered(card);
}

void RecoveryOffer::showRecovered(const KeptCard& card)
{
    CardSession& session = m_window.session();
    const CardFields now = session.shownFields();
    // The rows hold references, so card and now must outlive the loop; now is a copy taken before
    // the first change.
    const struct {
        const QString& field;
        const QString& recovered;
        const QString& shown;
    } fields[] = {
        {CardSession::titleField, card.fields.title, now.title},
        {CardSession::textField, card.fields.text, now.text},
        {CardSession::sourceField, card.fields.source, now.source},
        {CardSession::pictureField, card.fields.picture, now.picture},
        {CardSession::divisionField, card.fields.division, now.division},
    };
    // Only what differs is changed, so an untouched box stays as stored.
    for (const auto& field : fields) {
        // If only the text was edited, this makes one call, for textField. An empty recovered
        // value counts too: a picture taken out before the program ended is taken out again.
        if (field.recovered != field.shown)
            session.changeShownValue(field.field, field.recovered);
    }
    m_window.cardView().focusTitleUnlessInTextOrSource();
}

} // namespace mirvano
