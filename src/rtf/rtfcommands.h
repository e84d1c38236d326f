#pragma once

#include <QString>

namespace mirvano::rtf {

// `mirvano --rtf-to-text FILE`: prints the plain text of an RTF (or plain text) file.
// Returns 0; 1 after a Finnish message on standard error when the output cannot be written; 2 after
// one when the file is not a regular file, is larger than the reader takes or cannot be read.
int rtfToTextCommand(const QString& path);

// `mirvano --text-to-rtf FILE`: prints a UTF-8 text file as 7-bit RTF. Needs a QGuiApplication.
int textToRtfCommand(const QString& path);

} // namespace mirvano::rtf
