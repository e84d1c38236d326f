/*
 * Gives the export tests a card file whose contents they know word for word, and the helpers to
 * export it and look at the result. makeExchangeCardFile creates the cards with empty texts, then
 * writes an RTF text into each row by its row id. exportCards opens such a file through a
 * RecordNavigator and hands it to CardExport::run. Failures come back as an empty path or a
 * default outcome, so the caller has to check.
 */
#include "exchangefixtures.h"

#include "cards/recordnavigator.h"
#include "searchfixtures.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace mirvano::test {

namespace {
QString rtfText(const QString& plain)
{
    QString rtf;
    for (const QChar c : plain) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += QLatin1Char('\\') + c;
        else if (c.unicode() < 128)
            rtf += c;
        else
            rtf += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return rtf;
}

const QString pictureName = QStringLiteral("talo kuva.png");
} // namespace

QByteArray formattedRtf(const QString& before, const QString& bold, const QString& italic,
                        const QString& underline, const QString& red, const QString& courier)
{
    // Font sizes are in half points, so \fs20 is 10 pt and \fs32 is 16 pt. The colour table starts
    // with an empty entry, which makes red \cf1. Of two spaces after a control word the first only
    // ends the word; the second is text. One arg call fills all places at once, so a % inside a
    // word is not taken for a place.
    return QStringLiteral(
               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
               "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 %1 \\b %2\\b0  \\i %3\\i0  \\ul %4\\ulnone  "
               "\\cf1 %5\\cf0  \\f1\\fs32 %6\\f0\\fs20\\par toinen rivi\\par}")
        .arg(rtfText(before), rtfText(bold), rtfText(italic), rtfText(underline), rtfText(red),
             rtfText(courier))
        .toLatin1();
}

QStringList exchangeCardWords(int card)
{
    switch (card) {
    case 0:
        return {QStringLiteral("Ensimmäinen"), QStringLiteral("alku"),         QStringLiteral("lihava"),
                QStringLiteral("kursiivi"),    QStringLiteral("alleviivattu"), QStringLiteral("punainen"),
                QStringLiteral("courier"),     QStringLiteral("toinen"),       QStringLiteral("Lähdeteos")};
    case 1:
        return {QStringLiteral("Kuvallinen"), QStringLiteral("talo"),  QStringLiteral("vahva"),
                QStringLiteral("vino"),       QStringLiteral("viiva"), QStringLiteral("väri"),
                QStringLiteral("kirjasin"),   QStringLiteral("toinen")};
    default:
        return {QStringLiteral("<b>Erikoinen</b>"), QStringLiteral("&"),        QStringLiteral("*tähti*"),
                QStringLiteral("#otsake"),          QStringLiteral("[linkki]"), QStringLiteral("toinen")};
    }
}

// Returns an empty string if the picture, the file or a text cannot be written.
QString makeExchangeCardFile(const TestEnvironment& env, const QString& name)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString picturePath = env.path(pictureName);
    if (!picture.save(picturePath))
        return QString();
    const QString file = env.makeCardFile(
        name, QList<CardRow>{{exchangeCardWords(0)[0], {}, QStringLiteral("Lähdeteos"), {}, {}},
                             {exchangeCardWords(1)[0], {}, {}, picturePath, QStringLiteral("1/2")},
                             {QStringLiteral("<b>Erikoinen</b> & *tähti*"), {}, {}, {}, {}}});
    // In row order: the text at index 0 goes to row id 1, so the array needs exchangeCards
    // entries.
    const QByteArray texts[] = {
        formattedRtf(QStringLiteral("alku"), QStringLiteral("lihava"), QStringLiteral("kursiivi"),
                     QStringLiteral("alleviivattu"), QStringLiteral("punainen"), QStringLiteral("courier")),
        formattedRtf(QStringLiteral("talo"), QStringLiteral("vahva"), QStringLiteral("vino"),
                     QStringLiteral("viiva"), QStringLiteral("väri"), QStringLiteral("kirjasin")),
        QByteArrayLiteral("{\\rtf1\\ansi #otsake [linkki] 1. <i>\\par toinen}"),
    };
    for (qint64 rowId = 1; rowId <= exchangeCards; ++rowId) {
        if (!execAsAnotherProgram(file, "UPDATE tietoa SET Tietoa = ? WHERE rowid = ?",
                                  {QString::fromLatin1(texts[rowId - 1]), rowId}))
            return QString();
    }
    return file;
}

ExportOutcome exportCards(const QString& cardFile, ExportFormat format, const QString& target,
                          const std::optional<QList<qint64>>& rowIds, bool replace, WalkProgress* progress)
{
    // A card file that cannot be loaded gives a default outcome, and nothing is exported.
    RecordNavigator cards;
    cards.bind(cardFile, QStringLiteral("tietoa"));
    if (!cards.reload())
        return ExportOutcome{};
    ExportRequest request;
    request.format = format;
    request.target = target;
    request.rowIds = rowIds;
    request.replace = replace;
    return CardExport::run(cards, request, progress);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList namesIn(const QString& folder)
{
    // Sorted by name, so that a test can compare the list with a fixed one.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace mirvano::test
