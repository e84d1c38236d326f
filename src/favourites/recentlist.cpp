#include "favourites/recentlist.h"

#include "app/form1.h"
#include "favourites/recententries.h"

#include <QAction>

namespace mirvano {

namespace {
const char* const items[] = {"mPika1", "mPika2", "mPika3", "mPika4"};
}

QStringList RecentList::entries() const
{
    QStringList list;
    for (const char* name : items)
        list << m_form.action(name)->text();
    return list;
}

void RecentList::setCaptions(const QStringList& entries)
{
    for (int i = 0; i < RecentEntries::size; ++i)
        m_form.action(items[i])->setText(entries.value(i));
}

void RecentList::setEntriesAtStartup(const QStringList& entries)
{
    setCaptions(entries);
    for (int i = 0; i < RecentEntries::size; ++i) {
        if (!entries.value(i).trimmed().isEmpty())
            m_form.action(items[i])->setVisible(true);
    }
    if (m_form.action("mPika1")->isVisible())
        m_form.action("viiva2184694821")->setVisible(true);
}

void RecentList::PushRecentFile(const QString& path)
{
    const QStringList before = entries();
    setCaptions(RecentEntries::push(before, path));
    const int filled = int(before.indexOf(QString()));
    m_form.action(items[filled < 0 ? RecentEntries::size - 1 : filled])->setVisible(true);
    m_form.action("viiva2184694821")->setVisible(true);
}

void RecentList::HideEmptyRecentEntries()
{
    for (const char* name : items) {
        if (m_form.action(name)->text().isEmpty())
            m_form.action(name)->setVisible(false);
    }
    if (m_form.action("mPika1")->text().isEmpty())
        m_form.action("viiva2184694821")->setVisible(false);
}

} // namespace mirvano
