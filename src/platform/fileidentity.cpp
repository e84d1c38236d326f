/*
 * Compares two paths by the file they lead to, or by their text when either does not exist.
 */
#include "platform/fileidentity.h"

#include <QDir>
#include <QFileInfo>

namespace mirvano {

bool FileIdentity::same(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    // "/a/./b" and "/a//b" match here.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace mirvano
