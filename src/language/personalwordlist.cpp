/*
 * Keeps a set of words in memory in step with a text file. The constructor reads the file once,
 * and lookups then use the set alone; add() appends one line and puts the word in the set only
 * after the write and the fsync succeed. m_lastLineOpen tells the next add() whether a line break
 * must come first.
 */
#include "language/personalwordlist.h"

#include "platform/privatefile.h"
#include "platform/programfolder.h"

#include <QFile>

#include <cerrno>

#include <unistd.h>

namespace mirvano {

namespace {
bool writeWhole(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}
} // namespace

PersonalWordList::PersonalWordList(QString path) : m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    m_lastLineOpen = !content.isEmpty() && !content.endsWith('\n');
    for (const QByteArray& line : content.split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            m_words.insert(word);
    }
}

QString PersonalWordList::defaultPath()
{
    return ProgramFolder::file(QStringLiteral("sanasto.txt"));
}

bool PersonalWordList::add(const QString& word, QString* reason)
{
    const QString kept = word.trimmed();
    // An empty word or one already in the set counts as success without touching the file, and
    // reason is left as it was.
    if (kept.isEmpty() || m_words.contains(kept))
        return true;
    const int fd = PrivateFile::openOwnForAppending(m_path, reason);
    if (fd < 0)
        return false;
    QByteArray line = kept.toUtf8() + '\n';
    // Without this, a file ending in "talo" with no line break would take "auto" as "taloauto",
    // one wrong word.
    if (m_lastLineOpen)
        line.prepend('\n');
    const bool written = writeWhole(fd, line) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        // Part of the line may have reached the file: the next word starts a line of its own.
        m_lastLineOpen = true;
        if (reason)
            *reason = QStringLiteral("Sanaa ei voitu kirjoittaa sanastoon. Levy voi olla täynnä.");
        return false;
    }
    m_lastLineOpen = false;
    m_words.insert(kept);
    return true;
}

} // namespace mirvano
