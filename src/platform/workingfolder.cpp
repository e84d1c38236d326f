/*
 * Keeps a cleaned folder path as a plain value and resolves relative paths against it, leaving the
 * process's current folder alone.
 */
#include "platform/workingfolder.h"

#include <QDir>
#include <QFileInfo>

namespace mirvano {

WorkingFolder::WorkingFolder() : m_path(QDir::currentPath()) {}

WorkingFolder::WorkingFolder(const QString& folder) : m_path(QDir::cleanPath(QDir(folder).absolutePath())) {}

bool WorkingFolder::change(const QString& folder)
{
    // A relative folder is taken from the present one: ".." in /home/a moves to /home.
    const QFileInfo info(absolute(folder));
    if (folder.isEmpty() || !info.isDir())
        return false;
    m_path = QDir::cleanPath(info.absoluteFilePath());
    return true;
}

QString WorkingFolder::absolute(const QString& path) const
{
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(m_path + QLatin1Char('/') + path);
}

} // namespace mirvano
