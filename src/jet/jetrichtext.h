#pragma once

#include <QString>

namespace mirvano {

// A text value as a rich text of a card or template: RTF as it is, empty as empty, any other text
// as the RTF this program writes of a plain text in a new box's font (rtf::fromPlainText), byte
// for byte: each line a paragraph, every character outside 7-bit ASCII as \uN?. Needs no font
// database, so the limited child writes it without a QGuiApplication.
QString jetRichText(const QString& value);

} // namespace mirvano
