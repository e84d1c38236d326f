#pragma once

#include "rtf.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

namespace mirvano::rtf {

class CodePage;

// Character formatting as RTF states it; zero and -1 mean "not stated", so the box's own
// default applies.
struct CharState {
    qint32 font = -1;       // RTF font number
    quint16 halfPoints = 0; // \fs
    quint16 colour = 0;     // colour table index, 0 is automatic
    quint16 highlight = 0;  // colour table index, 0 is none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const CharState&) const = default;
};

size_t qHash(const CharState& state, size_t seed = 0) noexcept;

struct FontEntry {
    qint32 number = -1;
    QString name;
    const CodePage* codePage = nullptr; // nullptr: the document's code page
};

// Characters from `start` up to the next run's start carry `state` (an index into states).
struct TextRun {
    qsizetype start = 0;
    qsizetype state = 0;
};

// What the parser got out of one RTF text: the characters with paragraph and line separators
// (U+2029, U+2028) and the tables that give their formats meaning.
struct RtfContent {
    QString text;
    QList<TextRun> runs;
    QList<CharState> states;
    QList<FontEntry> fonts;
    QHash<qint32, qsizetype> fontIndex; // font number -> index into fonts
    QList<QColor> colours;              // an invalid colour is the automatic one
    ReadError error = ReadError::None;

    const FontEntry* font(qint32 number) const;
    // Adds the font unless its number is already known (the first definition wins).
    void addFont(FontEntry&& entry);
    // Ends the text where a paragraph passes maxParagraph characters, with ParagraphTooLong
    // unless an earlier error already stands.
    void endInLongParagraph(qsizetype maxParagraph);
};

} // namespace mirvano::rtf
