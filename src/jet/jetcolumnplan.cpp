/*
 * Settles, without reading a row, which columns of a table to read and where each wanted value
 * will stand in a row. The table is looked up first, then its columns; the first thing that does
 * not fit fills refusal and ends the work.
 */
#include "jet/jetcolumnplan.h"

#include "jet/jetreader.h"

namespace mirvano {

std::optional<JetColumnPlan> JetColumnPlan::make(JetReader& reader, const QString& table,
                                                 const QStringList& wanted, const QList<bool>& named,
                                                 JetRefusal* refusal)
{
    JetColumnPlan plan;
    plan.table = reader.findTable(table);
    if (plan.table.isEmpty()) {
        *refusal = {JetRefusal::Kind::NoTable, table, QString(), reader.tableNames()};
        return std::nullopt;
    }
    const std::optional<QList<JetReader::Column>> columns = reader.columns(plan.table);
    if (!columns) {
        *refusal = {reader.failure(), plan.table, QString(), {}};
        return std::nullopt;
    }
    QStringList names;
    for (const JetReader::Column& column : *columns)
        names << column.name;
    QList<bool> used(columns->size(), false);
    // With the columns A, B and C and the wanted names b, X and B, none of them named, chosen
    // becomes [1], valueOf [0, -1, 0] and ignored A and C.
    for (qsizetype w = 0; w < wanted.size(); ++w) {
        qsizetype index = -1;
        for (qsizetype i = 0; i < names.size() && index < 0; ++i) {
            if (names[i].compare(wanted[w], Qt::CaseInsensitive) == 0)
                index = i;
        }
        // This holds for columns that are not named too: one that exists without text refuses the
        // table instead of counting as missing.
        if (index >= 0 && !(*columns)[index].hasText) {
            *refusal = {JetRefusal::Kind::NoText, plan.table, names[index], {}};
            return std::nullopt;
        }
        if (index < 0 && named.value(w)) {
            *refusal = {JetRefusal::Kind::NoColumn, plan.table, wanted[w], names};
            return std::nullopt;
        }
        // A column wanted twice is read once: libmdb binds one buffer to a column.
        if (index >= 0 && !used[index]) {
            plan.chosen << int(index);
            used[index] = true;
        }
        plan.valueOf << (index < 0 ? -1 : int(plan.chosen.indexOf(int(index))));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!used[i])
            plan.ignored << names[i];
    }
    return plan;
}

} // namespace mirvano
