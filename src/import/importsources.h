#pragma once

#include "import/csvcolumns.h"
#include "import/importformat.h"
#include "import/importsource.h"

#include <QString>

#include <memory>
#include <optional>

namespace mirvano {

// Opens the reader of a source in a format.
class ImportSources final {
public:
    // nullptr and a Finnish message when the source cannot be read as that format. A CSV file
    // takes columns, or those its first row proposes (CsvColumns::proposed) when none are given.
    static std::unique_ptr<ImportSource> open(ImportFormat format, const QString& path,
                                              const std::optional<CsvColumns>& columns, QString* error);
    // The first rows of a CSV file, for choosing its columns; nullopt and a Finnish message when
    // the file cannot be read.
    static std::optional<QList<QStringList>> csvPreview(const QString& path, qsizetype rows, QString* error);
};

} // namespace mirvano
