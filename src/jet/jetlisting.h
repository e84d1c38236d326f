#pragma once

#include "jet/jetcardmapping.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvano {

// The user's tables of a Jet file and their columns, as the limited child read them, so the
// user can choose which table and columns become the cards.
struct JetListing {
    enum class ColumnKind {
        // A short text.
        Text,
        // A long text.
        Memo,
        // Numbers, dates and the like, read as text.
        Other,
        // Pictures and other binary data: no text to take.
        Binary,
    };
    struct Column {
        QString name;
        ColumnKind kind = ColumnKind::Text;
        bool hasText() const { return kind != ColumnKind::Binary; }
    };
    struct Table {
        QString name;
        QList<Column> columns;
    };
    QList<Table> tables;

    // The table of that name, matched without regard to case.
    const Table* find(const QString& name) const;

    // What the limited child reads of the file: nullopt and a Finnish message (naming the file as
    // the user gave it) when it cannot be read.
    static std::optional<JetListing> read(const QString& jetPath, QString* error);
};

} // namespace mirvano
