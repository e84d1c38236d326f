#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace mirvano::rtf {

// Why a text could not be read; the caller words it in Finnish for the user.
enum class ReadError { None, TooDeep, TooLarge, Malformed };

struct ReadResult {
    ReadError error = ReadError::None;
    bool ok() const { return error == ReadError::None; }
};

// RTF 1.x of the whole document: 7-bit text, font and colour tables, every non-ASCII
// character as \uN?.
QByteArray write(const QTextDocument& document);

// Replaces the document's content with the rich text. Text that does not begin with
// "{\rtf" is taken as plain UTF-8 text. On an error the document holds what could be read.
ReadResult read(QByteArrayView rtf, QTextDocument& document);

// Exactly QTextDocument::toPlainText() of the document read() would build, without building it.
QString plainText(QByteArrayView rtf);

// One rich text followed by another, each keeping its formatting.
QByteArray join(QByteArrayView first, QByteArrayView second);

} // namespace mirvano::rtf
