#pragma once

#include "codepage.h"
#include "controlword.h"
#include "rtfcontent.h"

#include <QByteArrayView>
#include <QVarLengthArray>

#include <array>

namespace mirvano::rtf {

// One pass over RTF (or plain UTF-8 text) into characters and, for a document, format runs.
// The plain-text output differs from the document output only in the characters that
// QTextDocument::toPlainText() rewrites, so both give the same text at the same positions.
class RtfParser final {
public:
    enum class Output { PlainText, Document };

    static constexpr int MaxDepth = 512;

    explicit RtfParser(Output output);
    Q_DISABLE_COPY_MOVE(RtfParser)

    static bool isRtf(QByteArrayView input);
    // RTF when the input begins with "{\\rtf", plain UTF-8 text otherwise.
    RtfContent parse(QByteArrayView input);
    RtfContent parsePlainText(QByteArrayView input);
    // Plain-text output only: parse(), with the characters written straight after those of text;
    // the content's own text stays empty.
    RtfContent parseAppending(QByteArrayView input, QString& text);

private:
    RtfContent run(QByteArrayView input, bool rtf);
    void parseAny(QByteArrayView input, bool rtf);

    enum class Destination : quint8 { Text, Skip, FontTable, ColourTable };

    struct Group {
        CharState chars;
        const CodePage* codePage = nullptr;
        Destination destination = Destination::Text;
        quint8 unicodeSkip = 1;
    };

    // The state after the font and colour tables at the head of a text. Card texts of one
    // card file nearly always share that head, so plain-text walks take the tables from the
    // text before instead of building them again.
    struct KnownHead {
        QByteArray bytes;
        Group group;
        QVarLengthArray<Group, 32> stack;
        const CodePage* documentCodePage = nullptr;
        qint32 defaultFont = -1;
        // Only the fonts and their index are kept.
        RtfContent fonts;
    };
    struct KnownHeads {
        static constexpr int Count = 4;
        std::array<KnownHead, Count> heads;
        std::array<quint64, Count> lastUse{};
        quint64 clock = 0;
    };
    static KnownHeads& knownHeads();
    void resumeAfterKnownHead();
    void rememberHead();
    void rememberHeadBeforeText();

    void parseRtf();
    bool inFastLane() const;
    void fastLane();
    void parsePlain();
    void finish();

    void openGroup();
    void closeGroup();
    void skipDestination();
    void text();
    void controlSymbol();
    void controlWord();
    qint32 parameter(bool& present);
    bool skipBinary(qint64 length);
    void applyWord(ControlWord word, bool hasParameter, qint32 value);
    void applyFontTableWord(ControlWord word, qint32 value);
    void applyColourTableWord(ControlWord word, qint32 value);
    void hexByte();
    void unicode(qint32 value);

    void byte(uchar b);
    void character(char16_t c);
    void destinationCharacter(char16_t c);
    void paragraphBreak();
    void put(char16_t c);
    void beginText();
    void startRun();
    // The index of a format not seen before, or of the plain format once the document has as many
    // as it keeps.
    qsizetype addState(const CharState& chars);

    void beginFont(qint32 number);
    void endFont();
    void endColour();
    const CodePage* codePageOfFont(qint32 number) const;
    // The content whose fonts stand: a kept head's until the text adds one of its own.
    const RtfContent& fonts() const { return m_sharedFonts ? *m_sharedFonts : m_content; }
    void formatChanged();

    const Output m_output;
    const uchar* m_begin = nullptr;
    const uchar* m_p = nullptr;
    const uchar* m_end = nullptr;
    char16_t* m_out = nullptr;
    char16_t* m_outBegin = nullptr;
    char16_t* m_outEnd = nullptr;
    // What parseAppending() writes after; nullptr: the thread's kept buffer, copied out at the end.
    QString* m_target = nullptr;
    qsizetype m_targetStart = 0;

    Group m_group;
    QVarLengthArray<Group, 32> m_stack;
    const CodePage* m_documentCodePage = nullptr;
    qint32 m_defaultFont = -1;
    // The kept head this text resumed after or was kept in; -1 for none.
    int m_headSlot = -1;
    int m_pendingSkip = 0;
    qsizetype m_pendingBreaks = 0;
    uchar m_leadByte = 0;
    bool m_formatDirty = true;
    bool m_done = false;

    bool m_fontOpen = false;
    FontEntry m_font;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    CharState m_runState;
    QHash<CharState, qsizetype> m_stateIndex;

    RtfContent m_content;
    const RtfContent* m_sharedFonts = nullptr;
};

} // namespace mirvano::rtf
