/*
 * Builds the byte-to-UTF-16 tables of a code page once and then answers from them without decoding
 * again. A number or an RTF charset leads to forNumber(), which creates each supported page on
 * first request and keeps it. The constructor fills the tables from the fixed 1252 list or by
 * feeding a Qt decoder one byte, then two bytes, at a time, and derives the quick-test flags last,
 * because they depend on the finished tables.
 */
#include "codepage.h"

#include <QMutex>
#include <QStringDecoder>

#include <map>

namespace mirvano::rtf {

namespace {

// Windows-1252 above 0x7F; bytes Windows leaves undefined map to the C1 controls, as ICU does.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives nullptr for 1252 as well as for unsupported numbers, since 1252 has its own built-in
// table; callers test for 1252 separately.
const char* decoderName(int number)
{
    switch (number) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 852:
        return "IBM852";
    case 866:
        return "IBM866";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 10000:
        return "macintosh";
    default:
        return nullptr;
    }
}

bool isDoubleByte(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950;
}

} // namespace

const CodePage& CodePage::forNumber(int number)
{
    // Unsupported numbers share this page and never enter the map, so odd input cannot make the
    // map grow.
    static const CodePage windows1252(1252);
    if (number == 1252 || !decoderName(number))
        return windows1252;
    static QMutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    // The lock covers both look-up and creation, so two threads cannot build the same page twice.
    // The reference stays valid after unlocking: entries are never removed, and each page sits in
    // its own allocation.
    QMutexLocker lock(&mutex);
    auto& page = pages[number];
    if (!page)
        page = std::make_unique<CodePage>(number);
    return *page;
}

const CodePage* CodePage::forCharset(int charset)
{
    switch (charset) {
    case 0: // ANSI_CHARSET is Western whatever \ansicpg says, as in Windows
        return &forNumber(1252);
    case 77:
        return &forNumber(10000);
    case 128:
        return &forNumber(932);
    case 129:
        return &forNumber(949);
    case 134:
        return &forNumber(936);
    case 136:
        return &forNumber(950);
    case 161:
        return &forNumber(1253);
    case 162:
        return &forNumber(1254);
    case 163:
        return &forNumber(1258);
    case 177:
        return &forNumber(1255);
    case 178:
        return &forNumber(1256);
    case 186:
        return &forNumber(1257);
    case 204:
        return &forNumber(1251);
    case 222:
        return &forNumber(874);
    case 238:
        return &forNumber(1250);
    case 255:
        return &forNumber(437);
    default:
        return nullptr;
    }
}

CodePage::CodePage(int number) : m_number(number)
{
    m_leadRow.fill(-1);
    const char* name = decoderName(number);
    // Qt may lack a decoder for a known name, depending on how it was built. The page then holds
    // the 1252 table and number() reports 1252, although the map still files it under the number
    // asked for.
    if (number == 1252 || !name || !QStringDecoder(name).isValid())
        fillWindows1252();
    else
        fillFromDecoder(name);
    // Lead bytes and RTF's own syntax characters are excluded too, so a plain byte can be taken
    // over without looking at its neighbours.
    for (int b = 0; b < 256; ++b)
        m_plain[b] = !m_lead[b] && !isSpecialCharacter(m_single[b]) && b != '\\' && b != '{' && b != '}';
    m_keepsAscii = true;
    for (int b = 0x20; b < 0x7F; ++b)
        m_keepsAscii = m_keepsAscii && m_single[b] == char16_t(b) && !m_lead[b];
}

void CodePage::fillWindows1252()
{
    m_number = 1252;
    for (int b = 0; b < 256; ++b)
        m_single[b] = (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : char16_t(b);
}

void CodePage::fillFromDecoder(const char* name)
{
    QStringDecoder decoder(name);
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        // A lone lead byte leaves the decoder waiting for its partner; without the reset the next
        // byte tried would be joined to it.
        decoder.resetState();
        const QString text = decoder(QByteArrayView(&byte, 1));
        // No output from a high byte of a double-byte page marks it as a lead byte. Whatever does
        // not decode to exactly one UTF-16 unit becomes U+FFFD, here and in the pair table.
        if (text.isEmpty() && isDoubleByte(m_number) && b >= 0x80) {
            m_lead[b] = true;
            m_single[b] = 0xFFFD;
        } else {
            m_single[b] = text.size() == 1 ? text.at(0).unicode() : char16_t(0xFFFD);
        }
    }
    int rows = 0;
    for (int b = 0; b < 256; ++b) {
        if (m_lead[b])
            m_leadRow[b] = qint16(rows++);
    }
    if (rows == 0)
        return;
    // Only lead bytes get a row, which keeps the table small: a lead byte in row 2 with trail 0x41
    // is found at 2 * 256 + 65 = 577.
    m_pairs = std::make_unique<char16_t[]>(size_t(rows) * 256);
    for (int lead = 0; lead < 256; ++lead) {
        if (!m_lead[lead])
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const char bytes[2] = {char(lead), char(trail)};
            decoder.resetState();
            const QString text = decoder(QByteArrayView(bytes, 2));
            m_pairs[size_t(m_leadRow[lead]) * 256 + size_t(trail)] =
                text.size() == 1 ? text.at(0).unicode() : char16_t(0xFFFD);
        }
    }
}

// A byte that leads no pair has row -1 and gives U+FFFD, which also keeps pages without a pair
// table from reading m_pairs.
char16_t CodePage::pair(uchar lead, uchar trail) const
{
    const int row = m_leadRow[lead];
    return row < 0 ? char16_t(0xFFFD) : m_pairs[size_t(row) * 256 + trail];
}

} // namespace mirvano::rtf
