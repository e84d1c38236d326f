#pragma once

#include <QList>
#include <QString>

namespace mirvano {

// One topic of the help window: its caption in the index and its text.
struct HelpTopic {
    QString title;
    QString text;
};

// What the help window says: its topics in the order of its index, and its tips.
class HelpTopics final {
public:
    static QList<HelpTopic> all();
    static QString tips();
};

} // namespace mirvano
