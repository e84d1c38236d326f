#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;

namespace mirvano {

// In a pop-up menu of numbered slots, the digit keys run the slot's item: 1 the first, and so
// on, while it can run, so a slot is two keys away from the key that opens the pop-up.
class NumberedItemKeys final : public QObject {
    Q_OBJECT
public:
    NumberedItemKeys(QMenu& menu, const QList<QAction*>& items);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu& m_menu;
    QList<QAction*> m_items;
};

} // namespace mirvano
