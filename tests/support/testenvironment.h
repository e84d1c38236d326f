#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace mirvano::test {

struct CardRow {
    QString title;
    QString text;
    QString source;
    QString picture;
    QString division;
};

// A fresh program folder (kort.dat, mallit.mdb) and an empty settings store for one test.
class TestEnvironment final {
public:
    TestEnvironment();
    ~TestEnvironment();

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Renames the file to a name given in bytes, which need not be UTF-8; its path as the program
    // keeps it, or an empty text when the rename failed.
    QString renameToBytes(const QString& path, const QByteArray& name) const;
    QString programFolder() const;

    // A card file holding the rows; the text fields are plain words wrapped as RTF.
    QString makeCardFile(const QString& name, const QList<CardRow>& rows) const;
    QString makeCardFile(const QString& name, const QStringList& titles) const;
    // A file with the given bytes (not a card file, or a damaged one).
    QString makeFile(const QString& name, const QByteArray& bytes) const;

    // Plain text as minimal RTF, the way a card field stores it.
    static QString rtfOf(const QString& plain);
    // All rows of a card file's table, in stored order, as (Sana, Tietoa, Tietolähde, Kuva, Temp1).
    static QList<QStringList> rowsOf(const QString& cardFile);

    static void clearSettings();

private:
    QTemporaryDir m_dir;
};

} // namespace mirvano::test
