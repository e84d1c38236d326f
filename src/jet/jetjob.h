#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvano {

// What the limited child is asked to do with a Jet file: write the rows of one table into a file
// the program has made for it, as the cards of a card file or as templates, or list its tables.
struct JetJob {
    enum class Kind {
        // output is a copy of the empty card file: each row becomes a card (JetCardMapping's fields).
        Cards,
        // output is empty: it gets the table Mallit with each row (name, title, text, source).
        Templates,
        // No output: the report lists the tables and their columns (JetListing).
        Listing,
    };
    Kind kind = Kind::Cards;
    QString jetPath;
    QString output;
    QString table;
    QStringList wanted;
    // For each wanted column whether it must be there.
    QList<bool> named;

    // One line of text for the child's environment; paths keep their bytes.
    QByteArray encoded() const;
    // nullopt for anything encoded() does not give.
    static std::optional<JetJob> decoded(QByteArrayView line);
};

} // namespace mirvano
