#pragma once

#include "editing/cardview.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <functional>

class QKeyEvent;

namespace mirvano {

enum class PromptAnswer;
class CardSession;
class Prompts;
struct Preferences;
struct SearchState;

// The card life cycle as the user drives it: "Uusi kortti" / "Tallenna", "Poista kortti" /
// "Peruuta", and the commands and keys that put the shown card into edit mode.
class CardEditing final : public QObject {
    Q_OBJECT
public:
    enum class OnEmpty { StartNewCard, Stop };

    struct Parts {
        CardSession& session;
        Prompts& prompts;
        CardView& cardView;
        // The active template's title, text and source, as RTF.
        std::function<std::array<QByteArray, 3>()> activeTemplateTexts;
        // "Auto. Lis.": the active template goes into every new card.
        const Preferences& preferences;
        // A search that stands between presses takes Enter in the text box.
        const SearchState& search;
    };

    explicit CardEditing(const Parts& parts);

    // The button that reads "Uusi kortti" while browsing and "Tallenna" while editing.
    void newOrSave();
    // The button that reads "Poista kortti" while browsing and "Peruuta" while editing.
    void deleteOrCancel();
    // Puts the shown card into edit mode unless a card is edited already; on a card file
    // without cards it starts a new card (or does nothing) and says stop.
    bool ensureEditMode(OnEmpty onEmpty);
    // Ends the edit in progress before another card file is opened by saving the card.
    // False when it could not be saved (the edit then goes on).
    bool finishBeforeOpening();

Q_SIGNALS:
    // Enter in the title box (or the text box during a search) while browsing.
    void searchRequested();
    // A card was begun, cancelled or deleted: the picture layout and the division menu follow.
    void cardSettled();

private:
    // "Uusi kortti" takes the focus to the title; a card begun by typing into the body or the
    // source keeps it there, so that the key lands where it was typed.
    enum class NewCardFocus { Title, KeepTextOrSource };
    void beginNewCard(NewCardFocus focus = NewCardFocus::KeepTextOrSource);
    void saveCard();
    // Saves (or cancels) the edit, asking the user what to do when the card was changed or
    // deleted elsewhere or holds text that could not be read whole. False while the edit goes on.
    bool finishEdit(bool cancel);
    bool settleDeletedCard();
    bool agreesToStoreOverUnreadText();
    // A field shown in part would be cut by the save; advice says what the user can do instead.
    void reportPartlyShownCard(const QString& advice);
    PromptAnswer askAboutChangeElsewhere();
    void cancelNewCard();
    void deleteShownCard();
    // Why the card file refused the last write, as a Finnish sentence.
    QString refusedWriteReason() const;
    // Says so and returns true when the card file cannot be written, before any edit begins.
    bool refusedAsReadOnly();
    void reportFailedSave();
    // A key in a locked card box; true consumes it.
    bool browseKeyPressed(CardView::Box box, QKeyEvent* event);

    Parts m_parts;
};

} // namespace mirvano
