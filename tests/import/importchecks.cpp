#include "importchecks.h"

#include "import/importsource.h"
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
            if (it.fragment().text().contains(word))
                return it.fragment().charFormat();
        }
    }
    return {};
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

} // namespace mirvano::test
