#include "import/sourcefolder.h"

#include "platform/systempath.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

namespace mirvano {

namespace {
bool hasSuffix(const QString& name, const QStringList& suffixes)
{
    for (const QString& suffix : suffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

enum class Kind { Folder, File, Other };

// The names in a folder, sorted, read with readdir: QDir's sorted listing keeps a QFileInfo for each
// entry, far more than the names for a folder of 100,000 notes.
QStringList namesIn(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(SystemPath::toBytes(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << SystemPath::fromBytes(name);
    }
    ::closedir(dir);
    names.sort();
    return names;
}

// A link to a folder is no folder (it is not followed); a link to a regular file is that file; a
// device, a pipe or a socket is neither.
Kind kindOf(const QString& path)
{
    const QByteArray bytes = SystemPath::toBytes(path);
    struct stat status {};
    if (::lstat(bytes.constData(), &status) != 0)
        return Kind::Other;
    if (S_ISLNK(status.st_mode)) {
        if (::stat(bytes.constData(), &status) != 0 || S_ISDIR(status.st_mode))
            return Kind::Other;
    }
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    return S_ISREG(status.st_mode) ? Kind::File : Kind::Other;
}

struct Walk {
    const QStringList& suffixes;
    SourceFolder::Listing& listing;
    QSet<QPair<quint64, quint64>> entered;

    void enter(const QString& folder, const QString& relative, int depth)
    {
        struct stat status {};
        if (::stat(SystemPath::toBytes(folder).constData(), &status) != 0)
            return;
        // A bind mount can show a folder inside itself even without links.
        const QPair<quint64, quint64> identity{quint64(status.st_dev), quint64(status.st_ino)};
        if (entered.contains(identity))
            return;
        entered.insert(identity);
        const QStringList entries = namesIn(folder);
        // The files of a folder before its subfolders, so a Zim page comes before its own pages.
        QList<QPair<QString, QString>> folders;
        for (const QString& entry : entries) {
            if (listing.files.size() >= SourceFolder::maxFiles) {
                listing.cut = true;
                return;
            }
            const QString path = folder + QLatin1Char('/') + entry;
            const QString name = relative.isEmpty() ? entry : relative + QLatin1Char('/') + entry;
            switch (kindOf(path)) {
            case Kind::Folder:
                folders.append({path, name});
                break;
            case Kind::File:
                if (hasSuffix(entry, suffixes))
                    listing.files << name;
                break;
            case Kind::Other:
                break;
            }
        }
        for (const auto& [path, name] : std::as_const(folders)) {
            if (depth >= SourceFolder::maxDepth)
                listing.cut = true;
            else
                enter(path, name, depth + 1);
        }
    }
};
} // namespace

std::optional<SourceFolder::Listing> SourceFolder::list(const QString& path, const QStringList& suffixes,
                                                        QString* error)
{
    // A relative path comes from the command line, where the shell's folder gives its meaning.
    const QString whole = SystemPath::absolute(path, SystemPath::processFolder());
    const QFileInfo info(whole);
    Listing listing;
    if (info.isFile() && hasSuffix(info.fileName(), suffixes)) {
        listing.root = info.path();
        listing.files << info.fileName();
        return listing;
    }
    if (!info.isDir()) {
        if (error)
            *error =
                info.exists()
                    ? QStringLiteral("%1\nei ole kansio eikä tuotava tiedosto.")
                          .arg(SystemPath::displayed(path))
                    : QStringLiteral("Kansiota tai tiedostoa ei löydy:\n%1").arg(SystemPath::displayed(path));
        return std::nullopt;
    }
    listing.root = whole;
    Walk{suffixes, listing, {}}.enter(listing.root, QString(), 0);
    return listing;
}

} // namespace mirvano
