/*
 * Builds a card file beside its target and gives it the real name only at the end. create() copies
 * the empty card file to a temporary name and opens it with one transaction and one prepared
 * insert; add() runs that insert for a card, storing picture bytes as a file first; finish()
 * commits, closes and renames. Until the rename has succeeded, discard() takes everything back,
 * and the destructor calls it, so early returns need no cleanup of their own.
 */
#include "import/importedcardfile.h"

#include "cards/sqlitedatabase.h"
#include "jet/newcardfile.h"
#include "jet/wholewrite.h"
#include "platform/privatefile.h"
#include "platform/programfolder.h"
#include "platform/systempath.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvano {

namespace {
// The temporary file's name beside the target; the random part keeps two imports apart.
QString temporaryName(const QString& target)
{
    // The number is padded to eight hex digits, so 255 gives "000000ff". arg() works on the suffix
    // alone, so a percent sign in target stays as it is.
    return target +
           QStringLiteral(".tuonti-%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

QString stemOf(const QString& target)
{
    return target.endsWith(QLatin1String(".crf"), Qt::CaseInsensitive) ? target.chopped(4) : target;
}
} // namespace

ImportedCardFile::ImportedCardFile(QString target, QString source)
    : m_target(std::move(target)), m_source(std::move(source))
{}

ImportedCardFile::~ImportedCardFile()
{
    discard();
}

QString ImportedCardFile::pictureFolderFor(const QString& target)
{
    // "/a/Muistio.crf" gives "/a/Muistio_kuvat"; a target without that ending keeps its whole
    // name.
    return stemOf(target) + QStringLiteral("_kuvat");
}

std::unique_ptr<ImportedCardFile> ImportedCardFile::create(const QString& target, const QString& source,
                                                           QString* error)
{
    QFile empty(ProgramFolder::emptyCardFile());
    const QByteArray emptyBytes = empty.open(QIODevice::ReadOnly) ? empty.readAll() : QByteArray();
    if (emptyBytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Tyhjää kortistoa ei löydy ohjelman kansiosta:\n%1")
                         .arg(SystemPath::displayed(empty.fileName()));
        return nullptr;
    }
    std::unique_ptr<ImportedCardFile> file(new ImportedCardFile(target, source));
    QString reason;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        file->m_temporary = temporaryName(target);
        fd = PrivateFile::openNew(file->m_temporary, source, &reason);
    }
    if (fd < 0) {
        // No file was made under this name, so it is forgotten: otherwise the destructor would
        // unlink a path that is not ours.
        file->m_temporary.clear();
        if (error)
            *error = NewCardFile::cannotWrite(target) + QStringLiteral("\n\n") + reason;
        return nullptr;
    }
    // The copy is flushed to disk before SQLite opens it, and close() runs even after a failed
    // write so the descriptor does not leak.
    const bool written = writeWhole(fd, emptyBytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        if (error)
            *error = NewCardFile::cannotWrite(target);
        return nullptr;
    }
    file->m_db = SqliteDatabase::open(file->m_temporary, &reason);
    if (file->m_db) {
        file->m_transaction = std::make_unique<SqliteTransaction>(*file->m_db);
        file->m_insert = std::make_unique<SqliteStatement>(
            *file->m_db,
            "INSERT INTO tietoa (Sana, Tietoa, \"Tietolähde\", Kuva, Temp1) VALUES (?, ?, ?, ?, ?)");
    }
    if (!file->m_db || !file->m_transaction->isActive() || !file->m_insert->isValid()) {
        if (error)
            *error = NewCardFile::cannotWrite(target);
        return nullptr;
    }
    return file;
}

QString ImportedCardFile::keepPicture(const QByteArray& bytes)
{
    if (m_pictureFolderRefused)
        return QString();
    if (m_pictureFolder.isEmpty()) {
        const QString folder = pictureFolderFor(m_target);
        // Never into a folder that was there before: the pictures must not mix with others.
        if (::mkdir(SystemPath::toBytes(folder).constData(), 0700) != 0) {
            // Remembered so that later pictures give up at once and the folder is reported a
            // single time.
            m_pictureFolderRefused = true;
            m_picturesLeftOut
                << QStringLiteral("kuvat (kansiota %1 ei voitu luoda)").arg(SystemPath::displayed(folder));
            return QString();
        }
        m_pictureFolder = folder;
    }
    // m_cards has not counted this card yet, so the third card's picture is kuva3.png; cards
    // without picture bytes leave gaps in the numbering.
    QString path = m_pictureFolder + QStringLiteral("/kuva%1.png").arg(m_cards + 1);
    QString reason;
    const int fd = PrivateFile::openNew(path, m_source, &reason);
    if (fd < 0) {
        m_picturesLeftOut << QStringLiteral("kuva %1 (%2)").arg(SystemPath::displayed(path), reason);
        return QString();
    }
    // Listed before the bytes are written, so discard() also removes a half-written file.
    m_pictures << path;
    const bool written = writeWhole(fd, bytes);
    if (::close(fd) != 0 || !written) {
        m_picturesLeftOut
            << QStringLiteral("kuva %1 (levy voi olla täynnä)").arg(SystemPath::displayed(path));
        return QString();
    }
    return path;
}

bool ImportedCardFile::add(const ImportedCard& card)
{
    // A picture that cannot be kept comes back as an empty string and the card is still written
    // without it; false from add() means that the insert itself failed.
    const QString picture = card.pictureData.isEmpty() ? card.picture : keepPicture(card.pictureData);
    m_insert->reset();
    m_insert->bind(1, QString::fromUtf8(card.title));
    m_insert->bind(2, QString::fromUtf8(card.text));
    m_insert->bind(3, QString::fromUtf8(card.source));
    m_insert->bind(4, picture);
    m_insert->bind(5, QString());
    m_insert->step();
    ++m_cards;
    return !m_insert->hasError();
}

bool ImportedCardFile::finish(QString* error)
{
    // The statement goes before the commit, and the database is closed before the rename because
    // SQLite names its journal after the path it opened.
    m_insert.reset();
    const bool committed = m_transaction->commit();
    m_transaction.reset();
    m_db.reset();
    if (!committed) {
        if (error)
            *error = NewCardFile::cannotWrite(m_target);
        discard();
        return false;
    }
    if (!NewCardFile::renameWithoutReplacing(m_temporary, m_target)) {
        if (error)
            *error = SystemPath::status(m_target).exists
                         ? QStringLiteral("Tiedosto on jo olemassa, eikä sitä korvata:\n%1")
                               .arg(SystemPath::displayed(m_target))
                         : NewCardFile::cannotWrite(m_target);
        discard();
        return false;
    }
    m_temporary.clear();
    m_kept = true;
    return true;
}

void ImportedCardFile::discard()
{
    // May run twice, as after a failed finish() and again in the destructor: each name is cleared
    // once dealt with. rmdir() takes only an empty folder, so the pictures are unlinked first.
    if (m_kept)
        return;
    m_insert.reset();
    m_transaction.reset();
    m_db.reset();
    for (const QString& picture : std::as_const(m_pictures))
        ::unlink(SystemPath::toBytes(picture).constData());
    m_pictures.clear();
    if (!m_pictureFolder.isEmpty())
        ::rmdir(SystemPath::toBytes(m_pictureFolder).constData());
    m_pictureFolder.clear();
    if (m_temporary.isEmpty())
        return;
    const QByteArray name = SystemPath::toBytes(m_temporary);
    ::unlink(name.constData());
    ::unlink((name + "-journal").constData());
    m_temporary.clear();
}

} // namespace mirvano
