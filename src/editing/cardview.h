#pragma once

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class QWidget;

namespace mirvano {

class WindowControls;

class CardSession;
class RichTextBox;
enum class CardMode;

// The card's three boxes (title, text, source) with their labels, bound to the card
// fields. Locked while browsing, open for typing while a card is edited.
class CardView final : public QObject {
    Q_OBJECT
public:
    enum class Box { Title, Text, Source };

    // Names the widget of each of its controls that the window layout places.
    void nameControls(WindowControls& controls) const;
    // Runs before a box handles a key; returning true consumes the key.
    using KeyFilter = std::function<bool(Box box, QKeyEvent* event)>;

    CardView(CardSession& session, QWidget* client);
    ~CardView() override;

    RichTextBox* box(Box which) const { return m_boxes[std::size_t(which)]; }
    std::array<RichTextBox*, 3> boxes() const { return m_boxes; }
    // The box that has the keyboard focus, or nullptr.
    RichTextBox* focusedBox() const;
    QList<QLabel*> labels() const { return {m_titleLabel, m_textLabel, m_sourceLabel}; }

    void setKeyFilter(KeyFilter filter);
    // Key sequences that belong to the window's menu items, not to the boxes.
    void setReservedShortcuts(const QList<QKeySequence>& shortcuts);

    // The boxes' background and the colour typing starts with.
    void setColours(const QColor& background, const QColor& text);
    // Typing starts plain, in each box's own size (done after every card shown).
    void resetTypingFormat();
    void setTextMarginTwips(int twips);
    int textMarginTwips() const;

    // The picture layout gives the text box its width, or hides it (a picture instead of text).
    void setTextBoxLayout(bool shown, int widthTwips);

    // Puts the texts into the three boxes as changes to be stored (title, text, source as RTF).
    void changeTexts(const std::array<QByteArray, 3>& rtf);
    // Selects length characters from position in a box and gives it the focus.
    void select(Box which, int position, int length);
    // A new card keeps the focus in the text or source box it was begun from; else the title takes it.
    void focusTitleUnlessInTextOrSource();

private:
    void followMode(CardMode mode);
    void updateVisibility();
    bool keyPressed(Box which, QKeyEvent* event);

    CardSession& m_session;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_sourceLabel = nullptr;
    std::array<RichTextBox*, 3> m_boxes{};
    KeyFilter m_keyFilter;
    QColor m_textColour;
    bool m_textBoxShown = true;
};

} // namespace mirvano
