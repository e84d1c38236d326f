#pragma once

#include <QString>

class QTextStream;

namespace mirvano {

constexpr qsizetype searchTitleLength = 200;

// The command-line companions for users' scripts. They print UTF-8 and use the same walks as
// the windows. Exit status 0 with or without output; 1, with a Finnish message on standard
// error, when the output cannot be written; 2 when the file is not a card file or cannot be read.

// mirvano --list FILE: the card list's lines in table order, one a line.
int listCommand(const QString& cardFile);
int listCommand(const QString& cardFile, QTextStream& out, QTextStream& err);

// mirvano --search WORD FILE [--text]: every hit that pressing the search again and again from a
// fresh start shows, up to the end message: card number (from 1), tab, position in the searched
// plain text (from 1), tab, the card's title on one line, cut at searchTitleLength characters
// with "…".
// With --forms (forms), every form of the word Voikko knows is a hit (FormHits), each form in the
// field one line, its position where the form begins; a word Voikko does not know is searched as
// written. Without the dictionary it says why and ends with status 2.
int searchCommand(const QString& word, const QString& cardFile, bool texts, bool forms = false);
int searchCommand(const QString& word, const QString& cardFile, bool texts, QTextStream& out,
                  QTextStream& err);
int searchCommand(const QString& word, const QString& cardFile, bool texts, bool forms, QTextStream& out,
                  QTextStream& err);

} // namespace mirvano
