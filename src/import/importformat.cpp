/*
 * Maps import formats to and from text: one table serves both the command-line lookup and the
 * usage list, while labels and the folder question go by the enum value. A new format needs a row
 * in the table, a label, a raised ImportFormats::count and, if it reads a folder, a place in
 * readsFolder().
 */
#include "import/importformat.h"

#include <QStringList>

namespace mirvano {

namespace {
struct FormatName {
    const char* name;
    ImportFormat format;
    // The first name of each format is shown in the usage text; the others are aliases.
    bool shown;
};

const FormatName formatNames[] = {
    {"csv", ImportFormat::Csv, true},
    {"teksti", ImportFormat::TextFolder, true},
    {"markdown", ImportFormat::TextFolder, false},
    {"gnote", ImportFormat::Gnote, true},
    {"tomboy", ImportFormat::Gnote, false},
    {"zim", ImportFormat::Zim, true},
    {"cherrytree", ImportFormat::CherryTree, true},
};
} // namespace

std::optional<ImportFormat> ImportFormats::fromName(const QString& name)
{
    // "Tomboy" matches an alias row and gives Gnote; an unknown or empty name matches no row and
    // ends in nullopt.
    for (const FormatName& entry : formatNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.format;
    }
    return std::nullopt;
}

QString ImportFormats::names()
{
    QStringList shown;
    for (const FormatName& entry : formatNames) {
        if (entry.shown)
            shown << QLatin1String(entry.name);
    }
    return shown.join(QStringLiteral(", "));
}

QString ImportFormats::label(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Csv:
        return QStringLiteral("CSV-tiedosto (pilkku tai puolipiste)");
    case ImportFormat::TextFolder:
        return QStringLiteral("Kansio teksti- tai Markdown-tiedostoja");
    case ImportFormat::Gnote:
        return QStringLiteral("Gnoten tai Tomboyn muistiinpanot");
    case ImportFormat::Zim:
        return QStringLiteral("Zim-muistikirja");
    case ImportFormat::CherryTree:
        return QStringLiteral("CherryTree-asiakirja (.ctb tai .ctd)");
    }
    // Reached only by a number cast to ImportFormat that has no enumerator; the import window
    // casts 0 to count - 1.
    return QString();
}

bool ImportFormats::readsFolder(ImportFormat format)
{
    return format == ImportFormat::TextFolder || format == ImportFormat::Gnote || format == ImportFormat::Zim;
}

} // namespace mirvano
