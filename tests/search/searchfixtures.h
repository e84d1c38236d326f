#pragma once

#include "testenvironment.h"

#include <QStringList>
#include <QVariant>

#include <functional>

namespace mirvano::test {

// Cards with these titles, each with a text of its own.
QList<CardRow> titled(const QStringList& titles);
// A file whose table tietoa has titles but no other field: opens, but a text cannot be read.
QString makeTitlesOnlyFile(const TestEnvironment& env, const QString& name, const QStringList& titles);
// A card file of many long cards whose later pages are overwritten: it opens and shows its
// first card, but a walk over all cards fails part way.
QString makeDamagedCardFile(const TestEnvironment& env, const QString& name);
// RTF whose readable part the reader reads and whose hidden part lies nested deeper than it reads.
QByteArray nestedTooDeep(const QByteArray& readable, const QByteArray& hidden);
// A card file whose cards have the given row ids, in that order; the title of each is "Kortti "
// and its row id, its text what text() gives for the row id.
QString makeCardFileWithRowIds(const TestEnvironment& env, const QString& name, const QList<qint64>& rowIds,
                               const std::function<QString(qint64 rowId)>& text);
// Runs one statement with the values bound (texts, byte arrays as BLOBs, integers) on a plain SQLite
// connection, as another program would: SQLite's defaults, the file's own triggers running, no code of
// ours around it. False when it failed.
bool execAsAnotherProgram(const QString& file, const QByteArray& sql, const QVariantList& values = {});
// Stores rtf as it is into the fields Sana and Tietoa of one card.
bool storeRawTitleAndText(const QString& file, qint64 rowId, const QByteArray& rtf);

} // namespace mirvano::test
