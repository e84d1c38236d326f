#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace mirvano {

// What the command-line tools print of Qt's own messages. Its warnings (a runtime folder it finds
// wanting, a font it lacks) are not the tool's errors, and scripts read every line on standard
// error as one; the tools' own lines are Finnish and printed by the tools. An error of Qt's still
// reaches standard error, in Finnish.
class ToolMessages final {
public:
    // The line a message of Qt's prints on standard error, or nothing.
    static std::optional<QString> lineFor(QtMsgType type, const QString& message);
    // From now on Qt's messages go through lineFor.
    static void install();
};

} // namespace mirvano
