/*
 * Builds a throwaway program folder inside a temporary directory and points ProgramFolder at it,
 * with the settings emptied before and after. The helpers make card files by copying that folder's
 * kort.dat and inserting rows, and read them back through SQLite. ProgramFolder and the settings
 * are shared by the whole process, so two environments must not be alive at once. The file-making
 * helpers report failure with an empty path, which a test has to check.
 */
#include "testenvironment.h"

#include "cards/sqlitedatabase.h"
#include "platform/programfolder.h"
#include "platform/systempath.h"
#include "settings/settingsstore.h"
#include "testisolation.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace mirvano::test {

namespace {
// QFile::copy refuses to overwrite, so an old target goes first. It also carries over the source's
// mode, so owner read and write are set afterwards; otherwise a read-only source would give a copy
// that tests cannot change.
bool copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    return QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace

TestEnvironment::TestEnvironment()
{
    // Clearing the settings outside an isolated process would empty the user's own.
    if (!TestIsolation::isActive())
        qFatal("TestEnvironment: the test process is not isolated; end the test with MIRVANO_TEST_MAIN");
    const QString program = programFolder();
    QDir().mkpath(program);
    const QString data = dataFolder();
    for (const QString& name : {QStringLiteral("kort.dat"), QStringLiteral("mallit.mdb")}) {
        // Tests would go on to fail far from the cause, or crash, without these.
        if (!copyFresh(data + QLatin1Char('/') + name, program + QLatin1Char('/') + name))
            qFatal("TestEnvironment: cannot copy %s from %s (build the target mirvano_data)",
                   qPrintable(name), qPrintable(data));
    }
    ProgramFolder::setPath(program);
    clearSettings();
}

// m_dir deletes the folder after this body has run, so the program path is reset while the folder
// still exists.
TestEnvironment::~TestEnvironment()
{
    ProgramFolder::setPath(QString());
    clearSettings();
}

QString TestEnvironment::programFolder() const
{
    return m_dir.filePath(QStringLiteral("program"));
}

void TestEnvironment::clearSettings()
{
    SettingsStore().deleteAll();
}

QString TestEnvironment::rtfOf(const QString& plain)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (const QChar c : plain) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            rtf += QStringLiteral("\\par ");
        else if (c.unicode() < 128)
            rtf += c;
        else
            rtf += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return rtf + QLatin1Char('}');
}

// The name must not lead to the program folder's own kort.dat, which would be removed before it
// could be copied. Rows are added to whatever that template already holds.
QString TestEnvironment::makeCardFile(const QString& name, const QList<CardRow>& rows) const
{
    const QString file = path(name);
    QFile::remove(file);
    if (!copyFresh(programFolder() + QStringLiteral("/kort.dat"), file))
        return QString();
    auto db = SqliteDatabase::open(file, nullptr);
    if (!db)
        return QString();
    SqliteTransaction transaction(*db);
    SqliteStatement insert(
        *db, "INSERT INTO tietoa (Sana, Tietoa, \"Tietolähde\", Kuva, Temp1) VALUES (?, ?, ?, ?, ?)");
    // One prepared statement serves all rows and is reset before each. Empty card texts are stored
    // without an RTF wrapper, while picture and division are bound as given.
    for (const CardRow& row : rows) {
        insert.reset();
        insert.bind(1, row.title.isEmpty() ? QString() : rtfOf(row.title));
        insert.bind(2, row.text.isEmpty() ? QString() : rtfOf(row.text));
        insert.bind(3, row.source.isEmpty() ? QString() : rtfOf(row.source));
        insert.bind(4, row.picture);
        insert.bind(5, row.division);
        insert.step();
    }
    transaction.commit();
    return file;
}

// The title "Sauna" gives a row with the text "Teksti: Sauna", the source "Lähde" and no picture
// or division.
QString TestEnvironment::makeCardFile(const QString& name, const QStringList& titles) const
{
    QList<CardRow> rows;
    for (const QString& title : titles)
        rows << CardRow{title, QStringLiteral("Teksti: ") + title, QStringLiteral("Lähde"), {}, {}};
    return makeCardFile(name, rows);
}

// An existing file of that name is truncated; the bytes are flushed when the QFile closes on
// return.
QString TestEnvironment::makeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return file.fileName();
}

// A file that cannot be opened gives an empty list, just as an empty table does. Columns count
// from 0 here, whereas the bind() calls above count from 1.
QList<QStringList> TestEnvironment::rowsOf(const QString& cardFile)
{
    QList<QStringList> rows;
    auto db = SqliteDatabase::open(cardFile, nullptr);
    if (!db)
        return rows;
    SqliteStatement query(*db, "SELECT Sana, Tietoa, \"Tietolähde\", Kuva, Temp1 FROM tietoa ORDER BY rowid");
    while (query.step()) {
        QStringList row;
        for (int i = 0; i < 5; ++i)
            row << query.columnText(i);
        rows << row;
    }
    return rows;
}

// The target lies directly in the temporary directory, whatever folder the source was in. Both
// paths go to std::rename as raw bytes, so a name that is not valid UTF-8 reaches the file system
// unaltered.
QString TestEnvironment::renameToBytes(const QString& path, const QByteArray& name) const
{
    const QString target = SystemPath::fromBytes(QFile::encodeName(m_dir.path()) + '/' + name);
    if (std::rename(SystemPath::toBytes(path).constData(), SystemPath::toBytes(target).constData()) != 0)
        return QString();
    return target;
}

} // namespace mirvano::test
