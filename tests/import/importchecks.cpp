/*
 * Reads import sources to their end and looks into rich text and folders on behalf of the import
 * tests. cardsOf opens a source, lets readAll drain it and then asks it for its failure and its
 * lists. Failures are logged as warnings, so a caller sees them as missing cards.
 */
#include "importchecks.h"

#include "import/importsource.h"
#include "import/importsources.h"
#include "rtf/rtf.h"
#include "testisolation.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

namespace mirvano::test {

QString importTestFile(const QString& name)
{
    return sourceFolder() + QStringLiteral("/tests/import/data/") + name;
}

QList<ImportedCard> readAll(ImportSource& source)
{
    QList<ImportedCard> cards;
    ImportedCard card;
    while (source.next(card))
        cards << card;
    return cards;
}

QList<ImportedCard> cardsOf(ImportFormat format, const QString& path, QStringList* leftOut,
                            QStringList* skipped)
{
    QString error;
    const std::unique_ptr<ImportSource> source = ImportSources::open(format, path, std::nullopt, &error);
    if (!source) {
        qWarning() << error;
        return {};
    }
    // The lists are asked for after this, once the source has been read to its end and has met all
    // it passes over.
    QList<ImportedCard> cards = readAll(*source);
    if (!source->failure().isEmpty())
        qWarning() << source->failure();
    if (leftOut)
        *leftOut = source->leftOut();
    if (skipped)
        *skipped = source->skipped();
    return cards;
}

QString shown(const QByteArray& rtf)
{
    return rtf::plainText(rtf);
}

QTextCharFormat formatOfWord(const QByteArray& rtf, const QString& word)
{
    QTextDocument document;
    if (!rtf::read(rtf, document).ok())
        return {};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of one format, so a word whose letters differ in format is not
            // found.
            if (it.fragment().text().contains(word))
                return it.fragment().charFormat();
        }
    }
    return {};
}

bool isBold(const QTextCharFormat& format)
{
    // Heavier weights than bold count too.
    return format.isValid() && format.fontWeight() >= QFont::Bold;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

} // namespace mirvano::test
