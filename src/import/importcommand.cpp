#include "import/importcommand.h"

#include "import/cardimport.h"
#include "import/csvreader.h"
#include "import/importformat.h"
#include "import/importsources.h"
#include "platform/systempath.h"

#include <algorithm>
#include <cstdio>

namespace mirvano {

namespace {
constexpr int writeFailed = 1;
constexpr int refused = 2;

bool print(FILE* stream, const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}

int complain(const QString& message, int status)
{
    static_cast<void>(print(stderr, QStringLiteral("mirvano: %1").arg(message)));
    return status;
}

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
        return complain(
            QStringLiteral("Tuntematon muoto: %1 (muodot: %2)").arg(formatName, ImportFormats::names()),
            refused);
    if (anyNamed(columnNames) && *format != ImportFormat::Csv)
        return complain(
            QStringLiteral("Valitsimet --title, --text ja --source kuuluvat CSV-tiedoston tuontiin."),
            refused);
    if (SystemPath::status(target).exists)
        return complain(QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata: %1")
                            .arg(SystemPath::displayed(target)),
                        refused);
    QString error;
    std::optional<CsvColumns> columns;
    if (anyNamed(columnNames)) {
        const std::optional<QList<QStringList>> first = ImportSources::csvPreview(source, 1, &error);
        if (!first)
            return complain(error, refused);
        columns = CsvColumns::named(first->value(0), columnNames, &error);
        if (!columns)
            return complain(error, refused);
    }
    const std::unique_ptr<ImportSource> reader = ImportSources::open(*format, source, columns, &error);
    if (!reader)
        return complain(error, refused);
    const CardImport::Result result = CardImport::run(*reader, source, target);
    switch (result.status) {
    case CardImport::Result::Status::Imported:
        break;
    case CardImport::Result::Status::WriteFailed:
        return complain(result.message, writeFailed);
    case CardImport::Result::Status::Refused:
    case CardImport::Result::Status::Cancelled:
        return complain(result.message, refused);
    }
    if (!print(stdout, CardImport::summary(result, target)))
        return complain(QStringLiteral("tulostetta ei voitu kirjoittaa."), writeFailed);
    return 0;
}

} // namespace mirvano
