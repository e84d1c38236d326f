/*
 * Keeps the table of export formats and answers lookups from it. The name in each row serves as
 * the command-line word, the file ending and part of the dialog filter, so changing it changes all
 * three. A new format needs a row here as well as its enum value.
 */
#include "exchange/exportformat.h"

#include <QStringList>

namespace mirvano {

namespace {
constexpr ExportFormatInfo formats[] = {
    {ExportFormat::Html, "html", "HTML-sivu"},         {ExportFormat::Odt, "odt", "OpenDocument-teksti"},
    {ExportFormat::Pdf, "pdf", "PDF-tiedosto"},        {ExportFormat::Markdown, "md", "Markdown"},
    {ExportFormat::PlainText, "txt", "Pelkkä teksti"}, {ExportFormat::Csv, "csv", "CSV-taulukko"},
};

struct Alias {
    const char* name;
    ExportFormat format;
};
// Accepted by fromName but not listed by names(), and never used as the ending of a proposed file.
constexpr Alias aliases[] = {
    {"htm", ExportFormat::Html},
    {"markdown", ExportFormat::Markdown},
    {"text", ExportFormat::PlainText},
    {"teksti", ExportFormat::PlainText},
};
} // namespace

std::span<const ExportFormatInfo> ExportFormats::all()
{
    return formats;
}

const ExportFormatInfo& ExportFormats::info(ExportFormat format)
{
    for (const ExportFormatInfo& info : formats) {
        if (info.format == format)
            return info;
    }
    // A format without a row is treated as the first one, HTML.
    return formats[0];
}

std::optional<ExportFormat> ExportFormats::fromName(const QString& name)
{
    // Spaces around the name and capitals do not matter: " MD " finds Markdown.
    const QString lowered = name.trimmed().toLower();
    for (const ExportFormatInfo& info : formats) {
        if (lowered == QLatin1String(info.name))
            return info.format;
    }
    for (const Alias& alias : aliases) {
        if (lowered == QLatin1String(alias.name))
            return alias.format;
    }
    return std::nullopt;
}

QString ExportFormats::extension(ExportFormat format)
{
    return QLatin1Char('.') + QLatin1String(info(format).name);
}

QString ExportFormats::filter(ExportFormat format)
{
    const QString pattern = QLatin1Char('*') + extension(format);
    // Captions hold letters outside ASCII, as in "Pelkkä teksti", and so are read as UTF-8.
    return QStringLiteral("%1 (%2)|%2|").arg(QString::fromUtf8(info(format).caption), pattern);
}

QString ExportFormats::names()
{
    QStringList names;
    for (const ExportFormatInfo& info : formats)
        names << QLatin1String(info.name);
    return names.join(QStringLiteral(", "));
}

} // namespace mirvano
