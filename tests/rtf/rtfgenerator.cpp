#include "rtfgenerator.h"

#include <QString>

namespace mirvano::test {

namespace {

// Mixes plain ASCII, letters with a Windows-1252 byte, letters without one and a character beyond
// 16 bits, which is why the type is char32_t.
constexpr char32_t kLetters[] = {U'a', U'k', U's', U'T', U'ä', U'ö',  U'å', U'Ä', U'Ö', U'Å',         U'€',
                                 U'é', U'š', U'ž', U'ą', U'П', U'あ', U' ', U' ', U'1', U'\U0001F600'};

// Windows-1252 bytes of the letters above that have one.
int windows1252(char32_t c)
{
    switch (c) {
    case U'€':
        return 0x80;
    case U'š':
        return 0x9A;
    case U'ž':
        return 0x9E;
    default:
        // From 0xA0 to 0xFF the byte equals the code point, so ä is 0xE4; the three above lie in
        // the range where they differ. -1 means no such byte, as for ą.
        return c >= 0xA0 && c < 0x100 ? int(c) : -1;
    }
}

} // namespace

RtfGenerator::RtfGenerator(quint32 seed) : m_random(seed) {}

QByteArray RtfGenerator::document()
{
    m_out.clear();
    m_unicodeSkip = 1;
    header();
    content(0);
    m_out.append('}');
    switch (pick(10)) {
    case 0:
        // The + 1 lets the cut fall anywhere from nothing left to everything kept.
        m_out.truncate(pick(int(m_out.size()) + 1));
        break;
    case 1:
        for (int i = pick(4); i >= 0; --i)
            m_out[pick(int(m_out.size()))] = char(pick(256));
        break;
    default:
        break;
    }
    return m_out;
}

void RtfGenerator::header()
{
    static const char* const pages[] = {"", "\\ansicpg1252", "\\ansicpg1257", "\\ansicpg1250",
                                        "\\ansicpg1251"};
    m_out.append("{\\rtf1\\ansi");
    m_out.append(pages[pick(5)]);
    m_out.append("\\deff0");
    // About one document in four has no font table, yet formatting() still uses \f1 to \f3, so
    // fonts are sometimes named without being defined.
    if (pick(4) > 0) {
        static const char* const charsets[] = {"0", "186", "238", "204", "2"};
        m_out.append("{\\fonttbl");
        for (int f = 0; f < 4; ++f) {
            m_out.append("{\\f" + QByteArray::number(f) + "\\fswiss\\fcharset" + charsets[pick(5)] +
                         "{\\*\\panose 020b0604020202020204}Font " + QByteArray::number(f) + ";}");
        }
        m_out.append("}");
    }
    if (pick(2) > 0)
        m_out.append("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;;}");
    if (pick(3) == 0)
        m_out.append("{\\*\\generator Kirjoitin 1.0;}{\\info{\\title Otsikko}{\\author Tekij\\'e4}}");
    m_out.append("\\viewkind4\\uc1\\pard ");
}

void RtfGenerator::content(int depth)
{
    const int tokens = pick(depth == 0 ? 60 : 12);
    for (int i = 0; i < tokens; ++i) {
        switch (pick(14)) {
        case 0:
        case 1:
        case 2:
        case 3:
            word();
            break;
        case 4:
            m_out.append(pick(4) == 0 ? "\\par\r\n" : "\\par ");
            break;
        case 5: {
            static const char* const breaks[] = {"\\line ", "\\tab ", "\t",   "\\~",     "\\emdash ",
                                                 "\\-",     "\\_",    "\\\n", "\\cell ", "\\row ",
                                                 "\\page ", "\\{",    "\\}",  "\\\\"};
            m_out.append(breaks[pick(14)]);
            break;
        }
        case 6:
        case 7:
            formatting();
            break;
        case 8:
            // Plain groups stop at depth 8. destination() has no limit of its own, but a nested
            // call picks at most 11 tokens and few of them open a group, so the recursion dies
            // out.
            if (depth < 8) {
                m_out.append('{');
                formatting();
                content(depth + 1);
                m_out.append('}');
            }
            break;
        case 9:
            destination(depth);
            break;
        case 10:
            m_unicodeSkip = pick(3);
            m_out.append("\\uc" + QByteArray::number(m_unicodeSkip) + ' ');
            break;
        case 11:
            m_out.append("\\u" + QByteArray::number(pick(70000) - 35000) + "?");
            break;
        case 12:
            m_out.append("\\'" + QByteArray::number(pick(256), 16).rightJustified(2, '0'));
            break;
        default:
            m_out.append(pick(2) ? "\r\n" : "\\unknownword12 ");
            break;
        }
    }
}

void RtfGenerator::word()
{
    for (int n = pick(8) + 1; n > 0; --n)
        character(kLetters[pick(int(std::size(kLetters)))]);
}

void RtfGenerator::character(char32_t c)
{
    if (c < 0x80) {
        m_out.append(char(c));
        return;
    }
    const int byte = windows1252(c);
    if (byte >= 0 && pick(3) == 0) {
        if (pick(2))
            m_out.append("\\'" + QByteArray::number(byte, 16));
        else
            m_out.append(char(byte));
        return;
    }
    const QString units = QString::fromUcs4(&c, 1);
    for (const QChar unit : units) {
        m_out.append("\\u" + QByteArray::number(qint16(unit.unicode())));
        // Usually a fallback that matches \uc, sometimes one that does not.
        const int fallback = pick(5) == 0 ? pick(3) : m_unicodeSkip;
        for (int i = 0; i < fallback; ++i)
            m_out.append(pick(2) ? "?" : "\\'3f");
        if (fallback == 0)
            m_out.append(' ');
    }
}

void RtfGenerator::formatting()
{
    static const char* const words[] = {"\\b",      "\\b0",     "\\i",     "\\i0",         "\\ul",
                                        "\\ulnone", "\\strike", "\\plain", "\\pard",       "\\f1",
                                        "\\f2",     "\\f3",     "\\fs20",  "\\fs17",       "\\fs48",
                                        "\\cf1",    "\\cf2",    "\\cf0",   "\\highlight1", "\\uldb"};
    for (int n = pick(3) + 1; n > 0; --n)
        m_out.append(words[pick(int(std::size(words)))]);
    // Ends the last control word, so that letters after it are not read as part of its name.
    m_out.append(' ');
}

void RtfGenerator::destination(int depth)
{
    switch (pick(5)) {
    case 0:
        m_out.append("{\\*\\mirvanoextra ");
        content(depth + 1);
        m_out.append('}');
        break;
    case 1: {
        const int length = pick(12);
        // The bytes after \bin may be braces or backslashes, so a reader has to count them by the
        // given length, 0 to 11.
        m_out.append("{\\pict\\pngblip\\bin" + QByteArray::number(length) + ' ');
        for (int i = 0; i < length; ++i)
            m_out.append(char(pick(256)));
        m_out.append("0a1b}");
        break;
    }
    case 2:
        m_out.append("{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt ");
        word();
        m_out.append("}}");
        break;
    case 3:
        m_out.append("{\\footnote ");
        content(depth + 1);
        m_out.append('}');
        break;
    default:
        m_out.append("{\\upr{ansi }{\\*\\ud{\\u228?}}}");
        break;
    }
}

} // namespace mirvano::test
