#include "cards/recoveryfile.h"

#include "platform/failure.h"
#include "platform/privatefolder.h"
#include "platform/systempath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

namespace {
QString damagedText()
{
    return QStringLiteral("Palautustiedosto on vahingoittunut tai vajaa.");
}

QString notRecoveryFileText()
{
    return QStringLiteral("Tiedosto ei ole Mirvanon palautustiedosto.");
}

QString unreadableText()
{
    return QStringLiteral("Palautustiedostoa ei voitu lukea.");
}
const QByteArray magic = QByteArrayLiteral("MIRVANO-PALAUTUS");
const QByteArray hashPrefix = QByteArrayLiteral("sha256:");

const QString pathKey = QStringLiteral("kortisto");
const QString rowIdKey = QStringLiteral("kortti");
// encode and decode both loop over the table below, so a field added there is written and also
// demanded on reading: files without it are then refused although their version matches.
struct FieldKey {
    const char* key;
    QString CardFields::*field;
};
constexpr FieldKey fieldKeys[] = {
    {"otsikko", &CardFields::title}, {"teksti", &CardFields::text},     {"lahde", &CardFields::source},
    {"kuva", &CardFields::picture},  {"jaotus", &CardFields::division},
};

QByteArray hashOf(const QByteArray& payload)
{
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
}

// A missing key yields an undefined value, which is not a string, so it gives nullopt; a present
// but empty string is accepted as an empty text.
std::optional<QString> textOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    const QByteArray bytes = value.toString().toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return QString::fromUtf8(*decoded);
}

std::optional<KeptCard> refuse(QString* problem, const QString& why)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}

bool fail(QString* error, int number)
{
    if (error)
        *error = Failure::ofErrno(number).text();
    return false;
}

// Closes a descriptor on every way out.
class Descriptor final {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Q_DISABLE_COPY_MOVE(Descriptor)
    int fd() const { return m_fd; }
    // Closes now, for the error close can report.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The owner's read and write as far as the card file gives them to its owner, and nothing for
// anyone else. Read stays, or the program could not take its own file back; a card file that
// cannot be looked at gives the owner's alone.
mode_t modeFor(const QString& cardFilePath)
{
    constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;
    struct stat info {};
    if (cardFilePath.isEmpty() || ::stat(SystemPath::toBytes(cardFilePath).constData(), &info) != 0)
        return ownerOnly;
    return (info.st_mode & ownerOnly) | S_IRUSR;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

// Reads up to size bytes; fewer only at the end of the file. -1 on an error.
qsizetype readUpTo(int fd, char* into, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, into + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}
} // namespace

QByteArray RecoveryFile::encode(const KeptCard& card)
{
    QJsonObject object;
    object.insert(pathKey, QString::fromLatin1(card.cardFilePath.toUtf8().toBase64()));
    // A string, because JSON numbers are commonly read as doubles, which are inexact above 2^53:
    // 9007199254740993 would become 9007199254740992.
    object.insert(rowIdKey, QString::number(card.rowId));
    for (const FieldKey& key : fieldKeys)
        object.insert(QLatin1String(key.key),
                      QString::fromLatin1((card.fields.*key.field).toUtf8().toBase64()));
    const QByteArray payload = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return magic + ' ' + QByteArray::number(version) + '\n' + hashPrefix + hashOf(payload) + '\n' + payload;
}

std::optional<KeptCard> RecoveryFile::decode(const QByteArray& bytes, QString* problem)
{
    const qsizetype firstEnd = bytes.indexOf('\n');
    const qsizetype secondEnd = firstEnd < 0 ? -1 : bytes.indexOf('\n', firstEnd + 1);
    if (secondEnd < 0 || !bytes.startsWith(magic + ' '))
        return refuse(problem, notRecoveryFileText());
    bool numeric = false;
    const int fileVersion = bytes.mid(magic.size() + 1, firstEnd - magic.size() - 1).toInt(&numeric);
    if (!numeric || fileVersion != version)
        return refuse(problem, QStringLiteral("Palautustiedosto on Mirvanon toisesta versiosta."));
    const QByteArray hashLine = bytes.mid(firstEnd + 1, secondEnd - firstEnd - 1);
    const QByteArray payload = bytes.mid(secondEnd + 1);
    if (!hashLine.startsWith(hashPrefix) || hashLine.mid(hashPrefix.size()) != hashOf(payload))
        return refuse(problem, damagedText());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(problem, damagedText());
    const QJsonObject object = document.object();
    KeptCard card;
    const std::optional<QString> path = textOf(object, pathKey);
    bool rowIdRead = false;
    card.rowId = object.value(rowIdKey).toString().toLongLong(&rowIdRead);
    if (!path || !rowIdRead || card.rowId < 0)
        return refuse(problem, damagedText());
    card.cardFilePath = *path;
    for (const FieldKey& key : fieldKeys) {
        const std::optional<QString> text = textOf(object, QLatin1String(key.key));
        if (!text)
            return refuse(problem, damagedText());
        card.fields.*key.field = *text;
    }
    return card;
}

bool RecoveryFile::write(const QString& path, const KeptCard& card, QString* error)
{
    const QByteArray bytes = encode(card);
    if (!PrivateFolder::make(QFileInfo(path).path()))
        return fail(error, errno);
    const QByteArray target = SystemPath::toBytes(path);
    // mkostemp creates the temporary file for its owner alone, so its texts are never open to others.
    QByteArray temporary = target + QByteArrayLiteral(".XXXXXX");
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.fd() < 0)
        return fail(error, errno);
    const auto failAndRemove = [&] {
        const int number = errno;
        ::unlink(temporary.constData());
        return fail(error, number);
    };
    if (::fchmod(file.fd(), modeFor(card.cardFilePath)) != 0)
        return failAndRemove();
    if (!writeAll(file.fd(), bytes) || ::fsync(file.fd()) != 0 || !file.close())
        return failAndRemove();
    if (::rename(temporary.constData(), target.constData()) != 0)
        return failAndRemove();
    // The new name reaches the disk too, or a power cut could bring the old file back.
    const Descriptor folder(
        ::open(SystemPath::toBytes(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd() >= 0)
        ::fsync(folder.fd());
    return true;
}

std::optional<KeptCard> RecoveryFile::read(const QString& path, QString* problem)
{
    // O_NOFOLLOW: a link in its place is refused before the file it names is opened. O_NONBLOCK:
    // a FIFO opens at once instead of holding the start until something writes to it.
    const Descriptor file(
        ::open(SystemPath::toBytes(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0 && errno == ELOOP)
        return refuse(problem, QStringLiteral("Palautustiedoston paikalla on linkki toiseen tiedostoon, "
                                              "eikä sitä avata."));
    if (file.fd() < 0)
        return refuse(problem, unreadableText());
    // What is no regular file (a FIFO, a device, a folder) is none of ours, and might never end.
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > largestFile)
        return refuse(problem, notRecoveryFileText());
    // One byte more than the size told, to see that the file did not grow meanwhile.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    const qsizetype got = readUpTo(file.fd(), bytes.data(), bytes.size());
    if (got < 0)
        return refuse(problem, unreadableText());
    if (got > info.st_size)
        return refuse(problem, QStringLiteral("Palautustiedosto muuttui kesken lukemisen."));
    bytes.truncate(got);
    return decode(bytes, problem);
}

} // namespace mirvano
