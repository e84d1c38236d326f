#pragma once

#include "clipboard/cardstore.h"

#include <QObject>

namespace mirvano {

class CardEditing;
class CardSession;
class CardView;
class CommandRegistry;
class Prompts;
class RichTextBox;

// The clipboard commands: the toolbar's cut and copy of the focused card box's selection as plain
// characters, and its paste of what another program offers, formatted when it is; copying the whole title or
// body text to the system clipboard as rich or plain text; and the card store, from which whole cards, titles
// and texts are pasted into the shown card.
class ClipboardCommands final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CardSession& session;
        CardEditing& editing;
        // The card boxes, whose focused selection the toolbar's commands cut, copy and paste.
        CardView& cardView;
        CommandRegistry& commands;
        Prompts& prompts;
    };
    enum class Field { Title, Text };
    enum class Form { RichText, PlainText };

    explicit ClipboardCommands(const Parts& parts);

    void copySelection();
    void cutSelection();
    void pasteSelection();
    void copyField(Field field, Form form);
    void copyCard();
    void pasteIntoCard();
    void pasteReplacingCard();

    const CardStore& store() const { return m_store; }
    // The largest rich text "Liitä korttiin" makes, in bytes of RTF; a box reads no more.
    void setLargestText(qsizetype bytes) { m_largestText = bytes; }

private:
    void connectCommands();
    void refusePaste(qsizetype characters);
    void refuseParagraph(qsizetype characters);
    void sayRefused(const QString& text, qsizetype characters, qsizetype limit);
    // A card file without cards starts a new card instead of copying; true when the copy may go on.
    bool hasCardToCopy();
    void replaceFromStore();
    void appendFromStore(RichTextBox* box, const QByteArray& copied);

    Parts m_parts;
    CardStore m_store;
    qsizetype m_largestText;
};

} // namespace mirvano
