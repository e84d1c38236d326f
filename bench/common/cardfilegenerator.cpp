/*
 * Builds card files filled with random but repeatable Finnish text and keeps them in a cache
 * folder. cached() derives a file name from the options and returns an existing file of that name;
 * otherwise generate() copies the empty card file and inserts the cards in one transaction. Each
 * card's text comes from a random generator seeded for that card alone, then goes through the RTF
 * escaping that body() also uses to measure its length. Failures come back as false or an empty
 * path, with the cause in the error string.
 */
#include "cardfilegenerator.h"

#include "cards/sqlitedatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace mirvano::bench {

namespace {

const char* const words[] = {
    "kissa",        "talo",         "järvi",     "metsä",        "pöytä",    "äiti",      "kirja",
    "kaupunki",     "sää",          "yö",        "työ",          "hääpäivä", "kesämökki", "sauna",
    "löyly",        "mustikka",     "puolukka",  "kuusi",        "koivu",    "lintu",     "kalastus",
    "vene",         "tuuli",        "lumi",      "pakkanen",     "kevät",    "syksy",     "ystävä",
    "naapuri",      "koulu",        "opettaja",  "lääkäri",      "sähkö",    "höyry",     "ääni",
    "näkö",         "kädentaidot",  "käsityö",   "leipä",        "voi",      "juusto",    "kahvi",
    "tee",          "maito",        "päivä",     "viikko",       "kuukausi", "vuosi",     "historia",
    "sukututkimus", "kirkonkirjat", "perintö",   "muistio",      "resepti",  "puutarha",  "omena",
    "peruna",       "porkkana",     "tietokone", "ohjelma",      "kortisto", "lähde",     "Helsinki",
    "Jyväskylä",    "Äänekoski",    "Öljymäki",  "Kööpenhamina", "Tukholma", "mökkitie",  "rautatie",
    "asema",        "juna"};
constexpr int wordCount = int(sizeof(words) / sizeof(words[0]));

// Ends in an open \fs, so the font size and a space must follow directly, as rtfOf() appends them.
const char rtfHeader[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}"
    "{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1\\pard\\cf1\\f0\\fs";

void appendRtfText(QByteArray& rtf, QStringView plain)
{
    for (const QChar c : plain) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            rtf += '\\';
            rtf += char(u);
        } else if (u == '\n') {
            rtf += "\\par\n";
        } else if (u < 128) {
            rtf += char(u);
        } else {
            rtf += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

QString word(QRandomGenerator& random)
{
    return QString::fromUtf8(words[random.bounded(wordCount)]);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString title(QRandomGenerator& random, int chars)
{
    QString text = capitalised(word(random));
    // Stops within four characters of the target: for 30, the title ends up between 26 and 38
    // long, as the longest word has 12.
    while (text.size() < chars - 4)
        text += QLatin1Char(' ') + word(random);
    return text;
}

// Sentences in paragraphs until the RTF of the text reaches about `bytes`.
QString body(QRandomGenerator& random, int bytes)
{
    QString text;
    qsizetype rtfBytes = qsizetype(sizeof(rtfHeader)) + 4;
    int sentenceWords = 0;
    int paragraphSentences = 0;
    while (rtfBytes < bytes) {
        QString next = word(random);
        if (sentenceWords == 0)
            next = capitalised(next);
        ++sentenceWords;
        // The limit is drawn anew for each word, from 5 to 12, so a sentence has at least 6 words
        // and at most 13.
        if (sentenceWords > 5 + int(random.bounded(8))) {
            next += QLatin1Char('.');
            sentenceWords = 0;
            ++paragraphSentences;
        }
        // The fourth sentence of a paragraph ends in a line break instead of a space, and the
        // count starts over.
        next += paragraphSentences == 4 ? QStringLiteral("\n") : QStringLiteral(" ");
        if (paragraphSentences == 4)
            paragraphSentences = 0;
        // Length is counted after escaping, since one ä takes six bytes and a line break five.
        QByteArray escaped;
        appendRtfText(escaped, next);
        rtfBytes += escaped.size();
        text += next;
    }
    return text.trimmed();
}

QString cacheName(const CardFileGenerator::Options& options)
{
    // Only the options shape the name. A change to the word list or the RTF leaves it the same, so
    // files already cached would still be used unless the fixed v1 part changes too.
    QString name = QStringLiteral("cards-v1-%1-t%2-b%3-s%4")
                       .arg(options.cards)
                       .arg(options.titleChars)
                       .arg(options.bodyBytes)
                       .arg(options.seed);
    if (!options.marker.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(options.marker.toUtf8());
        // The comma keeps index lists apart: 1, 23 and 12, 3 would otherwise hash alike.
        for (const int index : options.markedCards)
            hash.addData(QByteArray::number(index) + ',');
        name += QLatin1Char('-') + QString::fromLatin1(hash.result().toHex().left(12));
    }
    return name + QStringLiteral(".crf");
}

} // namespace

CardFileGenerator::Card CardFileGenerator::card(const Options& options, int index)
{
    // Seeding with the index as well makes each card independent of the others, so it can be
    // rebuilt without generating those before it.
    const quint32 seeds[] = {options.seed, quint32(index)};
    QRandomGenerator random(seeds, 2);
    // Braced initialisers are evaluated left to right, which fixes the order of the random draws:
    // title, body, source. The year falls between 1900 and 2024.
    Card result{
        title(random, options.titleChars), body(random, options.bodyBytes),
        QStringLiteral("Lähde: %1 %2").arg(capitalised(word(random))).arg(1900 + random.bounded(125))};
    // Added after all draws, so a marked card differs from its unmarked twin only by the suffix.
    if (options.markedCards.contains(index)) {
        result.title += QLatin1Char(' ') + options.marker;
        result.text += QLatin1Char(' ') + options.marker;
    }
    return result;
}

QByteArray CardFileGenerator::rtfOf(const QString& plain, int halfPoints)
{
    // The size is in half-points: 16 gives 8 pt, 20 gives 10 pt.
    QByteArray rtf = rtfHeader + QByteArray::number(halfPoints) + ' ';
    appendRtfText(rtf, plain);
    return rtf + "\\par\n}";
}

bool CardFileGenerator::generate(const QString& emptyCardFile, const QString& path, const Options& options,
                                 QString* error)
{
    const auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        QFile::remove(path);
        return false;
    };
    QFile::remove(path);
    // QFile::copy() does not overwrite, hence the removal above. It also carries over the source's
    // permissions, so write access is set explicitly in case the empty file is read-only.
    if (!QFile::copy(emptyCardFile, path) ||
        !QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return failed(QStringLiteral("cannot copy ") + emptyCardFile + QStringLiteral(" to ") + path);
    auto db = SqliteDatabase::open(path, error);
    if (!db)
        return failed(error ? *error : QString());
    // Without a surrounding transaction SQLite would commit every insert separately, which is far
    // slower for 100,000 cards.
    SqliteTransaction transaction(*db);
    {
        SqliteStatement insert(
            *db, "INSERT INTO tietoa (Sana, Tietoa, \"Tietolähde\", Kuva, Temp1) VALUES (?, ?, ?, '', '')");
        for (int i = 0; i < options.cards; ++i) {
            const Card c = card(options, i);
            // A statement that has been stepped must be reset before SQLite accepts new values for
            // it.
            insert.reset();
            // Latin-1 decoding loses nothing here, because rtfOf() escapes everything outside
            // ASCII.
            insert.bind(1, QString::fromLatin1(rtfOf(c.title, 16)));
            insert.bind(2, QString::fromLatin1(rtfOf(c.text, 20)));
            insert.bind(3, QString::fromLatin1(rtfOf(c.source, 16)));
            insert.step();
            if (insert.hasError())
                return failed(db->lastError());
        }
    }
    if (!transaction.commit())
        return failed(db->lastError());
    return true;
}

QString CardFileGenerator::cacheFolder()
{
    const QString folder = qEnvironmentVariable("MIRVANO_BENCH_CACHE");
    return folder.isEmpty() ? QStringLiteral(MIRVANO_BENCH_CACHE_DIR) : folder;
}

QString CardFileGenerator::cached(const Options& options, QString* error)
{
    const QString folder = cacheFolder();
    const QString path = QDir(folder).filePath(cacheName(options));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(folder);
    // Built under another name first, so an interrupted run leaves no half file in the cache.
    const QString partial = path + QStringLiteral(".part");
    // generate() removes its target first, so a partial file left by an interrupted run is
    // replaced.
    if (!generate(QStringLiteral(MIRVANO_BENCH_EMPTY_CARD_FILE), partial, options, error))
        return QString();
    if (!QFile::rename(partial, path)) {
        if (error)
            *error = QStringLiteral("cannot rename ") + partial;
        return QString();
    }
    return path;
}

} // namespace mirvano::bench
