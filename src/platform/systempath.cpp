/*
 * Carries file names between the system's bytes and QString, including names that are not valid
 * UTF-8. A byte that fromBytes cannot decode is kept as a lone low surrogate, which toBytes turns
 * back into the byte and displayed replaces with a character fit to show. From such a shown name
 * resolveDialogPath finds the real one by comparing the entries of its folder. Paths go through
 * toBytes before a system call here.
 */
#include "platform/systempath.h"

#include <QDir>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace mirvano {

namespace {

// The bytes 0x80 to 0xFF, each added to 0xDC00. A byte below 0x80 is ASCII and decodes by itself,
// so it is not kept this way.
constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

bool isContinuation(uchar b)
{
    return (b & 0xC0) == 0x80;
}

bool continues(const uchar* p, qsizetype count)
{
    for (qsizetype i = 1; i <= count; ++i) {
        if (!isContinuation(p[i]))
            return false;
    }
    return true;
}

// The length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0.
qsizetype sequenceLength(const uchar* p, qsizetype left)
{
    const uchar lead = p[0];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // The second byte's range where the lead alone does not settle it.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        // The bytes ED B3 A4 would decode to U+DCE4, the mark of a kept byte E4. With the lead ED
        // the second byte may not pass 9F, so they are refused here and kept one by one.
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    // The order matters: the length is held against what is left before continues reads the bytes
    // after the lead.
    if (length == 0 || left < length || !continues(p, length - 1) || p[1] < low || p[1] > high)
        return 0;
    return length;
}

bool isKeptByte(char16_t c)
{
    return c >= kFirstKeptByte && c <= kLastKeptByte;
}

} // namespace

QString SystemPath::fromBytes(QByteArrayView bytes)
{
    QString path;
    path.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < size;) {
        const qsizetype length = sequenceLength(p + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        // Well-formed stretches are decoded in one go, up to the bad byte. For the bytes 61 E4 62
        // this adds "a", the next line adds U+DCE4, and the tail after the loop adds "b".
        path += QString::fromUtf8(bytes.sliced(from, i - from));
        path += QChar(char16_t(0xDC00 + p[i]));
        from = ++i;
    }
    path += QString::fromUtf8(bytes.sliced(from));
    return path;
}

QByteArray SystemPath::toBytes(QStringView path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        // Only a lone low surrogate is a kept byte; one after a high surrogate is half a character.
        if (!isKeptByte(c) || (i > 0 && QChar::isHighSurrogate(path[i - 1].unicode())))
            continue;
        // The text before the mark is encoded as usual; the mark itself, such as U+DCE4, becomes
        // the single byte E4.
        bytes += path.sliced(from, i - from).toUtf8();
        bytes += char(c - 0xDC00);
        from = i + 1;
    }
    bytes += path.sliced(from).toUtf8();
    return bytes;
}

QString SystemPath::displayed(QString path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isKeptByte(path.at(i).unicode()) && (i == 0 || !path.at(i - 1).isHighSurrogate()))
            path[i] = QChar::ReplacementCharacter;
    }
    return path;
}

QString SystemPath::processFolder()
{
    return QDir::currentPath();
}

QString SystemPath::absolute(const QString& path, const QString& folder)
{
    // An empty path stays empty instead of turning into the folder itself.
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QDir::isRelativePath(path) ? folder + QLatin1Char('/') + path : path);
}

QString SystemPath::resolveDialogPath(const QString& path, const QString& folder)
{
    QString full = absolute(path, folder);
    // Only a path with the replacement character can have lost bytes, and one that exists as
    // written needs no search.
    if (!full.contains(QChar::ReplacementCharacter) || status(full).exists)
        return full;
    const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
    const QString container = full.left(slash + 1);
    const QString name = full.mid(slash + 1);
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(toBytes(container).constData()), closedir);
    if (!entries)
        return full;
    QString found;
    while (const dirent* entry = readdir(entries.get())) {
        const QString candidate = fromBytes(entry->d_name);
        if (displayed(candidate) != name)
            continue;
        if (!found.isEmpty())
            return full; // two names that look alike: the dialog's choice cannot be told apart
        found = container + candidate;
    }
    return found.isEmpty() ? full : found;
}

SystemPath::Status SystemPath::status(const QString& path)
{
    Status result;
    const QByteArray bytes = toBytes(path);
    struct stat info {};
    // A link counts as what it leads to. A broken one, like an empty path, leaves the result at
    // its defaults.
    if (bytes.isEmpty() || ::stat(bytes.constData(), &info) != 0)
        return result;
    result.exists = true;
    result.isFolder = S_ISDIR(info.st_mode);
    result.isRegularFile = S_ISREG(info.st_mode);
    result.isReadable = ::access(bytes.constData(), R_OK) == 0;
    // Device and inode together tell whether two paths lead to the same file.
    result.device = quint64(info.st_dev);
    result.inode = quint64(info.st_ino);
    return result;
}

} // namespace mirvano
