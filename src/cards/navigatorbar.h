#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace mirvano {

class RecordNavigator;

// The record navigator's four buttons and its caption "Selaa".
class NavigatorBar : public QFrame {
    Q_OBJECT
public:
    NavigatorBar(RecordNavigator& navigator, QWidget* parent = nullptr);

    RecordNavigator& navigator() { return m_navigator; }
    QString caption() const;
    // The caption between the arrows, which screen readers announce too ("Selaa" by default).
    void setCaption(const QString& caption);

Q_SIGNALS:
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    QToolButton* addButton(const QString& glyph, const QString& accessibleName, QKeyCombination key);
    // Moves the user asks for never leave the window without a shown card of the file.
    void first();
    void previous();
    void next();
    void last();

    RecordNavigator& m_navigator;
    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_caption;
};

} // namespace mirvano
