#pragma once

#include <QObject>

namespace mirvano {

// Watches text boxes so that an Alt chord never types its letter. A chord that belongs to a menu
// or a button has run as a shortcut before the key reaches the box; one that reaches it is a
// chord without a command here (a menu shut while a card is edited, a button of the other mode),
// and does nothing. AltGr still types.
class AltChordFilter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AltChordFilter)
public:
    explicit AltChordFilter(QObject* parent);

    // Filters key presses of watched for as long as this lives.
    void watch(QObject* watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace mirvano
