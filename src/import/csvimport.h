#pragma once

#include "import/csvcolumns.h"
#include "import/csvreader.h"
#include "import/importsource.h"

#include <memory>
#include <optional>

namespace mirvano {

// A card of each row of a CSV file; the fields are plain texts.
class CsvImport final : public ImportSource {
public:
    // Without columns, those the first row proposes (CsvColumns::proposed).
    CsvImport(std::unique_ptr<CsvReader> reader, std::optional<CsvColumns> columns);

    bool next(ImportedCard& card) override;
    qint64 position() const override { return m_reader->position(); }
    qint64 total() const override { return m_reader->size(); }

private:
    std::unique_ptr<CsvReader> m_reader;
    std::optional<CsvColumns> m_columns;
    QStringList m_header;
    QStringList m_row;
    bool m_started = false;
    // The first row, read to propose the columns, when it holds a card.
    bool m_rowPending = false;
    qsizetype m_widest = 0;
    void noteUntaken();
};

} // namespace mirvano
