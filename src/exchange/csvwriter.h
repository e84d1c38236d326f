#pragma once

#include "exchange/cardwriter.h"

#include <QStringList>

class QIODevice;

namespace mirvano {

// A table of UTF-8 text (with its byte order mark) as spreadsheets in Finland read it: a header
// row, fields separated by semicolons, quoted with doubled quotes where they hold a semicolon, a
// quote, a line break or space at an end; rows end in CR LF, lines inside a field in LF.
class CsvWriter final : public CardWriter {
public:
    explicit CsvWriter(QIODevice& out);

    bool writeCard(const ExportedCard& card) override;
    bool finish() override;

    static QStringList header();
    static constexpr QChar separator = QLatin1Char(';');
    // One row as the file holds it.
    static QByteArray row(const QStringList& fields);

private:
    QIODevice& m_out;
    bool m_started = false;
};

} // namespace mirvano
