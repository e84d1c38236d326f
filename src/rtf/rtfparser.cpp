#include "rtfparser.h"

#include "asciirun.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace mirvano::rtf {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kNoBreakSpace = 0x00A0;
// The output buffer is kept between calls up to this many characters (32 MB).
constexpr size_t kKeptBuffer = size_t{16} * 1024 * 1024;
constexpr qsizetype kLongestKnownHead = qsizetype{16} * 1024;

bool isLetter(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(uchar c)
{
    return c >= '0' && c <= '9';
}

int hexValue(uchar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The optional numeric parameter of a control word and the space that may end the word.
[[gnu::always_inline]] inline qint32 readParameter(const uchar*& p, const uchar* end, bool& present)
{
    bool negative = false;
    if (p < end && *p == '-' && end - p > 1 && isDigit(p[1])) {
        negative = true;
        ++p;
    }
    qint64 value = 0;
    present = false;
    while (p < end && isDigit(*p)) {
        present = true;
        if (value < 0x100000000LL)
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (p < end && *p == ' ')
        ++p;
    value = negative ? -value : value;
    return qint32(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Bytes that are a whole fallback character of \uN on their own.
struct PlainFallback {
    bool plain[256] = {};
    constexpr PlainFallback()
    {
        for (int b = 0; b < 256; ++b)
            plain[b] = b != '\\' && b != '{' && b != '}' && b != '\r' && b != '\n';
    }
};
constexpr PlainFallback kPlainFallback;

// Skips up to `count` fallback characters of \uN that are a plain byte or \'hh; returns where
// it stopped and leaves in `left` how many the general path still has to count.
const uchar* skipFallback(const uchar* p, const uchar* end, int count, int& left)
{
    while (count > 0 && p < end) {
        const uchar c = *p;
        if (c == '\\' && end - p >= 4 && p[1] == '\'' && hexValue(p[2]) >= 0 && hexValue(p[3]) >= 0)
            p += 4;
        else if (c != '\\' && c != '{' && c != '}' && c != '\r' && c != '\n')
            ++p;
        else
            break;
        --count;
    }
    left = count;
    return p;
}

// The commonest escape of all, a Latin-1 letter as \uDDD with a one-byte fallback (\uc1), read
// in one go; false, with nothing moved, for every other shape.
bool threeDigitEscape(const uchar*& p, const uchar* end, char16_t*& out)
{
    if (end - p < 6 || p[1] != 'u')
        return false;
    const unsigned hundreds = unsigned(p[2]) - '0';
    const unsigned tens = unsigned(p[3]) - '0';
    const unsigned ones = unsigned(p[4]) - '0';
    if (hundreds >= 10 || tens >= 10 || ones >= 10 || p[5] == ' ' || isDigit(p[5]) ||
        !kPlainFallback.plain[p[5]])
        return false;
    const auto code = char16_t(hundreds * 100 + tens * 10 + ones);
    if (isSpecialCharacter(code))
        return false;
    *out++ = code;
    p += 6;
    return true;
}

// \'hh of a byte that is a character of its own in the page.
bool hexEscape(const CodePage& page, const uchar*& p, const uchar* end, char16_t*& out)
{
    const int high = end - p >= 4 ? hexValue(p[2]) : -1;
    const int low = end - p >= 4 ? hexValue(p[3]) : -1;
    if (high < 0 || low < 0 || !page.isPlain(uchar(high * 16 + low)))
        return false;
    *out++ = page.byte(uchar(high * 16 + low));
    p += 4;
    return true;
}

// The fast lane's \'hh or \uN at p (a backslash): writes its character and moves p past it,
// fallback included as far as skipFallback() takes it; false, with nothing moved, when
// the general path has to read it. Called once, so it is inlined into the lane.
bool fastEscape(const CodePage& page, const uchar*& p, const uchar* end, char16_t*& out, int unicodeSkip,
                int& pendingSkip)
{
    if (unicodeSkip == 1 && threeDigitEscape(p, end, out))
        return true;
    if (end - p < 3)
        return false;
    if (p[1] == '\'')
        return hexEscape(page, p, end, out);
    if (p[1] != 'u' || !(isDigit(p[2]) || (p[2] == '-' && end - p > 3 && isDigit(p[3]))))
        return false;
    const uchar* q = p + 2;
    qint64 code = 0;
    // Writers give \uN in at most five digits and one fallback byte; read that shape directly.
    int digits = 0;
    while (digits < 5 && q < end && isDigit(*q)) {
        code = code * 10 + (*q++ - '0');
        ++digits;
    }
    if (digits == 0 || (q < end && isDigit(*q))) {
        q = p + 2;
        bool present = false;
        const qint32 value = readParameter(q, end, present);
        code = value < 0 ? qint64(value) + 65536 : value;
    } else if (q < end && *q == ' ') {
        ++q;
    }
    if (code < 0 || code > 0xFFFF || isSpecialCharacter(char16_t(code)))
        return false;
    *out++ = char16_t(code);
    if (unicodeSkip == 1 && q < end && kPlainFallback.plain[*q]) {
        p = q + 1;
        return true;
    }
    p = skipFallback(q, end, unicodeSkip, pendingSkip);
    return true;
}

// A byte that a run of text takes (widenAsciiRun): printable ASCII other than \ { }.
bool isRunByte(uchar c)
{
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

// Plain text only: "\par" with text straight after it (line ends aside) writes its break and
// moves p to that text. A break that no text follows is left to the general path, which drops
// the last one; so is any other shape of the word.
bool paragraphBeforeText(const uchar*& p, const uchar* end, char16_t*& out)
{
    if (end - p < 5 || p[1] != 'p' || p[2] != 'a' || p[3] != 'r')
        return false;
    const uchar* q = p + 4;
    if (isLetter(*q) || isDigit(*q) || *q == '-')
        return false;
    if (*q == ' ')
        ++q;
    while (q < end && (*q == '\r' || *q == '\n'))
        ++q;
    if (q == end || !isRunByte(*q))
        return false;
    *out++ = u'\n';
    p = q;
    return true;
}

// Whether the letters are the word; spelt out, as a call to compare a few bytes costs more.
template <qsizetype Size> bool isWord(QByteArrayView letters, const char (&word)[Size])
{
    if (letters.size() != Size - 1)
        return false;
    for (qsizetype i = 0; i < Size - 1; ++i) {
        if (letters[i] != word[i])
            return false;
    }
    return true;
}

// Plain text only: a control word at p (a backslash) that changes nothing but how characters look,
// or that the reader does not know, is passed over with its parameter. Such words stand between
// the words of every formatted text; false, with nothing moved, for every other word.
bool formattingWord(const uchar*& p, const uchar* end)
{
    const uchar* q = p + 1;
    while (q < end && isLetter(*q))
        ++q;
    const QByteArrayView letters(reinterpret_cast<const char*>(p + 1), q - p - 1);
    // The words of text that the general path takes, asked before the look-up, which it repeats.
    if (letters.isEmpty() || isWord(letters, "par") || isWord(letters, "f") || isWord(letters, "plain"))
        return false;
    switch (lookupControlWord(letters)) {
    case ControlWord::Unknown:
    case ControlWord::Bold:
    case ControlWord::Italic:
    case ControlWord::Underline:
    case ControlWord::UnderlineNone:
    case ControlWord::Strike:
    case ControlWord::FontSize:
    case ControlWord::Colour:
    case ControlWord::Highlight:
        break;
    default:
        return false;
    }
    bool present = false;
    static_cast<void>(readParameter(q, end, present));
    p = q;
    return true;
}

// Bytes that end a skipped destination's fast scan.
struct SkipStops {
    bool stop[256] = {};
    constexpr SkipStops() { stop[uchar('{')] = stop[uchar('}')] = stop[uchar('\\')] = true; }
};
constexpr SkipStops kSkipStops;

} // namespace

size_t qHash(const CharState& state, size_t seed) noexcept
{
    const quint32 flags = quint32(state.bold) | quint32(state.italic) << 1 | quint32(state.underline) << 2 |
                          quint32(state.strike) << 3;
    return qHashMulti(seed, state.font, state.halfPoints, state.colour, state.highlight, flags);
}

const FontEntry* RtfContent::font(qint32 number) const
{
    const auto found = fontIndex.constFind(number);
    return found == fontIndex.cend() ? nullptr : &fonts.at(*found);
}

void RtfContent::addFont(FontEntry&& entry)
{
    if (fontIndex.contains(entry.number))
        return;
    fontIndex.insert(entry.number, fonts.size());
    fonts.append(std::move(entry));
}

void RtfContent::endInLongParagraph(qsizetype maxParagraph)
{
    qsizetype paragraph = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        paragraph = text.at(i) == QChar::ParagraphSeparator ? 0 : paragraph + 1;
        if (paragraph <= maxParagraph)
            continue;
        text.truncate(i);
        while (!runs.isEmpty() && runs.constLast().start >= i)
            runs.removeLast();
        if (error == ReadError::None)
            error = ReadError::ParagraphTooLong;
        return;
    }
}

RtfParser::RtfParser(Output output) : m_output(output) {}

bool RtfParser::isRtf(QByteArrayView input)
{
    return input.startsWith("{\\rtf");
}

RtfContent RtfParser::parse(QByteArrayView input)
{
    return run(input, isRtf(input));
}

RtfContent RtfParser::parsePlainText(QByteArrayView input)
{
    return run(input, false);
}

RtfContent RtfParser::parseAppending(QByteArrayView input, QString& text)
{
    Q_ASSERT(m_output == Output::PlainText);
    m_target = &text;
    parseAny(input, isRtf(input));
    return std::move(m_content);
}

RtfContent RtfParser::run(QByteArrayView input, bool rtf)
{
    parseAny(input, rtf);
    return std::move(m_content);
}

void RtfParser::parseAny(QByteArrayView input, bool rtf)
{
    if (input.size() > MaxReadSize) {
        input = input.first(MaxReadSize);
        m_content.error = ReadError::TooLarge;
    }
    m_begin = m_p = reinterpret_cast<const uchar*>(input.data());
    m_end = m_p + input.size();
    // Every character the parser writes consumes at least one input byte. The buffer is kept
    // for the next call: fresh memory of the input's size would cost more in page faults than
    // the parsing itself.
    static thread_local std::vector<char16_t> buffer;
    const qsizetype capacity = input.size() + 1;
    if (m_target) {
        m_targetStart = m_target->size();
        m_target->resize(m_targetStart + capacity);
        m_outBegin = reinterpret_cast<char16_t*>(m_target->data()) + m_targetStart;
    } else {
        if (buffer.size() < size_t(capacity))
            buffer.resize(size_t(capacity));
        m_outBegin = buffer.data();
    }
    m_out = m_outBegin;
    m_outEnd = m_outBegin + capacity;
    m_documentCodePage = &CodePage::forNumber(1252);
    m_group.codePage = m_documentCodePage;

    if (rtf && m_output == Output::PlainText && m_content.error == ReadError::None)
        resumeAfterKnownHead();
    if (rtf)
        parseRtf();
    else
        parsePlain();
    finish();
    if (buffer.size() > kKeptBuffer) {
        buffer.clear();
        buffer.shrink_to_fit();
    }
}

RtfParser::KnownHeads& RtfParser::knownHeads()
{
    static thread_local KnownHeads heads;
    return heads;
}

// The longest kept head that begins the input; a card's fields differ in their heads (a title's
// size is not its text's), so a walk switches between a few of them.
void RtfParser::resumeAfterKnownHead()
{
    KnownHeads& heads = knownHeads();
    const qsizetype left = m_end - m_p;
    int found = -1;
    for (int i = 0; i < KnownHeads::Count; ++i) {
        const QByteArray& bytes = heads.heads[i].bytes;
        if (!bytes.isEmpty() && bytes.size() <= left &&
            (found < 0 || bytes.size() > heads.heads[found].bytes.size()) &&
            std::memcmp(m_p, bytes.constData(), size_t(bytes.size())) == 0)
            found = i;
    }
    if (found < 0)
        return;
    const KnownHead& head = heads.heads[found];
    heads.lastUse[found] = ++heads.clock;
    m_headSlot = found;
    m_p += head.bytes.size();
    m_group = head.group;
    m_stack = head.stack;
    m_documentCodePage = head.documentCodePage;
    m_defaultFont = head.defaultFont;
    // The head's fonts are looked up where they are kept until the text adds one: copying them
    // would cost more than all the rest of a short text.
    m_sharedFonts = &head.fonts;
}

// Called where a table closes at the document's own level: nothing read so far leaves state
// behind but the tables and the group, so the same head always leads to the same state.
void RtfParser::rememberHead()
{
    if (m_output != Output::PlainText || m_out != m_outBegin || m_pendingBreaks > 0 || m_pendingSkip > 0 ||
        m_leadByte != 0 || m_fontOpen || m_red >= 0 || m_green >= 0 || m_blue >= 0 ||
        m_content.error != ReadError::None)
        return;
    // A head this long is no card's ordinary head; keeping and comparing it would cost more than it saves.
    if (m_p - m_begin > kLongestKnownHead)
        return;
    KnownHeads& heads = knownHeads();
    // The head this text began with is a part of this one and gives way to it; otherwise the head
    // used longest ago does.
    if (m_headSlot < 0) {
        m_headSlot = 0;
        for (int i = 1; i < KnownHeads::Count; ++i) {
            if (heads.lastUse[i] < heads.lastUse[m_headSlot])
                m_headSlot = i;
        }
    }
    heads.lastUse[m_headSlot] = ++heads.clock;
    KnownHead& head = heads.heads[m_headSlot];
    head.bytes.resize(m_p - m_begin);
    std::memcpy(head.bytes.data(), m_begin, size_t(m_p - m_begin));
    head.group = m_group;
    head.stack = m_stack;
    head.documentCodePage = m_documentCodePage;
    head.defaultFont = m_defaultFont;
    // Only what plain text needs: the fonts' code pages, not the colours.
    if (m_sharedFonts != &head.fonts) {
        head.fonts.fonts = fonts().fonts;
        head.fonts.fontIndex = fonts().fontIndex;
    }
}

// The control words between the tables and the first character (\viewkind4\uc1\pard...) are
// as alike from text to text as the tables, so the head is taken on to where the text begins.
// Only a head that ends where no token can go on (after a control word's space or a brace) is
// kept: "\fs20" alone would also be the start of "\fs200".
void RtfParser::rememberHeadBeforeText()
{
    if (m_p == m_begin || m_p >= m_end ||
        (m_headSlot >= 0 && m_p - m_begin <= knownHeads().heads[m_headSlot].bytes.size()))
        return;
    const uchar last = m_p[-1];
    if (last != ' ' && last != '}')
        return;
    const uchar next = *m_p;
    const bool textFollows = next == '\\'
                                 ? m_end - m_p >= 3 && (m_p[1] == '\'' || (m_p[1] == 'u' && isDigit(m_p[2])))
                                 : next != '{' && next != '}' && next != '\r' && next != '\n';
    if (textFollows)
        rememberHead();
}

void RtfParser::finish()
{
    // The last paragraph mark ends the last paragraph; it does not begin an empty one.
    if (m_pendingBreaks > 0) {
        --m_pendingBreaks;
        if (m_pendingBreaks > 0)
            beginText();
    }
    if (m_target)
        m_target->resize(m_targetStart + (m_out - m_outBegin));
    else
        m_content.text = QString(reinterpret_cast<const QChar*>(m_outBegin), m_out - m_outBegin);
}

void RtfParser::parsePlain()
{
    const QString decoded = QString::fromUtf8(reinterpret_cast<const char*>(m_p), qsizetype(m_end - m_p));
    const char16_t* in = reinterpret_cast<const char16_t*>(decoded.constData());
    const char16_t* end = in + decoded.size();
    for (; in < end; ++in) {
        if (*in == u'\r' && in + 1 < end && in[1] == u'\n')
            continue;
        character(*in);
    }
    // Plain text keeps a final line break as an empty last paragraph.
    if (m_pendingBreaks > 0)
        ++m_pendingBreaks;
}

void RtfParser::parseRtf()
{
    while (m_p < m_end && !m_done) {
        if (m_group.destination == Destination::Skip) {
            skipDestination();
            continue;
        }
        if (inFastLane()) {
            if (m_out == m_outBegin)
                rememberHeadBeforeText();
            fastLane();
            if (m_p == m_end)
                break;
        }
        switch (*m_p) {
        case '{':
            ++m_p;
            openGroup();
            break;
        case '}':
            ++m_p;
            closeGroup();
            break;
        case '\\':
            ++m_p;
            controlSymbol();
            break;
        case '\r':
        case '\n':
            ++m_p;
            break;
        default:
            text();
            break;
        }
    }
    if (!m_done && m_content.error == ReadError::None)
        m_content.error = ReadError::Malformed;
}

bool RtfParser::inFastLane() const
{
    return m_group.destination == Destination::Text && m_pendingSkip == 0 && m_leadByte == 0 &&
           m_pendingBreaks == 0 && (m_output == Output::PlainText || !m_formatDirty);
}

// Text, \'hh of a single-byte page and \uN with its fallback, as long as each needs nothing
// but a character written: the bulk of any document, taken without the general path's
// bookkeeping. Whatever else comes stops the lane where it stands.
void RtfParser::fastLane()
{
    const CodePage& page = *m_group.codePage;
    const uchar* p = m_p;
    const uchar* const end = m_end;
    char16_t* out = m_out;
    const bool keepsAscii = page.keepsAscii();
    const bool paragraphsHere = keepsAscii && m_output == Output::PlainText;
    while (p < end) {
        if (keepsAscii) {
            p = widenAsciiRun(p, end, out, m_outEnd);
            if (p == end)
                break;
        }
        // A run of ASCII mostly ends at an escape, so that is asked first.
        const uchar c = *p;
        if (c == '\\') {
            if (paragraphsHere && paragraphBeforeText(p, end, out))
                continue;
            // The format of characters is the document's concern, not plain text's. A failed
            // escape leaves no fallback owed. Before the first character the words are left to
            // the general path, which keeps them in the head for the next text.
            if ((!fastEscape(page, p, end, out, m_group.unicodeSkip, m_pendingSkip) || m_pendingSkip > 0) &&
                (m_pendingSkip > 0 || !paragraphsHere || out == m_outBegin || !formattingWord(p, end)))
                break;
        } else if (page.isPlain(c)) {
            *out++ = page.byte(c);
            ++p;
        } else if (c == '\r' || c == '\n') {
            ++p;
        } else {
            break;
        }
    }
    m_p = p;
    m_out = out;
}

void RtfParser::openGroup()
{
    m_pendingSkip = 0;
    m_leadByte = 0;
    if (m_stack.size() >= MaxDepth) {
        m_content.error = ReadError::TooDeep;
        m_done = true;
        return;
    }
    m_stack.append(m_group);
}

void RtfParser::closeGroup()
{
    m_pendingSkip = 0;
    m_leadByte = 0;
    const Destination closed = m_group.destination;
    if (m_stack.isEmpty()) {
        m_done = true;
        return;
    }
    m_group = m_stack.last();
    m_stack.removeLast();
    if (closed == Destination::FontTable) {
        endFont();
        // Fonts named before the table (\deff) only now have a code page.
        if (m_group.destination != Destination::FontTable)
            m_group.codePage = codePageOfFont(m_group.chars.font);
    }
    formatChanged();
    if (m_stack.isEmpty())
        m_done = true;
    else if ((closed == Destination::FontTable || closed == Destination::ColourTable) && m_stack.size() == 1)
        rememberHead();
}

void RtfParser::skipDestination()
{
    qsizetype depth = 0;
    while (m_p < m_end) {
        while (m_p < m_end && !kSkipStops.stop[*m_p])
            ++m_p;
        if (m_p == m_end)
            break;
        const uchar c = *m_p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0) {
                closeGroup();
                return;
            }
            --depth;
        } else if (m_p < m_end) {
            if (m_end - m_p >= 3 && m_p[0] == 'b' && m_p[1] == 'i' && m_p[2] == 'n' &&
                (m_end - m_p == 3 || !isLetter(m_p[3]))) {
                m_p += 3;
                bool present = false;
                const qint32 length = parameter(present);
                if (!skipBinary(length))
                    return;
            } else {
                ++m_p;
            }
        }
    }
}

void RtfParser::text()
{
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        ++m_p;
        return;
    }
    const CodePage& page = *m_group.codePage;
    if (m_group.destination != Destination::Text || !page.isPlain(*m_p) || m_leadByte) {
        byte(*m_p++);
        return;
    }
    beginText();
    // Through the page's table even for ASCII: some pages (the DOS ones, Shift_JIS) move
    // 0x1A, 0x1C and 0x7F.
    const uchar* p = m_p;
    char16_t* out = m_out;
    while (p < m_end && page.isPlain(*p))
        *out++ = page.byte(*p++);
    m_p = p;
    m_out = out;
}

void RtfParser::byte(uchar b)
{
    const CodePage& page = *m_group.codePage;
    if (m_leadByte) {
        const uchar lead = m_leadByte;
        m_leadByte = 0;
        character(page.pair(lead, b));
    } else if (page.isLeadByte(b)) {
        m_leadByte = b;
    } else if (b < 0x20) {
        // Raw control bytes are not text in RTF, except a tab.
        if (b == '\t')
            character(u'\t');
    } else {
        character(page.byte(b));
    }
}

void RtfParser::character(char16_t c)
{
    if (m_group.destination != Destination::Text) {
        destinationCharacter(c);
        return;
    }
    switch (c) {
    case 0:
        return;
    case u'\n':
    case u'\r':
    case kParagraphSeparator:
    case 0xFDD0:
    case 0xFDD1:
        paragraphBreak();
        return;
    case kLineSeparator:
        put(m_output == Output::Document ? kLineSeparator : u'\n');
        return;
    case kNoBreakSpace:
        put(m_output == Output::Document ? kNoBreakSpace : u' ');
        return;
    default:
        put(c);
        return;
    }
}

void RtfParser::put(char16_t c)
{
    beginText();
    if (m_out < m_outEnd)
        *m_out++ = c;
}

void RtfParser::paragraphBreak()
{
    if (m_group.destination == Destination::Text)
        ++m_pendingBreaks;
}

void RtfParser::beginText()
{
    if (m_formatDirty && m_output == Output::Document)
        startRun();
    const char16_t separator = m_output == Output::Document ? kParagraphSeparator : u'\n';
    for (; m_pendingBreaks > 0 && m_out < m_outEnd; --m_pendingBreaks)
        *m_out++ = separator;
    m_pendingBreaks = 0;
}

void RtfParser::startRun()
{
    m_formatDirty = false;
    const qsizetype position = m_out - m_outBegin;
    if (!m_content.runs.isEmpty() && m_runState == m_group.chars)
        return;
    m_runState = m_group.chars;
    // Documents may state hundreds of thousands of distinct formats: look them up by hash.
    qsizetype state = m_stateIndex.value(m_runState, -1);
    if (state < 0)
        state = addState(m_runState);
    // Runs of formats beyond the limit share the plain format and so one run.
    if (!m_content.runs.isEmpty() && m_content.runs.last().state == state)
        return;
    if (!m_content.runs.isEmpty() && m_content.runs.last().start == position)
        m_content.runs.last().state = state;
    else
        m_content.runs.append({position, state});
}

qsizetype RtfParser::addState(const CharState& chars)
{
    if (m_content.states.size() < MaxFormats) {
        m_stateIndex.insert(chars, m_content.states.size());
        m_content.states.append(chars);
        return m_content.states.size() - 1;
    }
    if (m_content.error == ReadError::None)
        m_content.error = ReadError::TooManyFormats;
    const CharState plain;
    qsizetype state = m_stateIndex.value(plain, -1);
    if (state < 0) {
        state = m_content.states.size();
        m_stateIndex.insert(plain, state);
        m_content.states.append(plain);
    }
    return state;
}

void RtfParser::formatChanged()
{
    m_formatDirty = true;
}

void RtfParser::destinationCharacter(char16_t c)
{
    if (m_group.destination == Destination::FontTable) {
        if (c == u';')
            endFont();
        else if (m_fontOpen && m_output == Output::Document && m_font.name.size() < 256)
            m_font.name.append(QChar(c));
    } else if (m_group.destination == Destination::ColourTable && c == u';') {
        endColour();
    }
}

void RtfParser::controlSymbol()
{
    if (m_p == m_end)
        return;
    const uchar c = *m_p;
    if (isLetter(c)) {
        controlWord();
        return;
    }
    ++m_p;
    if (c == '\'') {
        hexByte();
        return;
    }
    m_leadByte = 0;
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        character(c);
        break;
    case '~':
        character(kNoBreakSpace);
        break;
    case '_':
        character(0x2011);
        break;
    case '-':
        character(0x00AD);
        break;
    case '\t':
        character(u'\t');
        break;
    case '\r':
    case '\n':
        paragraphBreak();
        break;
    case '*':
        m_group.destination = Destination::Skip;
        break;
    default:
        // \| and \: (index and formula marks) show nothing.
        break;
    }
}

