#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QString>

class QTextDocument;

namespace mirvano::rtf {

// Why a text could not be read whole; the caller words it in Finnish for the user. TooManyFormats
// comes from read() only: the characters are all there, some of their formats are not.
// ParagraphTooLong comes from read() with a paragraph limit: the text ends inside that paragraph.
enum class ReadError { None, TooDeep, TooLarge, Malformed, TooManyFormats, ParagraphTooLong };

// A document keeps this many distinct character formats; text in further formats is read in the
// box's own format. No card states that many; a text built to state more would take seconds to show.
constexpr qsizetype MaxFormats = 10000;

// Input beyond this size is not read; read() and plainText() report TooLarge for it.
constexpr qsizetype MaxReadSize = qsizetype{64} * 1024 * 1024;

struct [[nodiscard]] ReadResult {
    ReadError error = ReadError::None;
    bool ok() const { return error == ReadError::None; }
};

// RTF 1.x of the whole document: 7-bit text, font and colour tables, every non-ASCII
// character as \uN?.
QByteArray write(const QTextDocument& document);
// The same for another program: every font under the family it is shown in, where card files keep
// the old names of the system's default fonts. Needs a QGuiApplication (fonts).
QByteArray writeAsShown(const QTextDocument& document);
// RTF of a plain UTF-8 text in the font of a new box, each line a paragraph, even when the text
// looks like RTF. Needs a QGuiApplication (fonts).
QByteArray fromPlainText(QByteArrayView text);

// Replaces the document's content with the rich text. Text that does not begin with
// "{\rtf" is taken as plain UTF-8 text. On an error the document holds what could be read.
ReadResult read(QByteArrayView rtf, QTextDocument& document);
// The same, ending the text where a paragraph passes maxParagraph characters.
ReadResult read(QByteArrayView rtf, QTextDocument& document, qsizetype maxParagraph);

// The same for RTF another program offers: text that states no size has RTF's own default of
// 12 points, not the size of the document's font.
ReadResult readOffered(QByteArrayView rtf, QTextDocument& document);

// Exactly QTextDocument::toPlainText() of the document read() would build, without building it.
QString plainText(QByteArrayView rtf);

// The same, also telling whether the whole text could be read.
QString plainText(QByteArrayView rtf, ReadResult& result);
// The same, appended to text. Walks append text after text to storage they keep, so reading
// many texts does not allocate once a text.
ReadResult appendPlainText(QByteArrayView rtf, QString& text);

// One rich text followed by another, each keeping its formatting; the second begins a new
// paragraph unless either is empty. Needs a QGuiApplication (fonts).
QByteArray join(QByteArrayView first, QByteArrayView second);

// The Finnish message for a read error; empty for ReadError::None.
QString errorText(ReadError error);

// The font of a new, empty box: the system's default sans-serif at 8.5 points.
QFont defaultBoxFont();

} // namespace mirvano::rtf
