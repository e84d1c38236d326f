/*
 * Runs an import from the command line and turns its outcome into an exit code. The format, the
 * options and the target are checked first, then named CSV columns are resolved, and last the
 * source is opened and handed to CardImport. The result is 0 when the cards were imported and the
 * summary printed, 1 for a failed write and 2 for a refused or cancelled run.
 */
#include "import/importcommand.h"

#include "import/cardimport.h"
#include "import/csvreader.h"
#include "import/importformat.h"
#include "import/importsources.h"
#include "platform/systempath.h"
#include "platform/toollines.h"

#include <algorithm>
#include <cstdio>

namespace mirvano {

namespace {
constexpr int writeFailed = 1;
constexpr int refused = 2;

bool anyNamed(const std::array<QString, 3>& names)
{
    return std::any_of(names.cbegin(), names.cend(), [](const QString& name) { return !name.isEmpty(); });
}
} // namespace

int importCommand(const QString& formatName, const QString& source, const QString& target,
                  const std::array<QString, 3>& columnNames)
{
    const std::optional<ImportFormat> format = ImportFormats::fromName(formatName);
    if (!format)
        return ToolLines::complain(
            QStringLiteral("Tuntematon muoto: %1 (muodot: %2)").arg(formatName, ImportFormats::names()),
            refused);
    if (anyNamed(columnNames) && *format != ImportFormat::Csv)
        return ToolLines::complain(
            QStringLiteral("Valitsimet --title, --text ja --source kuuluvat CSV-tiedoston tuontiin."),
            refused);
    // Comes before the source is opened, so an existing target is refused without reading it.
    if (SystemPath::status(target).exists)
        return ToolLines::complain(QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata: %1")
                                       .arg(SystemPath::displayed(target)),
                                   refused);
    QString error;
    std::optional<CsvColumns> columns;
    // Names can only be looked up in the file's first row, so that row is previewed here. Without
    // names, columns stays nullopt.
    if (anyNamed(columnNames)) {
        const std::optional<QList<QStringList>> first = ImportSources::csvPreview(source, 1, &error);
        if (!first)
            return ToolLines::complain(error, refused);
        // An empty preview gives value(0) as an empty row, so the name is reported as not found.
        columns = CsvColumns::named(first->value(0), columnNames, &error);
        if (!columns)
            return ToolLines::complain(error, refused);
    }
    const std::unique_ptr<ImportSource> reader = ImportSources::open(*format, source, columns, &error);
    if (!reader)
        return ToolLines::complain(error, refused);
    const CardImport::Result result = CardImport::run(*reader, source, target);
    switch (result.status) {
    case CardImport::Result::Status::Imported:
        break;
    case CardImport::Result::Status::WriteFailed:
        return ToolLines::complain(result.message, writeFailed);
    case CardImport::Result::Status::Refused:
    case CardImport::Result::Status::Cancelled:
        return ToolLines::complain(result.message, refused);
    }
    // The import is already done here; a summary that cannot be printed still makes the exit code
    // 1.
    if (!ToolLines::print(stdout, CardImport::summary(result, target)))
        return ToolLines::complain(QStringLiteral("tulostetta ei voitu kirjoittaa."), writeFailed);
    return 0;
}

} // namespace mirvano
