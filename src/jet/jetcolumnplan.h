#pragma once

#include "jet/jetrefusal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvano {

class JetReader;

// Where each wanted value comes from in a table of a Jet database: the table and its columns
// matched without regard to case, the columns to read, and the columns nothing wanted.
struct JetColumnPlan {
    QString table;
    // For each wanted column its place among the chosen ones; -1 when it is missing.
    QList<int> valueOf;
    // Indexes into the table's columns, for JetReader::readRows().
    QList<int> chosen;
    QStringList ignored;

    // The value of wanted column i in a row read with chosen; empty when the column is missing.
    QString value(const QStringList& row, qsizetype i) const
    {
        return valueOf[i] < 0 ? QString() : row[valueOf[i]];
    }

    // A wanted column that is named must be there (else why in refusal); one that is not named
    // may be missing. Columns without text (pictures, binary data) are refused.
    static std::optional<JetColumnPlan> make(JetReader& reader, const QString& table,
                                             const QStringList& wanted, const QList<bool>& named,
                                             JetRefusal* refusal);
};

} // namespace mirvano
