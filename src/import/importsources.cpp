/*
 * Picks the reader for a format and hands it out as an ImportSource, so callers do not depend on
 * the concrete class. Folder formats share one path that lists the files first, while CSV and
 * CherryTree open a single file. csvPreview() opens a CsvReader of its own, so looking at the
 * first rows takes none away from a later import.
 */
#include "import/importsources.h"

#include "import/cherrytreectb.h"
#include "import/cherrytreectd.h"
#include "import/csvimport.h"
#include "import/gnoteimport.h"
#include "import/sourcefolder.h"
#include "import/textfolderimport.h"
#include "import/zimimport.h"
#include "platform/systempath.h"

#include <QFileInfo>

namespace mirvano {

namespace {
// FolderReader must offer a static suffixes() and a constructor taking the listing. A folder with
// no matching file is refused here rather than giving an import of no cards.
template <typename FolderReader> std::unique_ptr<ImportSource> openFolder(const QString& path, QString* error)
{
    std::optional<SourceFolder::Listing> listing = SourceFolder::list(path, FolderReader::suffixes(), error);
    if (!listing)
        return nullptr;
    if (listing->files.isEmpty()) {
        if (error)
            *error =
                QStringLiteral("Kansiossa ei ole tuotavia tiedostoja (%1):\n%2")
                    .arg(FolderReader::suffixes().join(QStringLiteral(", ")), SystemPath::displayed(path));
        return nullptr;
    }
    return std::make_unique<FolderReader>(std::move(*listing));
}
} // namespace

std::unique_ptr<ImportSource> ImportSources::open(ImportFormat format, const QString& path,
                                                  const std::optional<CsvColumns>& columns, QString* error)
{
    switch (format) {
    case ImportFormat::Csv: {
        std::unique_ptr<CsvReader> reader = CsvReader::open(path, error);
        if (!reader)
            return nullptr;
        return std::make_unique<CsvImport>(std::move(reader), columns);
    }
    case ImportFormat::TextFolder:
        return openFolder<TextFolderImport>(path, error);
    case ImportFormat::Gnote:
        return openFolder<GnoteImport>(path, error);
    case ImportFormat::Zim:
        return openFolder<ZimImport>(path, error);
    case ImportFormat::CherryTree:
        // isFile() is false for a folder as well as for a missing path, so both get this message.
        if (!QFileInfo(path).isFile()) {
            if (error)
                *error = QStringLiteral("Tiedostoa ei löydy:\n%1").arg(SystemPath::displayed(path));
            return nullptr;
        }
        if (CherryTreeCtb::looksLikeSqlite(path))
            return CherryTreeCtb::open(path, error);
        return CherryTreeCtd::open(path, error);
    }
    return nullptr;
}

std::optional<QList<QStringList>> ImportSources::csvPreview(const QString& path, qsizetype rows,
                                                            QString* error)
{
    std::unique_ptr<CsvReader> reader = CsvReader::open(path, error);
    if (!reader)
        return std::nullopt;
    QList<QStringList> preview;
    QStringList row;
    // The size is tested first, so with rows = 5 a sixth row is not read.
    while (preview.size() < rows && reader->next(row))
        preview << row;
    // An error after some rows is dropped and those rows are returned; no rows and no error gives
    // an empty list, not nullopt.
    if (preview.isEmpty() && !reader->error().isEmpty()) {
        if (error)
            *error = reader->error();
        return std::nullopt;
    }
    return preview;
}

} // namespace mirvano
