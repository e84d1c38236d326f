/*
 * Keeps one folder path and reads relative names against it; change() resolves its argument
 * against the present folder before replacing it.
 */
#include "platform/workingfolder.h"

#include "platform/systempath.h"

#include <QDir>
#include <QFileInfo>

namespace mirvano {

WorkingFolder::WorkingFolder() : m_path(SystemPath::processFolder()) {}

WorkingFolder::WorkingFolder(const QString& folder)
    : m_path(SystemPath::absolute(folder, SystemPath::processFolder()))
{}

bool WorkingFolder::change(const QString& folder)
{
    const QString target = absolute(folder);
    if (folder.isEmpty() || !QFileInfo(target).isDir())
        return false;
    // absolute() returns an absolute path as given, so "/a/../b" becomes "/b" only here.
    m_path = QDir::cleanPath(target);
    return true;
}

QString WorkingFolder::absolute(const QString& path) const
{
    if (!QDir::isRelativePath(path))
        return path;
    return SystemPath::absolute(path, m_path);
}

} // namespace mirvano
