#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace mirvano::rtf {

// Writes a QTextDocument as 7-bit RTF 1.x: one font and one colour table, \par between
// paragraphs, each run's character format and every non-ASCII character as \uN?.
class RtfWriter final {
public:
    // Portable: the system's default sans-serif and fixed-pitch fonts under the old names card files
    // keep. AsShown: every font under the family it is shown in, for programs that know no such names.
    enum class FontNames { Portable, AsShown };

    explicit RtfWriter(const QTextDocument& document, FontNames names = FontNames::Portable);
    Q_DISABLE_COPY_MOVE(RtfWriter)

    QByteArray write();

private:
    // A run's format with every property resolved against the document's default font.
    struct RunFormat {
        int font = 0;
        int halfPoints = 0;
        int colour = 0;
        int highlight = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        bool operator==(const RunFormat&) const = default;
    };

    RunFormat resolve(int formatIndex, const QTextCharFormat& format);
    int fontIndex(const QString& family);
    int colourIndex(const QColor& colour);
    void writeFormat(const RunFormat& format);
    void writeText(QStringView text);
    void writeToggle(const char* word, bool before, bool after);
    QByteArray header() const;

    const QTextDocument& m_document;
    FontNames m_fontNames;
    QByteArray m_body;
    RunFormat m_current;
    QList<QString> m_fonts;
    QList<QColor> m_colours;
    QHash<int, RunFormat> m_resolved;
};

} // namespace mirvano::rtf
