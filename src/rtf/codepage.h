#pragma once

#include <QtGlobal>

#include <array>
#include <memory>

namespace mirvano::rtf {

// Characters the reader does not pass through as they are: controls, breaks, the no-break
// space that plain text shows as a blank, and the frame marks QTextDocument reserves.
constexpr bool isSpecialCharacter(char16_t c)
{
    return c < 0x2028 ? (c < 0x20 || c == 0xA0) : (c <= 0x2029 || c == 0xFDD0 || c == 0xFDD1);
}

// One Windows code page as the reader needs it: a byte-to-UTF-16 table for single bytes and,
// for the double-byte pages of East Asian text, a table of lead-byte pairs.
class CodePage final {
public:
    // Unknown or unsupported numbers give code page 1252. The pages live for the whole run.
    static const CodePage& forNumber(int number);
    // The page of an RTF \fcharset; nullptr for the charsets that follow the document's \ansicpg
    // (1, the default charset, and unknown ones).
    static const CodePage* forCharset(int charset);

    int number() const { return m_number; }
    char16_t byte(uchar b) const { return m_single[b]; }
    // A byte that decodes on its own to a character the reader passes through unchanged.
    bool isPlain(uchar b) const { return m_plain[b]; }
    bool isLeadByte(uchar b) const { return m_lead[b]; }
    // Printable ASCII (0x20 to 0x7E) decodes to itself, so runs of it can be widened directly.
    bool keepsAscii() const { return m_keepsAscii; }
    char16_t pair(uchar lead, uchar trail) const;

    explicit CodePage(int number);
    Q_DISABLE_COPY_MOVE(CodePage)

private:
    void fillFromDecoder(const char* name);
    void fillWindows1252();

    int m_number;
    std::array<char16_t, 256> m_single{};
    std::array<bool, 256> m_plain{};
    std::array<bool, 256> m_lead{};
    bool m_keepsAscii = false;
    // 256 trail entries for every lead byte, in lead-byte order of m_leadRow.
    std::array<qint16, 256> m_leadRow{};
    std::unique_ptr<char16_t[]> m_pairs;
};

} // namespace mirvano::rtf