void RtfParser::hexByte()
{
    int value = -1;
    if (m_end - m_p < 2) {
        m_p = m_end;
    } else {
        const int high = hexValue(m_p[0]);
        const int low = hexValue(m_p[1]);
        if (high >= 0 && low >= 0) {
            value = high * 16 + low;
            m_p += 2;
        }
    }
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    if (value >= 0)
        byte(uchar(value));
}

qint32 RtfParser::parameter(bool& present)
{
    return readParameter(m_p, m_end, present);
}

bool RtfParser::skipBinary(qint64 length)
{
    if (length <= 0)
        return true;
    if (length > m_end - m_p) {
        m_p = m_end;
        m_content.error = ReadError::Malformed;
        m_done = true;
        return false;
    }
    m_p += length;
    return true;
}

void RtfParser::controlWord()
{
    const uchar* start = m_p;
    while (m_p < m_end && isLetter(*m_p))
        ++m_p;
    const ControlWord word =
        lookupControlWord(QByteArrayView(reinterpret_cast<const char*>(start), m_p - start));
    bool present = false;
    const qint32 value = parameter(present);
    m_leadByte = 0;
    if (word == ControlWord::Binary) {
        if (m_pendingSkip > 0)
            --m_pendingSkip;
        skipBinary(present ? value : 0);
        return;
    }
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    switch (m_group.destination) {
    case Destination::FontTable:
        applyFontTableWord(word, value);
        break;
    case Destination::ColourTable:
        applyColourTableWord(word, value);
        break;
    default:
        applyWord(word, present, value);
        break;
    }
}

