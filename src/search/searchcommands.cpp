/*
 * Prints a card file's titles, or the hits of a word, for scripts. Both commands first open and
 * check the file; then they list the titles, walk one field for the forms of the word, or repeat
 * the search press until it gives no hit. Finished output passes through one check that can turn
 * success into a write failure, while a file that cannot be opened or read returns its own status
 * before that.
 */
#include "search/searchcommands.h"

#include "cards/cardfileprobe.h"
#include "cards/recordnavigator.h"
#include "search/cardlist.h"
#include "search/cardtextwalk.h"
#include "search/findall.h"
#include "search/formhits.h"
#include "search/searchpress.h"
#include "search/searchtext.h"
#include "searchindex/wordforms.h"

#include <QTextStream>

#include <cstdio>

namespace mirvano {

namespace {

constexpr int notACardFile = 2;
constexpr int outputFailed = 1;

// Both searched fields can be read (the first card of each): a table without them is no card table.
bool hasCardFields(RecordNavigator& cards)
{
    // Returning false stops each walk at its first card, which keeps the check short; such a stop
    // is not a failed walk.
    const auto firstOnly = [](qint64, QStringView) { return false; };
    return CardTextWalk::walk(cards, CardField::Title, 0, firstOnly) &&
           CardTextWalk::walk(cards, CardField::Text, 0, firstOnly);
}

bool openCardFile(RecordNavigator& cards, const QString& path, QTextStream& err)
{
    CardFileProbe::Result result = CardFileProbe::probe(path);
    if (result == CardFileProbe::Result::CardFile) {
        cards.bind(path, QStringLiteral("tietoa"));
        if (cards.reload() && hasCardFields(cards))
            return true;
        // A file that passed the probe but cannot be loaded, or lacks the fields, is reported with
        // the message for a file that is no database.
        result = CardFileProbe::Result::NotADatabase;
    }
    err << CardFileProbe::message(result, path) << '\n';
    return false;
}

// Everything written reached its destination (a full disk or a closed pipe is reported).
int finishOutput(QTextStream& out, QTextStream& err, int status)
{
    // The stream buffers what is written, so a failed write may show in the status only after the
    // flush.
    out.flush();
    if (out.status() == QTextStream::Ok)
        return status;
    err << QStringLiteral("Tulostetta ei voitu kirjoittaa loppuun (levy voi olla täynnä tai "
                          "vastaanottaja lopettanut).\n");
    err.flush();
    return outputFailed;
}

void reportPartlyRead(int fields, QTextStream& err)
{
    if (fields > 0)
        err << QStringLiteral("Huom: %1 kortin kenttää ei voitu lukea kokonaan; niistä on käytetty vain "
                              "luettava osa.\n")
                   .arg(fields);
}

// One line of a hit stays short however long the title is.
QString boundedTitle(const QString& title)
{
    qsizetype length = searchTitleLength;
    if (title.size() <= length)
        return title;
    // A cut between the halves of a surrogate pair would leave a broken character, so 199 units
    // are kept instead of 200 before the ellipsis.
    if (title.at(length - 1).isHighSurrogate())
        --length;
    return title.left(length) + QChar(0x2026);
}

int readFailed(const QString& path, QTextStream& err)
{
    err << QStringLiteral("Kortiston lukeminen epäonnistui: %1\n").arg(path);
    return notACardFile;
}

void printHit(QTextStream& out, int number, qsizetype position, const QString& title)
{
    out << number << '\t' << position << '\t' << boundedTitle(SearchText::oneLine(title)) << '\n';
}

// Every form of the typed word in the field of each card, in table order.
int searchForms(RecordNavigator& cards, const HitFinder& finder, CardField field, const QString& cardFile,
                QTextStream& out, QTextStream& err)
{
    CardTextWalk::WalkReport partlyRead;
    int number = 0;
    bool titleReadFailed = false;
    const bool read = CardTextWalk::walk(
        cards, field, 0,
        [&](qint64 rowId, QStringView text) {
            // Cards without a hit count too: the number is the card's place in the table.
            ++number;
            QString title;
            bool titleRead = false;
            for (qsizetype from = 0; from < text.size();) {
                const TextHit hit = finder.firstIn(text.sliced(from));
                if (hit.at < 0)
                    break;
                if (!titleRead) {
                    const std::optional<QString> stored =
                        field == CardField::Title ? text.toString()
                                                  : CardTextWalk::plainText(cards, rowId, CardField::Title);
                    titleReadFailed = !stored;
                    title = stored.value_or(QString());
                    titleRead = true;
                }
                printHit(out, number, from + hit.at + 1, title);
                // Hits of length 4 at offsets 0 and 5 print positions 1 and 6: the second look
                // starts at 4 and finds its hit 1 further on. Moving at least one character keeps
                // an empty hit from looping forever.
                from += hit.at + std::max<qsizetype>(hit.length, 1);
            }
            return !titleReadFailed && out.status() == QTextStream::Ok;
        },
        &partlyRead);
    // An unreadable title stops the walk through the visitor, which the walk does not report as a
    // failure, so the flag is tested too. A stop for failed output goes on to finishOutput.
    if (!read || titleReadFailed)
        return readFailed(cardFile, err);
    reportPartlyRead(partlyRead.partlyRead, err);
    return finishOutput(out, err, 0);
}

} // namespace

int listCommand(const QString& cardFile)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return listCommand(cardFile, out, err);
}

