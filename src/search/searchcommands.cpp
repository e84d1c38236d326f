#include "search/searchcommands.h"

#include "cards/recordnavigator.h"
#include "search/cardlist.h"
#include "search/cardtextwalk.h"
#include "search/searchpress.h"
#include "search/searchtext.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace mirvano {

namespace {

constexpr int notACardFile = 2;

// Both searched fields can be read (the first card of each): a table without them is no card table.
bool hasCardFields(RecordNavigator& cards)
{
    const auto firstOnly = [](qint64, QString&) { return false; };
    return CardTextWalk::walk(cards, CardField::Title, 0, firstOnly) &&
           CardTextWalk::walk(cards, CardField::Text, 0, firstOnly);
}

bool openCardFile(RecordNavigator& cards, const QString& path, QTextStream& err)
{
    if (!QFileInfo(path).isDir()) {
        cards.bind(path, QStringLiteral("tietoa"));
        if (cards.reload() && hasCardFields(cards))
            return true;
    }
    err << QStringLiteral("Tiedosto ei ole kortisto: %1\n").arg(path);
    return false;
}

int readFailed(const QString& path, QTextStream& err)
{
    err << QStringLiteral("Kortiston lukeminen epäonnistui: %1\n").arg(path);
    return notACardFile;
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
    if (!list.isComplete())
        return readFailed(cardFile, err);
    for (const CardListEntry& entry : list.entries())
        out << entry.title << '\n';
    return 0;
}

int searchCommand(const QString& word, const QString& cardFile, bool texts)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return searchCommand(word, cardFile, texts, out, err);
}

int searchCommand(const QString& word, const QString& cardFile, bool texts, QTextStream& out,
                  QTextStream& err)
{
    RecordNavigator cards;
    if (!openCardFile(cards, cardFile, err))
        return notACardFile;
    const SearchOptions options{texts ? CardField::Text : CardField::Title, false};
    SearchState state;
    qint64 shown = cards.currentRowId();
    int number = 1;
    for (;;) {
        const SearchResult result = pressSearch(cards, word, options, shown, state);
        if (result.readFailed)
            return readFailed(cardFile, err);
        if (result.kind != SearchResult::Kind::Hit)
            return 0;
        number = (result.startedNew ? 1 : number) + result.cardsPassed;
        shown = result.rowId;
        const QString title = CardTextWalk::plainText(cards, shown, CardField::Title).value_or(QString());
        out << number << '\t' << result.position << '\t' << SearchText::oneLine(title) << '\n';
    }
}

} // namespace mirvano