void RtfParser::unicode(qint32 value)
{
    if (m_group.destination == Destination::ColourTable)
        return;
    qint64 code = value < 0 ? qint64(value) + 65536 : value;
    if (code < 0)
        code = 0xFFFD;
    if (code > 0xFFFF && code <= 0x10FFFF) {
        character(QChar::highSurrogate(char32_t(code)));
        character(QChar::lowSurrogate(char32_t(code)));
    } else {
        character(code > 0xFFFF ? char16_t(0xFFFD) : char16_t(code));
    }
    m_p = skipFallback(m_p, m_end, m_group.unicodeSkip, m_pendingSkip);
}

void RtfParser::applyFontTableWord(ControlWord word, qint32 value)
{
    switch (word) {
    case ControlWord::Font:
        beginFont(value);
        break;
    case ControlWord::FontCharset:
        if (m_fontOpen)
            m_font.codePage = CodePage::forCharset(value);
        break;
    case ControlWord::FontCodePage:
        if (m_fontOpen)
            m_font.codePage = &CodePage::forNumber(value);
        break;
    case ControlWord::SkippedDestination:
        m_group.destination = Destination::Skip;
        break;
    case ControlWord::Unicode:
    case ControlWord::UnicodeSkip:
        applyWord(word, true, value);
        break;
    default:
        break;
    }
}

