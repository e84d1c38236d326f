#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <memory>

namespace mirvano {

// The rows of a CSV file as spreadsheets write it: fields separated by commas or semicolons
// (whichever the first line has more of outside quotes), a field in double quotes may hold
// separators, line ends and doubled quotes. The file is UTF-8 when all of it is, else
// Windows-1252. Rows are read one at a time, each field bounded, so a quote left open reads as
// an error at its line instead of taking the rest of the file into memory.
class CsvReader final {
public:
    enum class Encoding { Utf8, Windows1252 };

    static constexpr qint64 maxFileBytes = qint64{1} << 30;
    static constexpr qsizetype maxFieldChars = qsizetype{16} * 1024 * 1024;
    static constexpr qsizetype maxFields = 4096;

    ~CsvReader();
    Q_DISABLE_COPY_MOVE(CsvReader)

    // nullptr and a Finnish message when the file is missing, no regular file, too large or binary.
    static std::unique_ptr<CsvReader> open(const QString& path, QString* error);

    QChar separator() const { return m_separator; }
    Encoding encoding() const { return m_encoding; }

    // The next row that is not an empty line; false at the end or on an error (error()).
    bool next(QStringList& fields);
    // Empty at a clean end.
    const QString& error() const { return m_error; }
    // The line the last row began on, counting from 1.
    qint64 rowLine() const { return m_rowLine; }
    qint64 position() const { return m_consumedBytes; }
    qint64 size() const { return m_size; }

private:
    // The field being read: its text, whether a quoted part is open, and where it opened.
    struct Field {
        QString text;
        bool quoted = false;
        bool wasQuoted = false;
        qint64 quoteLine = 0;
    };
    enum class Step { Goes, EndsRow, Fails };

    CsvReader() = default;
    // False at the end of the file.
    bool skipEmptyLines();
    Step quotedCharacter(QChar c, Field& field);
    Step plainCharacter(QChar c, Field& field, QStringList& fields);
    bool scan(QString* error);
    bool fill();
    bool atEnd() const { return m_at >= m_buffer.size() && m_file.atEnd(); }
    // The next character, reading more of the file as needed; false at the end.
    bool take(QChar& c);
    bool peek(QChar& c);
    void chooseSeparator();

    QFile m_file;
    QString m_path;
    qint64 m_size = 0;
    Encoding m_encoding = Encoding::Utf8;
    QChar m_separator = QLatin1Char(',');
    QStringDecoder m_decoder;
    QString m_buffer;
    qsizetype m_at = 0;
    qint64 m_consumedBytes = 0;
    qint64 m_line = 1;
    qint64 m_rowLine = 1;
    QString m_error;
};

} // namespace mirvano
