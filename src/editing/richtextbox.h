#pragma once

#include "cards/fieldbinding.h"
#include "editing/pastedtext.h"

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QTextEdit>

#include <functional>

class QLabel;

namespace mirvano {

// A card box: rich text stored as RTF, bound to one card field. A locked box shows
// its content and lets the user select and move in it, but takes no input.
class RichTextBox : public QTextEdit, public FieldBinding {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QByteArray rtf() const;
    // Replaces the whole content; counts as a change to be stored.
    void setRtf(QByteArrayView rtf);
    // Replaces the whole content with plain characters; counts as a change.
    void setText(const QString& text);
    QString text() const;

    // A locked box refuses every change of its text except the program's own, from the keyboard,
    // the mouse or assistive technology alike.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    // Not empty when the shown field could not be read whole: the box shows the readable part
    // and this notice. Unless edited, the box gives the stored text back unchanged.
    QString readNotice() const { return m_readError; }
    bool wouldLoseText() const override;
    // Lines break anywhere: set while the text holds a word too long for word wrapping, whose
    // layout would take time that grows with the square of the word's length.
    bool wrapsAnywhere() const;

    // The format typing starts with; the program's own change, taken even while locked.
    void setTypingFormat(const QTextCharFormat& format);

    // Right margin in twips, measured from the box's left edge; 0, or a margin beyond the box's
    // width, wraps at the box's edge.
    void setRightMarginTwips(int twips);
    int rightMarginTwips() const { return m_rightMarginTwips; }

    // A paste or drop larger than this inserts nothing and emits pasteRefused.
    static constexpr qsizetype MaxPastedCharacters = PastedText::MaxCharacters;
    // Inserts what the other program offers over the selection, in the richest form the box reads,
    // within the limit; false when refused. An offer without text leaves the selection.
    bool paste(const QMimeData& source);

    // Key sequences that belong to the window's menu items, not to the box.
    void setReservedShortcuts(const QList<QKeySequence>& shortcuts) { m_reserved = shortcuts; }

    // Runs before the box handles a key; returning true consumes the key.
    using KeyDownHandler = std::function<bool(QKeyEvent*)>;
    void setKeyDownHandler(KeyDownHandler handler) { m_keyDown = std::move(handler); }

    // FieldBinding
    void showValue(const QString& value) override;
    void showPartOfValue(const QString& beginning) override;
    QString value() const override;
    void changeValue(const QString& value) override { setRtf(value.toUtf8()); }
    bool isModified() const override;
    void markStored() override;

Q_SIGNALS:
    void pointerMoved();
    // A paste or drop of this many characters was refused as too large.
    void pasteRefused(qsizetype characters);
    // A paste or drop with a paragraph of this many characters, too long to show, was refused.
    void pasteParagraphRefused(qsizetype characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Ctrl+C, Ctrl+X and drags offer the selection formatted as the box shows it.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // Wraps at the right margin, or at the box's edge when the margin lies beyond it.
    void applyRightMargin();
    // False, after emitting pasteRefused, when a paste of this many characters is too large.
    bool acceptsPaste(qsizetype characters);
    // Shows the rich text rtf, the UTF-8 of stored, which is kept as the stored text.
    void load(const QString& stored, QByteArrayView rtf);
    void replaceDocument(QTextDocument* fresh);
    void setReadError(const QString& notice);
    void placeNotice();
    void contentsChanged(int position, int removed, int added);
    void restoreRefusedChange();
    void setWrapMode(bool anywhere);
    // Typing or pasting a long word switches to breaking lines anywhere.
    void chooseWrapMode(int from, int to);

    // The text as stored, kept until the document changes, so an unchanged box stores
    // exactly what it was given.
    QString m_storedText;
    QList<QKeySequence> m_reserved;
    bool m_locked = false;
    bool m_changedByProgram = false;
    // Set while the program itself changes the document.
    int m_programChanges = 0;
    // A change arrived while locked and is being taken back.
    bool m_changeRefused = false;
    QString m_readError;
    QLabel* m_notice = nullptr;
    // Stands for the notice in a box too low to show it below a line of text.
    QLabel* m_noticeMark = nullptr;
    int m_rightMarginTwips = 0;
    KeyDownHandler m_keyDown;
};

} // namespace mirvano
