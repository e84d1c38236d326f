#pragma once

#include "cards/cardsession.h"
#include "cards/fieldbinding.h"
#include "cards/recordnavigator.h"

#include <QStringList>

namespace mirvano::test {

// The five card fields as plain text bindings, in table order, bound to a navigator as the
// main window binds its card boxes and picture fields. Fixtures derive from it, so the bindings
// are made before, and outlive, the navigator or session they are bound to.
struct CardFieldBindings {
    void bindTo(RecordNavigator& navigator);
    // What the five bindings show, in table order (as rowsOf gives a row).
    QStringList shown() const;
    bool anyModified() const;

    TextFieldBinding title;
    TextFieldBinding text;
    TextFieldBinding source;
    TextFieldBinding picture;
    TextFieldBinding division;
};

// A navigator alone with the five fields bound.
struct BoundCards : CardFieldBindings {
    BoundCards() { bindTo(navigator); }
    Q_DISABLE_COPY_MOVE(BoundCards)

    bool open(const QString& path, const QString& recordSource = QStringLiteral("tietoa"));

    RecordNavigator navigator;
};

// A card session with the five fields bound: the core of a main window, or another window on
// the same card file.
struct BoundSession : CardFieldBindings {
    BoundSession() { bindTo(session.navigator()); }
    Q_DISABLE_COPY_MOVE(BoundSession)

    CardSession session;
};

} // namespace mirvano::test
