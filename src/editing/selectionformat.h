#pragma once

#include <QTextCharFormat>
#include <QTextCursor>

#include <functional>
#include <optional>

namespace mirvano {

// What the selection of a rich-text box has in common.
class SelectionFormat final {
public:
    using Test = std::function<bool(const QTextCharFormat&)>;
    // Whether every character of the selection passes the test; with an empty selection,
    // the format typing would use.
    static bool whole(const QTextCursor& cursor, const Test& test);
    // The value every character of the selection shares, or nothing when they differ.
    template <typename T>
    static std::optional<T> common(const QTextCursor& cursor,
                                   const std::function<T(const QTextCharFormat&)>& get);
    // Calls visit for each format run the selection covers.
    static void forEachRun(const QTextCursor& cursor,
                           const std::function<void(const QTextCharFormat&)>& visit);
    enum class Effect { Bold, Italic, Underline };
    // The format that toggles an effect over the selection: on, unless every character has it.
    static QTextCharFormat toggled(const QTextCursor& cursor, Effect effect);
    // Replaces the selected text with plain characters that take the format of the selection's start.
    static void replaceText(QTextCursor& cursor, const QString& text);
};

template <typename T>
std::optional<T> SelectionFormat::common(const QTextCursor& cursor,
                                         const std::function<T(const QTextCharFormat&)>& get)
{
    std::optional<T> value;
    bool mixed = false;
    forEachRun(cursor, [&](const QTextCharFormat& format) {
        const T v = get(format);
        if (!value)
            value = v;
        else if (*value != v)
            mixed = true;
    });
    if (mixed)
        return std::nullopt;
    return value;
}

} // namespace mirvano
