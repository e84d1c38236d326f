#pragma once

#include "exchange/cardexport.h"
#include "testenvironment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mirvano::test {

// RTF as a word processor writes it: bold, italic, underline, red, a font and a size of their own.
QByteArray formattedRtf(const QString& before, const QString& bold, const QString& italic,
                        const QString& underline, const QString& red, const QString& courier);

// Three cards with formatted texts, the second with a picture beside its text (a PNG in the
// environment's folder), the third with characters HTML and Markdown give meaning to.
QString makeExchangeCardFile(const TestEnvironment& env, const QString& name);
// The plain words of each card of that file, title first.
QStringList exchangeCardWords(int card);
constexpr int exchangeCards = 3;

// Exports every card of the file (or these row ids) into target; the outcome.
ExportOutcome exportCards(const QString& cardFile, ExportFormat format, const QString& target,
                          const std::optional<QList<qint64>>& rowIds = std::nullopt, bool replace = false,
                          class WalkProgress* progress = nullptr);

// A test's environment with that card file in it.
struct ExchangeFiles {
    ExchangeFiles() : cardFile(makeExchangeCardFile(env, QStringLiteral("kortit.crf"))) {}
    TestEnvironment env;
    QString cardFile;
};

QByteArray contentsOf(const QString& path);
// The names in a folder, hidden ones included.
QStringList namesIn(const QString& folder);

} // namespace mirvano::test
