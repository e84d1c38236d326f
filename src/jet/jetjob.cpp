/*
 * Packs a job into one line of words separated by spaces and unpacks it again, so that it can
 * reach the child as a single argument. Percent encoding keeps spaces out of the paths and names,
 * which is what makes the space usable as separator. The two functions must agree on the order of
 * the words.
 */
#include "jet/jetjob.h"

#include "platform/systempath.h"

namespace mirvano {

namespace {
constexpr char cardsWord[] = "cards";
constexpr char templatesWord[] = "templates";
constexpr char listingWord[] = "listing";
// kind, file, output, table
constexpr qsizetype fixedWords = 4;

QString text(const QByteArray& word)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(word));
}
} // namespace

QByteArray JetJob::encoded() const
{
    const char* kindWord = kind == Kind::Cards       ? cardsWord
                           : kind == Kind::Templates ? templatesWord
                                                     : listingWord;
    QList<QByteArray> words{kindWord, SystemPath::toBytes(jetPath).toPercentEncoding(),
                            SystemPath::toBytes(output).toPercentEncoding(),
                            table.toUtf8().toPercentEncoding()};
    // Each wanted column adds a pair, its flag and its name; value() gives false where named is
    // shorter than wanted.
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        words << QByteArray(named.value(i) ? "1" : "0");
        words << wanted[i].toUtf8().toPercentEncoding();
    }
    return words.join(' ');
}

std::optional<JetJob> JetJob::decoded(QByteArrayView line)
{
    // Empty words are kept: a listing job without output and table ends in two spaces and still
    // splits into four words.
    const QList<QByteArray> words = line.toByteArray().split(' ');
    // Two wanted columns make 4 + 2 * 2 = 8 words; a line of 7 has a flag without its name and is
    // rejected.
    if (words.size() < fixedWords || (words.size() - fixedWords) % 2 != 0)
        return std::nullopt;
    JetJob job;
    if (words[0] == templatesWord)
        job.kind = Kind::Templates;
    else if (words[0] == listingWord)
        job.kind = Kind::Listing;
    else if (words[0] != cardsWord)
        return std::nullopt;
    job.jetPath = SystemPath::fromBytes(QByteArray::fromPercentEncoding(words[1]));
    job.output = SystemPath::fromBytes(QByteArray::fromPercentEncoding(words[2]));
    job.table = text(words[3]);
    for (qsizetype i = fixedWords; i < words.size(); i += 2) {
        if (words[i] != "0" && words[i] != "1")
            return std::nullopt;
        job.named << (words[i] == "1");
        job.wanted << text(words[i + 1]);
    }
    return job;
}

} // namespace mirvano
