/*
 * Carries out one job inside the child: opens the Jet file and either lists its tables or converts
 * the rows of one. A conversion plans its columns, reports the declared row count and opens the
 * output; each row then passes from the reader through the plan, and through the rich text
 * conversion where its field needs it, into the output. The output is committed before success is
 * reported. Each way out sends one closing report: listed, refused, write failed or done.
 */
#include "jet/jetjobwork.h"

#include "jet/jetcolumnplan.h"
#include "jet/jetjob.h"
#include "jet/jetoutputfile.h"
#include "jet/jetreader.h"
#include "jet/jetreport.h"
#include "jet/jetrichtext.h"

#include <QElapsedTimer>

#include <algorithm>

namespace mirvano {

namespace {
// How often the child tells how far it is: often enough for a progress bar, seldom enough to
// cost nothing.
constexpr qint64 reportEveryMs = 20;

JetListing::ColumnKind kindOf(const JetReader::Column& column)
{
    if (!column.hasText)
        return JetListing::ColumnKind::Binary;
    // A memo column has isText set too, so isMemo is asked first; otherwise memos would be listed
    // as Text.
    if (column.isMemo)
        return JetListing::ColumnKind::Memo;
    return column.isText ? JetListing::ColumnKind::Text : JetListing::ColumnKind::Other;
}

// Every table whose definition reads, with its columns; one that does not read could not be
// converted either. The program takes no more than its bounds.
void list(JetReader& reader, JetReportWriter& report)
{
    qsizetype tables = 0;
    qsizetype columnsListed = 0;
    for (const QString& table : reader.tableNames()) {
        const std::optional<QList<JetReader::Column>> columns = reader.columns(table);
        if (!columns)
            continue;
        const qsizetype count = std::min(columns->size(), JetReportParser::maxColumns);
        // Asked before anything of the table is reported, so the total never cuts a table short.
        // The first table that does not fit ends the listing, even if a smaller one follows.
        if (tables == JetReportParser::maxNames || columnsListed + count > JetReportParser::maxListedColumns)
            break;
        report.table(table);
        for (const JetReader::Column& column : columns->first(count))
            report.column(kindOf(column), column.name);
        ++tables;
        columnsListed += count;
    }
    report.listed();
}
} // namespace

void JetJobWork::run(const JetJob& job, int reportFd)
{
    JetReportWriter report(reportFd);
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::open(job.jetPath, &error);
    if (!reader) {
        report.refused({});
        return;
    }
    if (job.kind == JetJob::Kind::Listing) {
        list(*reader, report);
        return;
    }
    JetRefusal refusal;
    const std::optional<JetColumnPlan> plan =
        JetColumnPlan::make(*reader, job.table, job.wanted, job.named, &refusal);
    if (!plan) {
        report.refused(refusal);
        return;
    }
    report.rows(reader->rowCount(plan->table));
    const std::unique_ptr<JetOutputFile> output = JetOutputFile::open(job.kind, job.output);
    if (!output) {
        report.writeFailed();
        return;
    }

    qint64 written = 0;
    bool writeFailed = false;
    QElapsedTimer clock;
    clock.start();
    QStringList values;
    const bool read = reader->readRows(plan->table, plan->chosen, [&](const QStringList& row) {
        values.clear();
        for (qsizetype i = 0; i < job.wanted.size(); ++i) {
            const QString value = plan->value(row, i);
            values << (JetOutputFile::isRichText(job.kind, i) ? jetRichText(value) : value);
        }
        if (!output->add(values)) {
            writeFailed = true;
            return false;
        }
        ++written;
        // The count runs from the start, not from the last report. If 500 rows take less than 20
        // ms, none is reported here and done() alone gives the total.
        if (clock.elapsed() >= reportEveryMs) {
            report.written(written);
            clock.restart();
        }
        return true;
    });
    // readRows() also returns true when the visitor stops it, so writeFailed is asked first;
    // otherwise a half-written output would be committed. After a failed read the commit is
    // skipped.
    if (writeFailed || (read && !output->commit())) {
        report.writeFailed();
        return;
    }
    if (!read) {
        report.refused({reader->failure(), plan->table, QString(), {}});
        return;
    }
    for (const QString& ignored : plan->ignored)
        report.name(ignored);
    report.done(written);
}

} // namespace mirvano