int listCommand(const QString& cardFile, QTextStream& out, QTextStream& err)
{
    RecordNavigator cards;
    if (!openCardFile(cards, cardFile, err))
        return notACardFile;
    const CardList list = CardList::build(cards);
    // Tested before anything is printed, so a list cut short by a failed read gives no titles at
    // all.
    if (!list.isComplete())
        return readFailed(cardFile, err);
    for (const CardListEntry& entry : list.entries())
        out << entry.title << '\n';
    reportPartlyRead(list.partlyReadCount(), err);
    return finishOutput(out, err, 0);
}

int searchCommand(const QString& word, const QString& cardFile, bool texts, bool forms)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return searchCommand(word, cardFile, texts, forms, out, err);
}

int searchCommand(const QString& word, const QString& cardFile, bool texts, QTextStream& out,
                  QTextStream& err)
{
    return searchCommand(word, cardFile, texts, false, out, err);
}

int searchCommand(const QString& word, const QString& cardFile, bool texts, bool forms, QTextStream& out,
                  QTextStream& err)
{
    RecordNavigator cards;
    if (!openCardFile(cards, cardFile, err))
        return notACardFile;
    if (forms) {
        const WordForms table;
        if (!table.isAvailable()) {
            err << table.unavailableReason() << '\n';
            return notACardFile;
        }
        // The finder is given a pointer to the table, so the search must finish inside this block.
        // A finder of another kind than FormHits falls through to the press loop.
        const std::unique_ptr<HitFinder> finder = FindAll::finderFor(word, &table);
        if (dynamic_cast<const FormHits*>(finder.get()))
            return searchForms(cards, *finder, texts ? CardField::Text : CardField::Title, cardFile, out,
                               err);
    }
    const SearchOptions options{texts ? CardField::Text : CardField::Title, false};
    // The presses together read every card once; the report counts the fields read only in part.
    CardTextWalk::WalkReport partlyRead;
    SearchState state;
    qint64 shown = cards.currentRowId();
    int number = 1;
    for (;;) {
        const SearchResult result = pressSearch(cards, word, options, shown, state, &partlyRead);
        // Must come before the test for a hit, since an ended search can carry this flag and would
        // otherwise finish with status 0.
        if (result.readFailed)
            return readFailed(cardFile, err);
        if (result.kind != SearchResult::Kind::Hit) {
            reportPartlyRead(partlyRead.partlyRead, err);
            return finishOutput(out, err, 0);
        }
        // A first press that passes 4 cards gives card 5; a next press passing none stays on 5,
        // and one passing 2 gives 7.
        number = (result.startedNew ? 1 : number) + result.cardsPassed;
        shown = result.rowId;
        const QString title = CardTextWalk::plainText(cards, shown, CardField::Title).value_or(QString());
        printHit(out, number, result.position, title);
        // A reader that has gone away ends the search.
        if (out.status() != QTextStream::Ok)
            return finishOutput(out, err, 0);
    }
}

} // namespace mirvano
