/*
 * Scans a line from left to right, cutting it into runs at the markers of the given table and
 * appending each run to the card text with the format in force there. When markerAt finds a
 * marker, appendLine toggles that marker's open flag and works out the format anew from base and
 * the flags still set. The flags live for one call, so nothing stays open from one line to the
 * next.
 */
#include "import/inlinemarkup.h"

#include <vector>

namespace mirvano {

const InlineMarkup::Marker* InlineMarkup::markerAt(const QString& line, qsizetype at) const
{
    // The first match wins, so a table must list "**" before "*"; otherwise bold would be read as
    // italic markers.
    for (const Marker& marker : m_markers) {
        const QLatin1String text(marker.text);
        if (!QStringView(line).mid(at).startsWith(text))
            continue;
        // "http://" is no italic: a marker of slashes after a colon is text.
        if (text == QLatin1String("//") && at > 0 && line[at - 1] == QLatin1Char(':'))
            continue;
        return &marker;
    }
    return nullptr;
}

void InlineMarkup::appendLine(RichCardText& text, const QString& line, RunFormat base,
                              const std::function<void(const char*)>& leftOut) const
{
    // Each marker opens and closes on its own, so "**" and "__" may both mean bold.
    std::vector<bool> open(m_markers.size(), false);
    const auto anyOpen = [&](Effect effect) {
        for (size_t m = 0; m < open.size(); ++m) {
            if (open[m] && m_markers[m].effect == effect)
                return true;
        }
        return false;
    };
    RunFormat format = base;
    QString run;
    const auto flush = [&] {
        text.append(run, format);
        run.clear();
    };
    qsizetype i = 0;
    while (i < line.size()) {
        const Marker* marker = markerAt(line, i);
        if (!marker) {
            run += line[i++];
            continue;
        }
        const qsizetype length = qsizetype(qstrlen(marker->text));
        const auto index = size_t(marker - m_markers.data());
        const bool isOpen = open[index];
        // The whole marker is taken as text, so the second star of an unclosed "**" is not tried
        // again as "*".
        if (!isOpen && line.indexOf(QLatin1String(marker->text), i + length) < 0) {
            run += line.mid(i, length);
            i += length;
            continue;
        }
        // The run so far belongs to the old format, so it goes out before the format changes.
        flush();
        open[index] = !isOpen;
        format.bold = base.bold || anyOpen(Effect::Bold);
        format.italic = base.italic || anyOpen(Effect::Italic);
        if (!isOpen && marker->leftOutName)
            leftOut(marker->leftOutName);
        i += length;
    }
    flush();
}

} // namespace mirvano
