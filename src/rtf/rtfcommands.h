#pragma once

#include <QString>

namespace mirvano::rtf {

// `mirvano --rtf-to-text FILE`: prints the plain text of an RTF (or plain text) file.
// Returns 0, or 2 after a Finnish message on standard error.
int rtfToTextCommand(const QString& path);

// `mirvano --text-to-rtf FILE`: prints a UTF-8 text file as 7-bit RTF. Needs a QGuiApplication.
int textToRtfCommand(const QString& path);

} // namespace mirvano::rtf
