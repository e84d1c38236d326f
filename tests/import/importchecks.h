#pragma once

#include "import/importedcard.h"
#include "import/importformat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextCharFormat>

namespace mirvano {
class ImportSource;
}

namespace mirvano::test {

// A fixture of tests/import/data.
QString importTestFile(const QString& name);

// Every card a source gives, read to its end.
QList<ImportedCard> readAll(ImportSource& source);
// Every card of a source opened in a format; what was left out and passed over when asked.
QList<ImportedCard> cardsOf(ImportFormat format, const QString& path, QStringList* leftOut = nullptr,
                            QStringList* skipped = nullptr);
// The plain text a card box shows of a rich text.
QString shown(const QByteArray& rtf);
// The character format of the first run of the rich text that holds word; an invalid format
// when the word is not there.
QTextCharFormat formatOfWord(const QByteArray& rtf, const QString& word);
bool isBold(const QTextCharFormat& format);
// The files of a folder, sorted, for checking that nothing was left behind.
QStringList filesIn(const QString& folder);

} // namespace mirvano::test
