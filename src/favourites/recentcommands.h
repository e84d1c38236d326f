#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace mirvano {

class CommandRegistry;
class RecentList;

// The four recent entries of the "Kortisto" menu: a click reopens the card file, and an entry
// whose file has gone is dropped without a word.
class RecentCommands final : public QObject {
    Q_OBJECT
public:
    RecentCommands(RecentList& list, CommandRegistry& commands,
                   std::function<bool(const QString&)> openCardFile, QObject* parent = nullptr);

    // Entry 0..3.
    void openEntry(int index);

private:
    RecentList& m_list;
    std::function<bool(const QString&)> m_openCardFile;
};

} // namespace mirvano
