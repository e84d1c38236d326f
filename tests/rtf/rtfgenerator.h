#pragma once

#include <QByteArray>
#include <QRandomGenerator>

namespace mirvano::test {

// Random RTF in the shapes real writers use: font and colour tables with code pages, nested
// formatted groups, destinations to skip, \uN with \ucN fallbacks, \'hh, \bin, and now and
// then garbage or a cut-off end.
class RtfGenerator final {
public:
    explicit RtfGenerator(quint32 seed);
    QByteArray document();

private:
    void header();
    void content(int depth);
    void word();
    void character(char32_t c);
    void formatting();
    void destination(int depth);
    int pick(int bound) { return int(m_random.bounded(bound)); }

    QRandomGenerator m_random;
    QByteArray m_out;
    int m_unicodeSkip = 1;
};

} // namespace mirvano::test
