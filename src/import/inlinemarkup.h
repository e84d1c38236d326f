#pragma once

#include "import/richcardtext.h"

#include <QString>

#include <functional>
#include <span>

namespace mirvano {

// The inline markup of a wiki or Markdown line: paired markers around bold, italic or other text.
class InlineMarkup final {
public:
    enum class Effect { Bold, Italic, Plain };
    struct Marker {
        const char* text;
        Effect effect;
        // Named in the closing message when the marker is met and its effect is not kept.
        const char* leftOutName;
    };

    explicit InlineMarkup(std::span<const Marker> markers) : m_markers(markers) {}

    // Appends the line with its markers taken as formatting, on top of base. A marker that is
    // not closed later on the line is text. leftOut hears the names of the effects dropped.
    template <typename LeftOut>
    void append(RichCardText& text, const QString& line, RunFormat base, LeftOut&& leftOut) const
    {
        appendLine(text, line, base, [&](const char* name) { leftOut(QString::fromUtf8(name)); });
    }

private:
    void appendLine(RichCardText& text, const QString& line, RunFormat base,
                    const std::function<void(const char*)>& leftOut) const;
    const Marker* markerAt(const QString& line, qsizetype at) const;

    std::span<const Marker> m_markers;
};

} // namespace mirvano
