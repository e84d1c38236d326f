#pragma once

#include "cards/cardfields.h"
#include "cards/recordnavigator.h"
#include "platform/failure.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace mirvano {

enum class CardMode {
    NoCardFile,
    Browsing,
    // The shown card is being edited; its texts when editing began are kept for cancelling.
    EditingCard,
    // A new card is being written; it joins the card file when saved.
    AddingCard,
};

// A card is being edited or added: the boxes take input and the browsing controls wait.
constexpr bool isEditingMode(CardMode mode)
{
    return mode == CardMode::EditingCard || mode == CardMode::AddingCard;
}

// The open card file and what the user is doing with it. Every change of mode goes through
// one of the transitions below; each checks the mode it starts from and says whether it
// happened. Widgets render the mode and never hold it.
class CardSession final : public QObject {
    Q_OBJECT
public:
    // The card fields in the card table, and the three that hold the card's texts.
    static const QString titleField;
    static const QString textField;
    static const QString sourceField;
    static const QString pictureField;
    static const QString divisionField;
    static const QString cardTable;

    explicit CardSession(QObject* parent = nullptr);
    ~CardSession() override;
    Q_DISABLE_COPY_MOVE(CardSession)

    CardMode mode() const { return m_mode; }
    bool hasCardFile() const { return m_mode != CardMode::NoCardFile; }
    bool isEditing() const { return isEditingMode(m_mode); }
    // The path of the open card file, or of the one being opened; empty with none.
    QString cardFilePath() const { return m_path; }
    RecordNavigator& navigator() { return m_navigator; }
    const RecordNavigator& navigator() const { return m_navigator; }

    // Opens the card file and shows its first card, ending in Browsing. Only from NoCardFile or
    // Browsing. False when the path is relative or cannot be read as a card file: the card file
    // open before stays open (showing its first card), or the session has none.
    [[nodiscard]] bool open(const QString& path);
    // Ends in NoCardFile from any mode; a pending edit is given up.
    void close();

    // Whether the shown card may be put into edit mode (a card file with cards, browsing, and
    // nothing holding the card, such as a window that shows it).
    bool canBeginEdit();
    // Why the open card file cannot take a change (opened read-only, a file mode or a mount that
    // forbids writing, a folder where SQLite cannot make its journal), or nullopt. Asked when an
    // edit would begin, so that nobody writes a card the file will not keep.
    std::optional<FailureCause> readOnlyCause() const;
    // Browsing -> EditingCard: keeps the shown card's texts for cancelling. Refused while
    // readOnlyCause() has a value.
    [[nodiscard]] bool beginEdit();
    // Browsing -> AddingCard: writes the shown card's pending edits (a refusal is not an
    // error here) and shows an empty card. Refused while readOnlyCause() has a value.
    [[nodiscard]] bool beginNewCard();
    // EditingCard or AddingCard -> Browsing, storing the card. False, with the mode kept, the
    // texts still in the boxes and the navigator's lastProblem(), when the card file refuses the
    // write, or the card was deleted or changed elsewhere, or a changed box could not be read
    // whole (unless consent allows the last two). A new card that is blank reloads the card
    // file; the saved new card is shown (the last card).
    [[nodiscard]] bool save(StoreConsent consent = {});
    // EditingCard -> Browsing with the texts the card had when editing began; a box that was
    // not changed is not written. False, mode kept, as for save().
    [[nodiscard]] bool cancelEdit(StoreConsent consent = {});
    // EditingCard, the card deleted elsewhere -> Browsing: the boxes' texts become a new card.
    [[nodiscard]] bool saveAsNewCard();
    // EditingCard -> Browsing: the edits are dropped and the card shows as stored now (the first
    // card when it no longer exists).
    void dropEdit();
    // AddingCard -> Browsing: the new card is dropped and the card shown before comes back.
    [[nodiscard]] bool discardNewCard();
    // Browsing: deletes the shown card, then shows the first card. False when the file
    // refused the delete (the first card is shown all the same).
    [[nodiscard]] bool deleteShownCard();
    // Browsing: shows the first card again, as after a delete.
    void showFirstCard();
    // Browsing: the fields become a new card at the end of the card file, which is shown. False,
    // with the navigator's lastProblem(), when the file refused it (the card shown before stays).
    [[nodiscard]] bool addCard(const CardFields& fields);

    // A pass over many cards (search, card list): while one is alive, moves skip the work
    // that only a card the user looks at needs.
    class Walk final {
    public:
        explicit Walk(CardSession& session);
        ~Walk();
        Q_DISABLE_COPY_MOVE(Walk)

    private:
        CardSession& m_session;
    };
    bool isWalking() const { return m_walks > 0; }

    // Something other than the session (a picture window) holds the shown card; while held,
    // canBeginEdit() is false.
    void setCardHeld(bool held);

    // The shown card's bound texts are all empty (trimmed: all blank).
    bool shownCardIsBlank(bool trimmed) const;

    // A field of the shown card as it would be written now, whatever control shows it: what
    // commands that copy, print or fill a card read and write instead of another panel's widgets.
    QString shownValue(const QString& field) const;
    // Every field of the shown card as it would be written now.
    CardFields shownFields() const;
    // Changes a field of the shown card, to be written with it, and announces the change.
    void changeShownValue(const QString& field, const QString& value);

Q_SIGNALS:
    void modeChanged(mirvano::CardMode mode, mirvano::CardMode previous);
    void cardFileChanged(const QString& path);
    // After every change of the shown card (the navigator's notification).
    void cardChanged();
    // When the first walk begins and when the last one ends.
    void walkingChanged(bool walking);
    // changeShownValue() changed the field; the control that shows it has its new value.
    void shownValueChanged(const QString& field);
    // deleteShownCard() deleted a card; fields are as it was stored, byte for byte.
    void cardDeleted(const QString& cardFilePath, const mirvano::CardFields& fields);

private:
    void setMode(CardMode mode);
    void showFirstCardAndSettle();
    CardFields storedFields(qint64 rowId);

    RecordNavigator m_navigator;
    QString m_path;
    CardMode m_mode = CardMode::NoCardFile;
    std::array<QString, 3> m_undo;
    int m_walks = 0;
    bool m_held = false;
};

} // namespace mirvano
