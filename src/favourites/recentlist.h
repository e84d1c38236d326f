#pragma once

#include <QString>
#include <QStringList>

namespace mirvano {

struct Form1;

// The recent list in the captions of mPika1..mPika4 of the "Kortisto" menu.
class RecentList final {
public:
    explicit RecentList(Form1& form) : m_form(form) {}

    QStringList entries() const;
    // Start-up: the captions from the settings, with the non-empty ones shown.
    void setEntriesAtStartup(const QStringList& entries);
    void PushRecentFile(const QString& path);
    void HideEmptyRecentEntries();

private:
    void setCaptions(const QStringList& entries);

    Form1& m_form;
};

} // namespace mirvano