void RtfParser::applyColourTableWord(ControlWord word, qint32 value)
{
    const int component = std::clamp(value, 0, 255);
    switch (word) {
    case ControlWord::Red:
        m_red = component;
        break;
    case ControlWord::Green:
        m_green = component;
        break;
    case ControlWord::Blue:
        m_blue = component;
        break;
    case ControlWord::SkippedDestination:
        m_group.destination = Destination::Skip;
        break;
    default:
        break;
    }
}

void RtfParser::applyWord(ControlWord word, bool hasParameter, qint32 value)
{
    // A toggle word without a parameter, or with one other than 0, switches the format on.
    const bool on = !hasParameter || value != 0;
    CharState& chars = m_group.chars;
    switch (word) {
    case ControlWord::Unknown:
    case ControlWord::Rtf:
        break;
    case ControlWord::SkippedDestination:
        m_group.destination = Destination::Skip;
        break;
    case ControlWord::FontTable:
        m_group.destination = Destination::FontTable;
        break;
    case ControlWord::ColourTable:
        // Parsed for plain text too, so that both outputs meet the same limits.
        m_group.destination = Destination::ColourTable;
        break;
    case ControlWord::Ansi:
    case ControlWord::Mac:
    case ControlWord::Pc:
    case ControlWord::Pca:
    case ControlWord::AnsiCodePage: {
        const int number = word == ControlWord::Mac    ? 10000
                           : word == ControlWord::Pc   ? 437
                           : word == ControlWord::Pca  ? 850
                           : word == ControlWord::Ansi ? 1252
                                                       : value;
        m_documentCodePage = &CodePage::forNumber(number);
        m_group.codePage = codePageOfFont(chars.font);
        break;
    }
    case ControlWord::DefaultFont:
        m_defaultFont = value;
        if (chars.font < 0) {
            chars.font = value;
            formatChanged();
        }
        break;
    case ControlWord::Font:
        chars.font = value;
        m_group.codePage = codePageOfFont(value);
        formatChanged();
        break;
    case ControlWord::Unicode:
        if (hasParameter)
            unicode(value);
        break;
    case ControlWord::UnicodeSkip:
        m_group.unicodeSkip = quint8(std::clamp(value, 0, 255));
        break;
    case ControlWord::Par:
        paragraphBreak();
        break;
    case ControlWord::Line:
        character(kLineSeparator);
        break;
    case ControlWord::Tab:
    case ControlWord::Cell:
        character(u'\t');
        break;
    case ControlWord::EmDash:
        character(0x2014);
        break;
    case ControlWord::EnDash:
        character(0x2013);
        break;
    case ControlWord::EmSpace:
        character(0x2003);
        break;
    case ControlWord::EnSpace:
        character(0x2002);
        break;
    case ControlWord::QuarterEmSpace:
        character(0x2005);
        break;
    case ControlWord::Bullet:
        character(0x2022);
        break;
    case ControlWord::LeftQuote:
        character(0x2018);
        break;
    case ControlWord::RightQuote:
        character(0x2019);
        break;
    case ControlWord::LeftDoubleQuote:
        character(0x201C);
        break;
    case ControlWord::RightDoubleQuote:
        character(0x201D);
        break;
    case ControlWord::ZeroWidthJoiner:
        character(0x200D);
        break;
    case ControlWord::ZeroWidthNonJoiner:
        character(0x200C);
        break;
    case ControlWord::LeftToRightMark:
        character(0x200E);
        break;
    case ControlWord::RightToLeftMark:
        character(0x200F);
        break;
    case ControlWord::Plain:
        chars = CharState{};
        chars.font = m_defaultFont;
        m_group.codePage = codePageOfFont(m_defaultFont);
        formatChanged();
        break;
    case ControlWord::Bold:
        chars.bold = on;
        formatChanged();
        break;
    case ControlWord::Italic:
        chars.italic = on;
        formatChanged();
        break;
    case ControlWord::Underline:
        chars.underline = on;
        formatChanged();
        break;
    case ControlWord::UnderlineNone:
        chars.underline = false;
        formatChanged();
        break;
    case ControlWord::Strike:
        chars.strike = on;
        formatChanged();
        break;
    case ControlWord::FontSize:
        chars.halfPoints = hasParameter && value > 0 ? quint16(std::min(value, 3276)) : 0;
        formatChanged();
        break;
    case ControlWord::Colour:
        chars.colour = quint16(std::clamp(value, 0, 0xFFFF));
        formatChanged();
        break;
    case ControlWord::Highlight:
        chars.highlight = quint16(std::clamp(value, 0, 0xFFFF));
        formatChanged();
        break;
    case ControlWord::FontCharset:
    case ControlWord::FontCodePage:
    case ControlWord::Red:
    case ControlWord::Green:
    case ControlWord::Blue:
    case ControlWord::Binary:
        break;
    }
}

void RtfParser::beginFont(qint32 number)
{
    endFont();
    m_fontOpen = true;
    m_font = FontEntry{};
    m_font.number = number;
}

void RtfParser::endFont()
{
    if (!m_fontOpen)
        return;
    m_fontOpen = false;
    if (fonts().font(m_font.number))
        return;
    if (m_sharedFonts) {
        m_content.fonts = m_sharedFonts->fonts;
        m_content.fontIndex = m_sharedFonts->fontIndex;
        m_sharedFonts = nullptr;
    }
    m_font.name = m_font.name.trimmed();
    m_content.addFont(std::move(m_font));
}

void RtfParser::endColour()
{
    if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_content.colours.append(QColor());
    else
        m_content.colours.append(QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    m_red = m_green = m_blue = -1;
}

const CodePage* RtfParser::codePageOfFont(qint32 number) const
{
    const FontEntry* entry = fonts().font(number);
    return entry && entry->codePage ? entry->codePage : m_documentCodePage;
}

} // namespace mirvano::rtf
