/*
 * Builds a new file under a temporary name and gives it its real name only when finish() is
 * called, without replacing a file already there. create() makes the temporary file, the caller
 * fills it through its path, and the destructor removes it if it was not finished. An empty
 * m_temporary means that nothing is left to remove.
 */
#include "jet/newcardfile.h"

#include "jet/wholewrite.h"

#include "platform/programfolder.h"
#include "platform/systempath.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

QString NewCardFile::cannotWrite(const QString& path)
{
    return QStringLiteral("Uutta kortistoa ei voitu kirjoittaa:\n%1\n\nTarkista, että kansioon voi "
                          "kirjoittaa ja levyllä on tilaa.")
        .arg(SystemPath::displayed(path));
}

NewCardFile::NewCardFile(QString path, QString temporary)
    : m_path(std::move(path)), m_temporary(std::move(temporary))
{}

NewCardFile::~NewCardFile()
{
    discard();
}

std::unique_ptr<NewCardFile> NewCardFile::create(const QString& path, mode_t mode, Contents contents,
                                                 QString* error)
{
    // The template is read before the temporary file is made, so a missing or empty one leaves
    // nothing behind.
    QByteArray emptyBytes;
    if (contents == Contents::EmptyCardFile) {
        QFile empty(ProgramFolder::emptyCardFile());
        emptyBytes = empty.open(QIODevice::ReadOnly) ? empty.readAll() : QByteArray();
        if (emptyBytes.isEmpty()) {
            if (error)
                *error = QStringLiteral("Tyhjää kortistoa ei löydy ohjelman kansiosta:\n%1")
                             .arg(SystemPath::displayed(empty.fileName()));
            return nullptr;
        }
    }
    // The temporary file lies in the target's own folder, so the later rename or hard link stays
    // within one file system. mkstemp writes the chosen letters over the six X's in name.
    QByteArray name = SystemPath::toBytes(path) + "~XXXXXX";
    // mkstemp makes the file readable by its owner alone; fchmod then gives exactly the mode asked.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (error)
            *error = cannotWrite(path);
        return nullptr;
    }
    // From here the object owns the temporary file, so the failure return below deletes it.
    std::unique_ptr<NewCardFile> file(new NewCardFile(path, SystemPath::fromBytes(name)));
    const bool written = ::fchmod(fd, mode) == 0 && writeWhole(fd, emptyBytes);
    // close() comes first in the test so that the descriptor is closed even after a failed write;
    // it can also report a write error itself.
    if (::close(fd) != 0 || !written) {
        if (error)
            *error = cannotWrite(path);
        return nullptr;
    }
    return file;
}

// Only the file itself moves, not a SQLite journal beside it, so a database written there must be
// committed and closed first.
bool NewCardFile::finish(QString* error)
{
    if (renameWithoutReplacing(m_temporary, m_path)) {
        m_temporary.clear();
        return true;
    }
    if (error) {
        *error = SystemPath::status(m_path).exists
                     ? QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata:\n%1")
                           .arg(SystemPath::displayed(m_path))
                     : cannotWrite(m_path);
    }
    // After a failure the object holds no file, so finish() cannot be tried again.
    discard();
    return false;
}

void NewCardFile::discard()
{
    if (m_temporary.isEmpty())
        return;
    const QByteArray name = SystemPath::toBytes(m_temporary);
    ::unlink(name.constData());
    // SQLite's journal, should a failed or killed transaction have left one.
    ::unlink((name + "-journal").constData());
    m_temporary.clear();
}

bool NewCardFile::renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = SystemPath::toBytes(from);
    const QByteArray target = SystemPath::toBytes(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors mean that the flag or the call is not supported. Others, such as
    // EEXIST for a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: a hard link fails as well when the name is taken.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

} // namespace mirvano
