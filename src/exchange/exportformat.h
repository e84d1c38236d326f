#pragma once

#include <QString>

#include <optional>
#include <span>

namespace mirvano {

// The formats cards can be written out in.
enum class ExportFormat { Html, Odt, Pdf, Markdown, PlainText, Csv };

struct ExportFormatInfo {
    ExportFormat format;
    // The name on the command line, which is also the file name's usual ending.
    const char* name;
    // How the export window and the file dialog name it.
    const char* caption;
};

class ExportFormats final {
public:
    // Every format, in the order the export window offers them.
    static std::span<const ExportFormatInfo> all();
    static const ExportFormatInfo& info(ExportFormat format);
    // The format a command-line name (any capitals; "markdown", "text" and "htm" too) stands for.
    static std::optional<ExportFormat> fromName(const QString& name);
    // The ending of its file name, with the dot.
    static QString extension(ExportFormat format);
    // The file dialog's filter entry ("HTML-sivu (*.html)|*.html|").
    static QString filter(ExportFormat format);
    // The names the command line takes, for its help text.
    static QString names();
};

} // namespace mirvano
