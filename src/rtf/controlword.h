#pragma once

#include <QByteArrayView>

namespace mirvano::rtf {

// The RTF control words the reader acts on; every other word is Unknown.
enum class ControlWord : quint8 {
    Unknown,
    SkippedDestination, // a destination whose content is not text of the document
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    FontTable,
    ColourTable,
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Unicode,
    UnicodeSkip,
    Binary,
    Par,
    Line,
    Tab,
    Cell,
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
    LeftToRightMark,
    RightToLeftMark,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Colour,
    Highlight,
};

// Looks a word up by its letters (without the backslash and the parameter).
ControlWord lookupControlWord(QByteArrayView letters);

} // namespace mirvano::rtf
