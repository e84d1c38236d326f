#include "jet/jetcardconversion.h"

#include "jet/jetreader.h"
#include "jet/newcardfile.h"
#include "platform/systempath.h"
#include "platform/walkprogress.h"
#include "rtf/rtf.h"

#include <QLocale>

#include <optional>

namespace mirvano {

namespace {
using Result = JetCardConversion::Result;

Result refused(const QString& message, Result::Status status = Result::Status::Refused)
{
    Result result;
    result.status = status;
    result.message = message;
    return result;
}

// Where each field's value comes from in the table.
struct Plan {
    QString table;
    // The index among the chosen columns of each field; -1 leaves the field empty.
    std::array<int, JetCardMapping::fieldCount> valueOf{};
    QList<int> chosen;
    QStringList ignored;
};

QString listed(const QStringList& names)
{
    return names.isEmpty() ? QStringLiteral("(ei yhtään)") : names.join(QStringLiteral(", "));
}

std::optional<Plan> plan(JetReader& reader, const JetCardMapping& mapping, QString* error)
{
    Plan plan;
    plan.table = reader.findTable(mapping.table);
    if (plan.table.isEmpty()) {
        *error = QStringLiteral("Tiedostossa ei ole taulukkoa %1.\n\nSiinä on taulukot: %2")
                     .arg(mapping.table, listed(reader.tableNames()));
        return std::nullopt;
    }
    const std::optional<QList<JetReader::Column>> columns = reader.columns(plan.table);
    if (!columns) {
        *error = reader.error();
        return std::nullopt;
    }
    QStringList names;
    for (const JetReader::Column& column : *columns)
        names << column.name;
    QList<bool> used(columns->size(), false);
    for (int field = 0; field < JetCardMapping::fieldCount; ++field) {
        const QString& wanted = mapping.columns[size_t(field)];
        qsizetype index = -1;
        for (qsizetype i = 0; i < names.size() && index < 0; ++i) {
            if (names[i].compare(wanted, Qt::CaseInsensitive) == 0)
                index = i;
        }
        if (index >= 0 && !(*columns)[index].hasText) {
            *error = QStringLiteral("Taulukon %1 sarakkeessa %2 ei ole tekstiä (siinä on kuva tai "
                                    "muuta binääritietoa).")
                         .arg(plan.table, names[index]);
            return std::nullopt;
        }
        if (index < 0 && mapping.named[size_t(field)]) {
            *error = QStringLiteral("Taulukossa %1 ei ole saraketta %2.\n\nSiinä on sarakkeet: %3")
                         .arg(plan.table, wanted, listed(names));
            return std::nullopt;
        }
        plan.valueOf[size_t(field)] = index < 0 ? -1 : int(plan.chosen.size());
        if (index >= 0) {
            plan.chosen << int(index);
            used[index] = true;
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!used[i])
            plan.ignored << names[i];
    }
    return plan;
}

QString richText(const QString& value)
{
    if (value.isEmpty() || value.startsWith(QLatin1String("{\\rtf")))
        return value;
    // The RTF writer gives 7-bit text, so Latin-1 holds it exactly.
    return QString::fromLatin1(rtf::fromPlainText(value.toUtf8()));
}
} // namespace

Result JetCardConversion::convert(const QString& jetPath, const QString& target,
                                  const JetCardMapping& mapping, WalkProgress* progress)
{
    QString error;
    const std::unique_ptr<JetReader> reader = JetReader::open(jetPath, &error);
    if (!reader)
        return refused(error);
    return convert(*reader, target, mapping, progress);
}

Result JetCardConversion::convert(JetReader& reader, const QString& target, const JetCardMapping& mapping,
                                  WalkProgress* progress)
{
    QString error;
    const std::optional<Plan> found = plan(reader, mapping, &error);
    if (!found)
        return refused(error);
    const std::unique_ptr<NewCardFile> file = NewCardFile::create(target, &error);
    if (!file)
        return refused(error, Result::Status::WriteFailed);

    Result result;
    bool writeFailed = false;
    bool cancelled = false;
    QStringList card;
    const bool read = reader.readRows(found->table, found->chosen, [&](const QStringList& values) {
        card.clear();
        for (int field = 0; field < JetCardMapping::fieldCount; ++field) {
            const int at = found->valueOf[size_t(field)];
            const QString value = at < 0 ? QString() : values[at];
            card << (JetCardMapping::isRichText(field) ? richText(value) : value);
        }
        if (!file->add(card)) {
            writeFailed = true;
            return false;
        }
        ++result.cards;
        if (progress && !progress->reached(result.cards)) {
            cancelled = true;
            return false;
        }
        return true;
    });
    if (!read)
        return refused(reader.error());
    if (cancelled)
        return refused(QString(), Result::Status::Cancelled);
    if (writeFailed || !file->finish(&error))
        return refused(writeFailed ? QStringLiteral("Uutta kortistoa ei voitu kirjoittaa:\n%1")
                                         .arg(SystemPath::displayed(target))
                                   : error,
                       Result::Status::WriteFailed);
    result.status = Result::Status::Converted;
    result.ignoredColumns = found->ignored;
    return result;
}

QString JetCardConversion::summary(const Result& result, const QString& target)
{
    QString text = QStringLiteral("Muunnos on valmis.\n\nKortteja: %1\nUusi kortisto: %2")
                       .arg(QLocale(QLocale::Finnish).toString(result.cards), SystemPath::displayed(target));
    if (!result.ignoredColumns.isEmpty())
        text += QStringLiteral("\n\nNäitä sarakkeita ei siirretty: %1")
                    .arg(result.ignoredColumns.join(QStringLiteral(", ")));
    return text;
}

} // namespace mirvano
