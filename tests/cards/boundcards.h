#pragma once

#include "cards/fieldbinding.h"
#include "cards/recordnavigator.h"

#include <QStringList>

namespace mirvano::test {

// A navigator with the five card fields bound to plain text bindings, as the main window binds them.
struct BoundCards {
    BoundCards();
    Q_DISABLE_COPY_MOVE(BoundCards)

    bool open(const QString& path, const QString& recordSource = QStringLiteral("tietoa"));
    // What the five bindings show, in table order.
    QStringList shown() const;
    bool anyModified() const;

    TextFieldBinding Sana;
    TextFieldBinding Tietoa;
    TextFieldBinding Tietolahde;
    TextFieldBinding Kuva;
    TextFieldBinding Temp1;
    RecordNavigator navigator;
};

} // namespace mirvano::test
